/*
 * Builds a help sheet over the main window: one circuit diagram per court, rendered into labels at
 * construction and kept hidden, a plain-text area and a close button. open() stretches the sheet
 * to the parent's rect and lays the parts out for that size. It then shows only the diagram for
 * the edition's court and loads that court's text. The close button only hides the sheet, so each
 * later open() reuses the same widgets.
 */
#include "HelpPanel.h"

#include "CircuitDiagram.h"
#include "FlatButton.h"
#include "HelpTexts.h"
#include "PaintBackground.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>

namespace korvel {
namespace {

// The close button's picture: a red disc with a white cross.
QIcon closeIcon()
{
    // The pixmap is cleared to transparent before drawing, so the corners outside the disc stay
    // see-through.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 20, 20), 1));
    painter.setBrush(QColor(214, 48, 40));
    // The 0.5 offset and the 15-pixel diameter keep the 1-pixel border inside the 16 × 16 picture.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 5), QPointF(11, 11));
    painter.drawLine(QPointF(11, 5), QPointF(5, 11));
    return QIcon(picture);
}

}  // namespace

HelpPanel::HelpPanel(SportEdition edition, QWidget* mainWindow)
    : QFrame(mainWindow), court_(profileFor(edition).court)
{
    setObjectName(QStringLiteral("helpPanel"));
    setFrameShape(QFrame::NoFrame);
    paintBackground(*this, Qt::white);

    // These are design positions: open() keeps each x but replaces each y.
    diagrams_[Court::Football] = addDiagram(Court::Football, "footballHelpDiagram", {16, 62, 290, 480});
    diagrams_[Court::Basket] = addDiagram(Court::Basket, "basketHelpDiagram", {20, 140, 290, 484});
    diagrams_[Court::FutSal] = addDiagram(Court::FutSal, "futSalHelpDiagram", {16, 94, 290, 480});
    diagrams_[Court::Voley] = addDiagram(Court::Voley, "voleyHelpDiagram", {16, 29, 290, 480});

    helpText_ = new QPlainTextEdit(this);
    helpText_->setObjectName(QStringLiteral("helpText"));
    helpText_->setGeometry(275, 26, 532, 501);
    helpText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    helpText_->setFrameShape(QFrame::NoFrame);
    helpText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette paper = helpText_->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    helpText_->setPalette(paper);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    helpText_->setFont(font);

    closeButton_ = new FlatButton(this);
    closeButton_->setObjectName(QStringLiteral("closeHelpButton"));
    closeButton_->setText(QStringLiteral(" Cerrar ventana"));
    closeButton_->setGeometry(341, 542, 139, 27);
    closeButton_->setFaceColors(QColor(221, 221, 221), QColor(236, 236, 236), QColor(200, 200, 200));
    closeButton_->setBorderColor(QColor(170, 170, 170));
    closeButton_->setIcon(closeIcon());
    closeButton_->setIconSize(QSize(16, 16));
    // Hiding, not closing, keeps the panel and its rendered diagrams for the next open().
    connect(closeButton_, &QAbstractButton::clicked, this, &QWidget::hide);

    hide();
}

QLabel* HelpPanel::addDiagram(Court court, const char* objectName, const QRect& designGeometry)
{
    auto* picture = new QLabel(this);
    picture->setObjectName(QString::fromLatin1(objectName));
    picture->setGeometry(designGeometry);
    // The image is asked for at the logical size together with the screen's pixel ratio.
    const qreal ratio = qGuiApp->devicePixelRatio();
    picture->setPixmap(QPixmap::fromImage(circuitDiagram(court, designGeometry.size(), ratio)));
    picture->hide();
    return picture;
}

void HelpPanel::open()
{
    // The parent's whole rect is taken on every open, so the sheet follows any resize of the main
    // window since the last open.
    setGeometry(parentWidget()->rect());
    show();

    // Every diagram takes the volleyball diagram's top, so the text can start beside it.
    const QLabel* reference = diagrams_.at(Court::Voley);
    // With the volleyball label 480 high and a sheet 600 high, top = 300 − 240 = 60.
    const int top = height() / 2 - reference->height() / 2;
    for (const auto& [court, picture] : diagrams_) {
        picture->move(picture->x(), top);
    }
    // With the volleyball label at x 16 and 290 wide, the text starts at 16 + 290 + 20 = 326 and
    // runs to 15 px from the right edge.
    const int textLeft = reference->x() + reference->width() + 20;
    // Subtracting the button's height plus 40 leaves room under the text for the button, which
    // sits 20 px above the bottom.
    helpText_->setGeometry(textLeft, helpText_->y(), width() - textLeft - 15, height() - closeButton_->height() - 40);
    closeButton_->move(width() / 2 - closeButton_->width() / 2, height() - closeButton_->height() - 20);

    QLabel* picture = diagrams_.at(court_);
    // Raising the chosen label puts it above the other hidden labels that share its position.
    picture->raise();
    picture->show();
    helpText_->setPlainText(helpText(court_));

    // Raising the sheet puts it above the main window's other children.
    raise();
}

}  // namespace korvel
