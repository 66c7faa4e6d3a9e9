#include "QtExportWriter.h"
#include "support/OrdinaryUser.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// While set, every fsync of a regular file cuts it one byte short first: its data reaches the
// disk one byte short, as a faulty file system or device may leave it.
std::atomic<bool> cutFilesOnSync{false};

}  // namespace

// Stands in for the C library's fsync in this test program (the writer is linked into it), and
// passes every call on to it.
extern "C" int fsync(int fd)
{
    using Sync = int (*)(int);
    static const auto next = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat status {};
    if (cutFilesOnSync && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        ::ftruncate(fd, status.st_size - 1) != 0) {
        return -1;
    }
    return next(fd);
}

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

// A write done as an ordinary user; nothing when that is impossible.
std::optional<ExportWriteResult> asOrdinaryUser(const std::function<ExportWriteResult()>& write)
{
    const std::optional<std::string> message = testing::asOrdinaryUser([&] {
        const ExportWriteResult result = write();
        return (result.written ? "1" : "0") + result.failureReason;
    });
    if (!message || message->empty()) {
        return std::nullopt;
    }
    return ExportWriteResult{.written = message->front() == '1', .failureReason = message->substr(1)};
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

// A folder the user may not write in, holding files the user may or may not write.
class ReadOnlyFolderTest : public QtExportWriterTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
        ASSERT_TRUE(QDir(folder.path()).mkdir("open"));
        put(path("locked/writable.txt"), kEarlier);
        put(path("locked/readonly.txt"), kEarlier);
        put(path("open/writable.txt"), kEarlier);
        ASSERT_EQ(::chmod(path("locked/writable.txt").c_str(), 0666), 0);
        ASSERT_EQ(::chmod(path("locked/readonly.txt").c_str(), 0444), 0);
        ASSERT_EQ(::chmod(path("open/writable.txt").c_str(), 0666), 0);
        ASSERT_EQ(::chmod(path("locked").c_str(), 0555), 0);
        ASSERT_EQ(::chmod(path("open").c_str(), 0777), 0);
        ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0755), 0);
    }

    void TearDown() override { ::chmod(path("locked").c_str(), 0755); }
};

TEST_F(ReadOnlyFolderTest, RewritesAWritableFileInPlaceOnlyWhereNoTemporaryFileCanBeMade)
{
    enum class Outcome { RewrittenInPlace, ReplacedByRename, Refused };
    struct Case {
        const char* target;
        Outcome outcome;
    };
    const Case cases[] = {
        {"locked/writable.txt", Outcome::RewrittenInPlace},
        {"locked/readonly.txt", Outcome::Refused},
        {"locked/new.txt", Outcome::Refused},
        {"open/writable.txt", Outcome::ReplacedByRename},
    };
    const std::string bytes = realisticExport("Jugador");
    for (const Case& c : cases) {
        const std::string target = path(c.target);
        const ino_t before = inode(target);
        const std::optional<ExportWriteResult> result = asOrdinaryUser([&] { return writer.write(target, bytes); });
        if (!result) {
            GTEST_SKIP() << "cannot write as an ordinary user: running as root and the user nobody (65534) "
                            "cannot be taken on, or cannot reach "
                         << folder.path().toStdString();
        }
        if (c.outcome == Outcome::Refused) {
            EXPECT_FALSE(result->written) << c.target;
            EXPECT_EQ(result->failureReason, "Permiso denegado") << c.target;
            EXPECT_EQ(contents(target), inode(target) != 0 ? kEarlier : "<unreadable>") << c.target;
        } else {
            EXPECT_TRUE(result->written) << c.target << ": " << result->failureReason;
            EXPECT_EQ(contents(target), bytes) << c.target;
            EXPECT_EQ(inode(target) == before, c.outcome == Outcome::RewrittenInPlace) << c.target;
        }
    }
    EXPECT_EQ(entries("locked"), (QStringList{"readonly.txt", "writable.txt"}));
    EXPECT_EQ(entries("open"), QStringList{"writable.txt"});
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

// Every file synced while it stands is cut one byte short.
struct CutFilesOnSync {
    CutFilesOnSync() { cutFilesOnSync = true; }
    ~CutFilesOnSync() { cutFilesOnSync = false; }
    CutFilesOnSync(const CutFilesOnSync&) = delete;
    CutFilesOnSync& operator=(const CutFilesOnSync&) = delete;
};

// The data reaches the disk one byte short: the short file never replaces the earlier export,
// none is left where there was none, and the failure is reported.
TEST_F(QtExportWriterTest, AFileThatReachesTheDiskShortNeverReplacesAnother)
{
    put(path("export.txt"), kEarlier);
    const std::string bytes = realisticExport("Jugador");
    ExportWriteResult replacing;
    ExportWriteResult creating;
    {
        const CutFilesOnSync cut;
        replacing = writer.write(path("export.txt"), bytes);
        creating = writer.write(path("new.txt"), bytes);
    }
    EXPECT_FALSE(replacing.written);
    EXPECT_EQ(replacing.failureReason, "Error de entrada/salida");
    EXPECT_EQ(contents(path("export.txt")), kEarlier);
    EXPECT_FALSE(creating.written);
    EXPECT_EQ(creating.failureReason, "Error de entrada/salida");
    EXPECT_EQ(entries(), QStringList{"export.txt"});

    EXPECT_TRUE(writer.write(path("export.txt"), bytes).written) << "the same write goes through once the disk keeps it";
    EXPECT_EQ(contents(path("export.txt")), bytes);
}

// A real full file system: a 64 KB tmpfs over the test's folder, filled to the last byte. A
// write there fails with ENOSPC only when the data reaches the disk.
class FullFileSystemTest : public QtExportWriterTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        disk.emplace(folder.path().toStdString());
        if (!disk->mounted()) {
            GTEST_SKIP() << disk->skipReason();
        }
    }

    void TearDown() override { disk.reset(); }

    void fill() { ASSERT_TRUE(disk->fill()); }

    std::optional<testing::SmallFileSystem> disk;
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

// Rewriting in place claims the space before the earlier contents are touched.
TEST_F(FullFileSystemTest, InPlaceRewriteKeepsTheEarlierFileOnAFullDisk)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
    put(path("locked/export.txt"), kEarlier);
    ASSERT_EQ(::chmod(path("locked/export.txt").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(path("locked").c_str(), 0555), 0);
    fill();

    const std::string larger(3 * 4096, ';');  // needs blocks the earlier file does not hold
    const std::optional<ExportWriteResult> result =
        asOrdinaryUser([&] { return writer.write(path("locked/export.txt"), larger); });
    if (!result) {
        GTEST_SKIP() << "cannot write as an ordinary user: running as root and the user nobody (65534) cannot be "
                        "taken on";
    }
    EXPECT_FALSE(result->written);
    EXPECT_EQ(result->failureReason, "No queda espacio en el disco");
    EXPECT_EQ(contents(path("locked/export.txt")), kEarlier);
    EXPECT_EQ(entries("locked"), QStringList{"export.txt"});
}

}  // namespace
}  // namespace korvel
