#include "QtExportWriter.h"

#include "SystemErrorText.h"

#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {
namespace {

ExportWriteResult failedWith(int errorNumber)
{
    return ExportWriteResult::failure(systemErrorText(errorNumber));
}

// A file descriptor closed on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, so that a failure of the close itself is seen.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool holdsSize(int fd, std::size_t size)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && static_cast<std::size_t>(status.st_size) == size;
}

// A rename is durable only once the folder that holds the name is on disk too.
int syncFolderOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        return errno;
    }
    return 0;
}

// The temporary file could not be made for want of the right to write in the folder.
bool folderRefused(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS;
}

ExportWriteResult writeInPlace(const std::string& path, std::string_view bytes)
{
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return failedWith(errno);
    }
    const auto size = static_cast<off_t>(bytes.size());
    // Claims the blocks first: a full disk fails here, before the earlier contents change.
    if (size > 0 && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP) {
        return failedWith(errno);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failedWith(errno);
        }
        done += static_cast<std::size_t>(written);
    }
    if (::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0) {
        return failedWith(errno);
    }
    if (!holdsSize(fd.get(), bytes.size())) {
        return failedWith(EIO);
    }
    if (fd.close() != 0) {
        return failedWith(errno);
    }
    return ExportWriteResult::success();
}

}  // namespace

ExportWriteResult QtExportWriter::write(const std::string& path, std::string_view bytes)
{
    // QSaveFile refuses these with texts of its own and no errno, so they are named here.
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) {
        return failedWith(EISDIR);
    }
    if (exists && ::access(path.c_str(), W_OK) != 0) {
        return failedWith(errno);
    }

    // errno is read straight after each failing call; QSaveFile reports only its own texts.
    QSaveFile file(QString::fromStdString(path));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int reason = errno;
        if (exists && S_ISREG(target.st_mode) && folderRefused(reason)) {
            return writeInPlace(path, bytes);
        }
        return failedWith(reason);
    }
    // From here on a return before commit() discards the temporary file and keeps the target.
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    if (file.write(bytes.data(), size) != size) {
        return failedWith(errno);
    }
    // QSaveFile::commit() in Qt 6.4 ignores a failure to flush its buffer and renames a short
    // file over the target, so the buffer is flushed, and checked, before.
    errno = 0;
    if (!file.flush()) {
        return failedWith(errno);
    }
    if (file.error() != QFileDevice::NoError) {
        return failedWith(errno);
    }
    if (::fsync(file.handle()) != 0) {
        return failedWith(errno);
    }
    if (!holdsSize(file.handle(), bytes.size())) {
        return failedWith(EIO);
    }
    errno = 0;
    if (!file.commit()) {
        return failedWith(errno);
    }
    struct stat written {};
    if (::stat(path.c_str(), &written) != 0) {
        return failedWith(errno);
    }
    if (static_cast<std::size_t>(written.st_size) != bytes.size()) {
        return failedWith(EIO);
    }
    if (const int reason = syncFolderOf(path); reason != 0) {
        return failedWith(reason);
    }
    return ExportWriteResult::success();
}

}  // namespace korvel
