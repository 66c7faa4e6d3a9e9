/*
 * Builds a fixed-size court panel whose children are stacked pictures, then cone markers, then a
 * rest marker. Their stacking follows the children's order. putPictureOnTop reorders the pictures
 * and re-raises the markers so they stay in front, and pictureOnTop reads the stacking back from
 * that order. lightCone and resetCones change only the cones' fill and visibility.
 */
#include "CourtPanel.h"

#include "ConeLayout.h"
#include "ConeMarker.h"
#include "CourtPicture.h"
#include "StoredColors.h"

namespace korvel {
namespace {

constexpr StoredColor kLitCone = 65535;  // yellow
constexpr StoredColor kResetCone = 255;  // red
const QColor kConeOutline(255, 0, 0);
const QColor kRestMarker(192, 192, 192);

}  // namespace

CourtPanel::CourtPanel(Court court, QWidget* parent) : QFrame(parent)
{
    setObjectName(courtPanelName(court));
    setFixedSize(kCourtPanelSize);

    const QString stem = courtPictureStem(court);
    const std::vector<CourtPictureRole> roles = courtPictureRoles(court);
    for (std::size_t i = 0; i < roles.size(); ++i) {
        auto* picture = new CourtPicture(court, roles[i], this);
        // Pictures are numbered from 1 so that the names match putPictureOnTop's numbering.
        picture->setObjectName(stem + QString::number(i + 1));
        // Every picture covers the whole panel, so the top one hides the rest.
        picture->setGeometry(rect());
        pictures_.push_back(picture);
    }

    // Until the first reset the futsal court shows its whole layout of cones.
    const bool conesShown = court == Court::FutSal;
    for (int i = 0; i < korvel::coneCount(court); ++i) {
        auto* cone = new ConeMarker(kConeOutline, toQColor(kResetCone), this);
        cone->setObjectName(QStringLiteral("coneMarker%1").arg(i + 1));
        cone->setGeometry(coneRect(court, i));
        cone->setFill(toQColor(kResetCone), false);
        cone->setVisible(conesShown);
        cones_.push_back(cone);
    }

    restMarker_ = new ConeMarker(Qt::black, kRestMarker, this);
    restMarker_->setObjectName(restMarkerName(court));
    // The rest marker shares cone 0's rect, so it sits exactly over the start cone.
    restMarker_->setGeometry(coneRect(court, 0));

    // raiseMarkers, called from here, is what puts the markers over the pictures at construction.
    putPictureOnTop(1);
}

void CourtPanel::putPictureOnTop(int picture)
{
    // Sending the others back in turn and this one last leaves it above them all.
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        // An out-of-range picture lowers every picture and raises none, but the markers are still
        // raised.
        if (static_cast<int>(i) + 1 != picture) {
            pictures_[i]->lower();
        }
    }
    if (picture >= 1 && picture <= pictureCount()) {
        pictures_[static_cast<std::size_t>(picture - 1)]->raise();
    }
    // Raising the chosen picture also lifts it over the markers, so they must be raised again
    // after it.
    raiseMarkers();
}

int CourtPanel::pictureOnTop() const
{
    // Children are listed from the bottom of the stack to the top.
    int top = 0;
    // The last picture met in the children list wins. A panel with no pictures gives 0.
    for (const QObject* child : children()) {
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            if (child == pictures_[i]) {
                top = static_cast<int>(i) + 1;
            }
        }
    }
    return top;
}

void CourtPanel::lightCone(int index)
{
    for (ConeMarker* cone : cones_) {
        cone->hide();
    }
    // An index such as -1 or coneCount() hides every cone and lights none.
    if (index < 0 || index >= coneCount()) {
        return;
    }
    ConeMarker* lit = cones_[static_cast<std::size_t>(index)];
    // A cone lit earlier is hidden but keeps its solid fill until resetCones.
    lit->setFill(toQColor(kLitCone), true);
    lit->show();
}

void CourtPanel::resetCones()
{
    for (ConeMarker* cone : cones_) {
        cone->setFill(toQColor(kResetCone), false);
    }
}

void CourtPanel::setRestMarkerShown(bool shown)
{
    restMarker_->setVisible(shown);
}

void CourtPanel::raiseMarkers()
{
    for (ConeMarker* cone : cones_) {
        cone->raise();
    }
    restMarker_->raise();
}

}  // namespace korvel
