#include "PulseSoundCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace korvel {
namespace {

// Points the sound client library at a server address for one test, then back.
class ServerAddress {
public:
    explicit ServerAddress(const std::string& address)
    {
        if (const char* before = std::getenv("PULSE_SERVER")) {
            before_ = before;
        }
        setenv("PULSE_SERVER", address.c_str(), 1);
    }
    ~ServerAddress()
    {
        if (before_.empty()) {
            unsetenv("PULSE_SERVER");
        } else {
            setenv("PULSE_SERVER", before_.c_str(), 1);
        }
    }
    ServerAddress(const ServerAddress&) = delete;
    ServerAddress& operator=(const ServerAddress&) = delete;

private:
    std::string before_;
};

TEST(PulseSoundCheck, NoServerMeansNoSound)
{
    const ServerAddress address("unix:/nonexistent/korvel-no-sound");
    EXPECT_FALSE(PulseSoundCheck().soundAvailable());
}

// A server that takes the connection and never says a word, as a hung one does: the check
// must give up and report no sound rather than hold the window.
TEST(PulseSoundCheck, AServerThatNeverAnswersMeansNoSound)
{
    const std::filesystem::path socketPath =
        std::filesystem::temp_directory_path() / ("korvel-silent-server-" + std::to_string(getpid()));
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, socketPath.c_str(), sizeof where.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
    ASSERT_EQ(listen(listener, 4), 0);

    const ServerAddress address("unix:" + socketPath.string());
    EXPECT_FALSE(PulseSoundCheck().soundAvailable());

    close(listener);
    std::filesystem::remove(socketPath);
}

}  // namespace
}  // namespace korvel
