#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Every SVG picture the program carries. Qt draws SVG only through its plugins, which Debian 13
// ships in a package of their own: without them each icon is silently empty.
QStringList svgResources()
{
    QStringList paths;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

int paintedPixels(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return painted;
}

TEST(SvgResources, TheWindowsPicturesAreAllThere)
{
    const QStringList paths = svgResources();
    for (const char* used : {":/icons/korvel.svg", ":/mainwindow/play.svg", ":/mainwindow/power.svg",
                             ":/mainwindow/arrow-down.svg", ":/mainwindow/cone.svg", ":/startup/logo_oskabel.svg"})
        EXPECT_TRUE(paths.contains(QString::fromLatin1(used))) << used;
}

// A QIcon goes through the icon engine plugin; the style sheets' arrows and the pictures through
// the image format plugin. Both must draw something for every file.
TEST(SvgResources, EveryPictureDrawsAsAnIconAndAsAnImage)
{
    for (const QString& path : svgResources()) {
        SCOPED_TRACE(path.toStdString());
        const QPixmap icon = QIcon(path).pixmap(QSize(32, 32));
        ASSERT_FALSE(icon.isNull());
        EXPECT_GT(paintedPixels(icon.toImage()), 0);

        QImageReader reader(path);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_GT(paintedPixels(image), 0);
    }
}

} // namespace
} // namespace korvel
