#include "QtExportWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace korvel {
namespace {

constexpr std::string_view kExport = "KORVEL-Basket 2.0\r\n;1;Pepe \x80;\r\n";
const std::string kEarlier = "an earlier export that must survive\r\n";

// About the size of a real export of twelve players, small enough to sit in Qt's write
// buffer until the file is closed: a full disk shows only when that buffer is flushed.
std::string realisticExport(const std::string& firstName)
{
    std::string bytes = "KORVEL-Basket 2.0\r\n;Fecha;14/03/2015;\r\n;Hora;18:30;\r\n;Periodo inicial;3;\r\n"
                        ";Velocidad inicial;5,4;\r\n;N\xBA;Sujeto;Cod.;Tiempo (mm:ss);Periodos complet.;Distancia (m);"
                        "Vel. M\xE1x. (Km/h);VO2max (ml/kg/min);\r\n";
    for (int row = 1; row <= 12; ++row) {
        bytes += ";" + std::to_string(row) + ";" + firstName + " " + std::to_string(row) + ";A" + std::to_string(row) +
                 ";05:00;4;864;6,0;31,2;\r\n";
    }
    return bytes;
}

class QtExportWriterTest : public ::testing::Test {
protected:
    std::string path(const QString& name) const { return folder.filePath(name).toStdString(); }

    static std::string contents(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) {
            return "<unreadable>";
        }
        return file.readAll().toStdString();
    }

    static void put(const std::string& path, const std::string& bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    }

    QStringList entries(const QString& inside = {}) const
    {
        return QDir(folder.filePath(inside)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    static ino_t inode(const std::string& path)
    {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    }

    QTemporaryDir folder;
    QtExportWriter writer;
};

TEST_F(QtExportWriterTest, CreatesTheFileWithExactlyTheBytes)
{
    ASSERT_TRUE(folder.isValid());
    EXPECT_TRUE(writer.write(path("new.txt"), kExport).written);
    EXPECT_EQ(contents(path("new.txt")), kExport);
    EXPECT_EQ(entries(), QStringList{"new.txt"});
}

// Where the folder allows it the new contents arrive by a rename: a new file takes the
// name, so a failure midway could never have touched the earlier one.
TEST_F(QtExportWriterTest, ReplacesAnExistingFileByARename)
{
    put(path("old.txt"), kEarlier + kEarlier);
    const ino_t earlierFile = inode(path("old.txt"));
    EXPECT_TRUE(writer.write(path("old.txt"), kExport).written);
    EXPECT_EQ(contents(path("old.txt")), kExport);
    EXPECT_NE(inode(path("old.txt")), earlierFile);
    EXPECT_EQ(entries(), QStringList{"old.txt"});
}

TEST_F(QtExportWriterTest, FailsWhereNoFileCanBeMadeAndSaysWhy)
{
    put(path("plain.txt"), kEarlier);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    put(path("folder/inside.txt"), kEarlier);

    struct Case {
        const char* target;
        const char* reason;
    };
    const Case cases[] = {
        {"missing/export.txt", "No existe el archivo o el directorio"},
        {"plain.txt/export.txt", "Una parte de la ruta no es un directorio"},
        {"folder", "Es un directorio"},
    };
    for (const Case& c : cases) {
        const ExportWriteResult result = writer.write(path(c.target), kExport);
        EXPECT_FALSE(result.written) << c.target;
        EXPECT_EQ(result.failureReason, c.reason) << c.target;
    }

    EXPECT_EQ(contents(path("plain.txt")), kEarlier);
    EXPECT_EQ(contents(path("folder/inside.txt")), kEarlier);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("folder"))).isDir());
    EXPECT_EQ(entries(), (QStringList{"folder", "plain.txt"}));
}

// The process may not grow any file past a few bytes, as on a full disk. This holds for
// root too, unlike a read-only folder.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(QtExportWriterTest, FullDiskLeavesTheEarlierFileIntact)
{
    put(path("export.txt"), kEarlier);
    const std::string bytes = realisticExport("Jugador");
    ASSERT_GT(bytes.size(), 400u);
    ASSERT_LT(bytes.size(), 1200u);
    ExportWriteResult result;
    {
        const FileSizeLimit limit(8);
        result = writer.write(path("export.txt"), bytes);
    }
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.failureReason, "El archivo es demasiado grande");
    EXPECT_EQ(contents(path("export.txt")), kEarlier);
    EXPECT_EQ(entries(), QStringList{"export.txt"});
}

// A real full file system: a 64 KB tmpfs mounted over the test's folder in a mount namespace
// of this process's own, so that nothing stays mounted when the test ends, and filled to the
// last byte. A write there fails with ENOSPC only when the data reaches the disk.
class FullFileSystemTest : public QtExportWriterTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const std::string mountPoint = folder.path().toStdString();
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            GTEST_SKIP() << "no mount namespace of our own (" << std::strerror(errno)
                         << "): a full file system needs one to mount a small tmpfs";
        }
        if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a 64 KB tmpfs (" << std::strerror(errno) << "): run as root";
        }
        mounted_ = mountPoint;
    }

    void TearDown() override
    {
        if (!mounted_.empty()) {
            umount2(mounted_.c_str(), MNT_DETACH);
        }
    }

    // Takes every free byte of the file system.
    void fill()
    {
        const int fd = ::open(path("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        for (std::size_t chunk = block.size(); chunk > 0; chunk /= 2) {
            while (::write(fd, block.data(), chunk) == static_cast<ssize_t>(chunk)) {
            }
        }
        const int reason = errno;
        ::close(fd);
        ASSERT_EQ(reason, ENOSPC);
    }

private:
    std::string mounted_;
};

TEST_F(FullFileSystemTest, KeepsTheEarlierFileByteForByte)
{
    const std::string earlier = realisticExport("Anterior");
    put(path("export.txt"), earlier);
    fill();

    const ExportWriteResult result = writer.write(path("export.txt"), realisticExport("Jugador"));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.failureReason, "No queda espacio en el disco");
    EXPECT_EQ(contents(path("export.txt")), earlier);
    EXPECT_EQ(entries(), (QStringList{"export.txt", "filler"}));
}

TEST_F(FullFileSystemTest, LeavesNoFileWhereThereWasNone)
{
    fill();

    const ExportWriteResult result = writer.write(path("export.txt"), realisticExport("Jugador"));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.failureReason, "No queda espacio en el disco");
    EXPECT_EQ(entries(), QStringList{"filler"});
}

}  // namespace
}  // namespace korvel
