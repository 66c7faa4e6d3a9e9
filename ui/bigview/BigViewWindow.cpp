#include "BigViewWindow.h"

#include "StoredColors.h"
#include "SubjectsTableModel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>

namespace korvel {
namespace {

// Results shown at once: the latest, so the last to stop is always in sight.
constexpr int kResultsShown = 8;

// Where each part goes, as fractions of the window, so that the places are the same on any
// screen (tools/measure-av-sync watches the lap and station there).
constexpr QRectF kPhasePlace(0, 0, 1, 0.12);
constexpr QRectF kPeriodPlace(0, 0.12, 0.5, 0.2);
constexpr QRectF kSpeedPlace(0.5, 0.12, 0.5, 0.2);
constexpr QRectF kLapPlace(0, 0.32, 0.34, 0.14);
constexpr QRectF kStationPlace(0.34, 0.32, 0.33, 0.14);
constexpr QRectF kTimePlace(0.67, 0.32, 0.33, 0.14);
constexpr QRectF kRunningPlace(0.03, 0.48, 0.94, 0.16);
constexpr QRectF kResultsPlace(0.03, 0.65, 0.94, 0.35);

QRect placed(const QRectF& place, const QSize& size)
{
    return QRectF(place.x() * size.width(), place.y() * size.height(), place.width() * size.width(),
                  place.height() * size.height())
        .toRect();
}

QLabel* makeLabel(QWidget* parent, const char* name, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// Black or white, whichever reads better on `background`.
QColor readableOn(const QColor& background)
{
    const double luminance = 0.299 * background.redF() + 0.587 * background.greenF() + 0.114 * background.blueF();
    return luminance > 0.55 ? Qt::black : Qt::white;
}

// The label's text at `pixels` high, or smaller where it would not fit its width.
void fitText(QLabel* label, const QString& text, int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(bold);
    font.setPixelSize(std::max(8, pixels));
    const int room = label->width() * 95 / 100;
    const int wide = QFontMetrics(font).horizontalAdvance(text);
    if (!label->wordWrap() && wide > room && room > 0) {
        font.setPixelSize(std::max(8, pixels * room / wide));
    }
    // Only what changed is set: a full-screen window is costly to lay out and draw again.
    if (label->font() != font) {
        label->setFont(font);
    }
    if (label->text() != text) {
        label->setText(text);
    }
}

QString joined(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names) {
        list << QString::fromStdString(name);
    }
    return list.join(QStringLiteral("   ·   "));
}

QString resultLines(const std::vector<HallResult>& results)
{
    QStringList lines;
    const std::size_t first = results.size() > kResultsShown ? results.size() - kResultsShown : 0;
    for (std::size_t i = first; i < results.size(); ++i) {
        const HallResult& r = results[i];
        lines << QStringLiteral("%1 — %2 periodos · %3 km/h · %4")
                     .arg(QString::fromStdString(r.name), QString::fromStdString(r.periods),
                          QString::fromStdString(r.speed), QString::fromStdString(r.time));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

BigViewWindow::BigViewWindow(const EditionProfile& profile, const TestRun& run, SubjectsTableModel& players,
                             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), run_(run), players_(players)
{
    setObjectName(QStringLiteral("bigView"));
    setWindowTitle(QString::fromStdString(profile.editionTitle) + QStringLiteral(": Vista grande"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    // High contrast: white on black, the phase on the edition's own colour.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    setPalette(dark);
    setAutoFillBackground(true);

    phase_ = makeLabel(this, "bigPhase", Qt::AlignCenter);
    const QColor band = toQColor(profile.backColor);
    phase_->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(band.name(), readableOn(band).name()));
    period_ = makeLabel(this, "bigPeriod", Qt::AlignCenter);
    speed_ = makeLabel(this, "bigSpeed", Qt::AlignCenter);
    speed_->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(profile.highlightColor).name()));
    lap_ = makeLabel(this, "bigLap", Qt::AlignCenter);
    station_ = makeLabel(this, "bigStation", Qt::AlignCenter);
    time_ = makeLabel(this, "bigTime", Qt::AlignCenter);
    running_ = makeLabel(this, "bigRunning", Qt::AlignCenter);
    running_->setWordWrap(true);
    results_ = makeLabel(this, "bigResults", Qt::AlignLeft | Qt::AlignTop);
    results_->setWordWrap(true);

    connect(&players_, &QAbstractItemModel::dataChanged, this, &BigViewWindow::refresh);
    connect(&players_, &SubjectsTableModel::stopButtonChanged, this, &BigViewWindow::refresh);
    placeParts();
}

void BigViewWindow::showOn(QScreen* screen)
{
    setScreen(screen);
    setGeometry(screen->geometry());
    // Not showFullScreen(), which would ask to take the focus the main window keeps.
    setWindowState(windowState() | Qt::WindowFullScreen);
    show();
}

void BigViewWindow::refresh()
{
    board_ = hallBoard(run_, players_.table());
    // Sizes follow the screen's height, so that the figures read from across a hall.
    const int h = std::max(height(), 480);
    fitText(phase_, QString::fromStdString(board_.phase), h * 8 / 100, true);
    fitText(period_, QString::fromStdString(board_.period), h * 15 / 100, true);
    fitText(speed_, QString::fromStdString(board_.speed), h * 15 / 100, true);
    if (board_.countdown) {
        fitText(lap_, QStringLiteral("Salida en"), h * 10 / 100, true);
        fitText(station_, QString::number(*board_.countdown), h * 12 / 100, true);
    } else {
        fitText(lap_, QString::fromStdString(board_.lap), h * 10 / 100, true);
        fitText(station_, QString::fromStdString(board_.station), h * 10 / 100, true);
    }
    fitText(time_, QString::fromStdString(board_.time), h * 10 / 100, true);
    fitText(running_, joined(board_.running), h * 5 / 100, false);
    fitText(results_, resultLines(board_.results), h * 4 / 100, false);
}

void BigViewWindow::placeParts()
{
    phase_->setGeometry(placed(kPhasePlace, size()));
    period_->setGeometry(placed(kPeriodPlace, size()));
    speed_->setGeometry(placed(kSpeedPlace, size()));
    lap_->setGeometry(placed(kLapPlace, size()));
    station_->setGeometry(placed(kStationPlace, size()));
    time_->setGeometry(placed(kTimePlace, size()));
    running_->setGeometry(placed(kRunningPlace, size()));
    results_->setGeometry(placed(kResultsPlace, size()));
    refresh();
}

void BigViewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

}  // namespace korvel
