#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace korvel::testing {

// A real file system of a few kilobytes, a tmpfs mounted over a folder in a mount namespace
// of this process's own, so that nothing stays mounted when the test process ends. Needs
// root; otherwise skipReason() says why it could not be made.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& mountPoint, const char* options = "size=64k,mode=0755")
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            skipReason_ = std::string("no mount namespace of our own (") + std::strerror(errno) +
                          "): mounting the small tmpfs of a full file system needs root";
            return;
        }
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options) != 0) {
            skipReason_ = std::string("cannot mount a small tmpfs (") + std::strerror(errno) + "): run as root";
            return;
        }
        mountPoint_ = mountPoint;
    }
    ~SmallFileSystem()
    {
        if (!mountPoint_.empty()) {
            ::umount2(mountPoint_.c_str(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return !mountPoint_.empty(); }
    const std::string& skipReason() const { return skipReason_; }

    // Takes every free byte with a file of this name inside; true when the disk ended full.
    bool fill(const std::string& fillerName = "filler") const
    {
        const int fd = ::open((mountPoint_ + "/" + fillerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            return false;
        }
        const std::string block(4096, 'x');
        for (std::size_t chunk = block.size(); chunk > 0; chunk /= 2) {
            while (::write(fd, block.data(), chunk) == static_cast<ssize_t>(chunk)) {
            }
        }
        const int reason = errno;
        ::close(fd);
        return reason == ENOSPC;
    }

    // Gives the space back.
    void empty(const std::string& fillerName = "filler") const { ::unlink((mountPoint_ + "/" + fillerName).c_str()); }

private:
    std::string mountPoint_;
    std::string skipReason_;
};

}  // namespace korvel::testing
