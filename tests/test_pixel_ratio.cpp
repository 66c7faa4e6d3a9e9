#include "DrawnPixmap.h"
#include "LiveIcons.h"
#include "SubjectsIcons.h"
#include "SvgPicture.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

// Run on a desktop scaled to 200 % (QT_SCALE_FACTOR=2, set by the test's environment): every
// picture the program draws for itself must carry twice the pixels of its logical size, or it
// is shown enlarged and soft.

namespace korvel {
namespace {

TEST(PixelRatio, TheDesktopUnderTestIsScaledTo200Percent)
{
    ASSERT_DOUBLE_EQ(qGuiApp->devicePixelRatio(), 2.0);
}

TEST(PixelRatio, SvgPicturesAreRenderedAtTheScreensRatio)
{
    const QPixmap logo = svgPixmap(QStringLiteral(":/startup/logo_oskabel.svg"), QSize(120, 40));
    EXPECT_EQ(logo.size(), QSize(240, 80));
    EXPECT_DOUBLE_EQ(logo.devicePixelRatio(), 2.0);
    EXPECT_EQ(logo.deviceIndependentSize(), QSizeF(120, 40));

    const QPixmap globe = svgIcon(QStringLiteral(":/startup/globe.svg"), QSize(16, 16)).pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(globe.size(), QSize(32, 32));
}

// A drawing in logical coordinates fills the same part of the picture at any ratio.
TEST(PixelRatio, DrawnPicturesKeepTheirLogicalCoordinates)
{
    const QPixmap pixmap = drawnPixmap(10, [](QPainter& p) { p.fillRect(QRectF(0, 0, 5, 10), Qt::black); });
    ASSERT_EQ(pixmap.size(), QSize(20, 20));
    const QImage image = pixmap.toImage();
    EXPECT_EQ(qAlpha(image.pixel(9, 10)), 255);
    EXPECT_EQ(qAlpha(image.pixel(10, 10)), 0);
}

TEST(PixelRatio, TheProgramsOwnIconsCarryTwiceThePixels)
{
    for (const auto& [name, icon, logical] :
         {std::tuple{"row button", rowButtonIcon(), 13}, std::tuple{"export", exportIcon(), 20},
          std::tuple{"running mark", runningMarkIcon(), 28}}) {
        SCOPED_TRACE(name);
        const QList<QSize> sizes = icon.availableSizes();
        ASSERT_FALSE(sizes.isEmpty());
        EXPECT_EQ(sizes.front(), QSize(2 * logical, 2 * logical));
    }
}

}  // namespace
}  // namespace korvel
