/*
 * Turns SIGTERM, SIGHUP and the session manager's commit-data request into one Qt signal,
 * terminationRequested, delivered on the event loop. When the socket pair cannot be made, no
 * handler is installed and only the session request is forwarded.
 */
#include "TerminationSignals.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <array>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace korvel {
namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP};

// [0] is written by the handlers, [1] read on the event loop.
int signalSockets[2] = {-1, -1};

void writeSignalNumber(int signal)
{
    const char number = static_cast<char>(signal);
    // Async-signal-safe; a full socket already holds a request, so a lost byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &number, 1);
}

void install(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by one of these signals restart instead of failing.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    // Non-blocking, so neither the handler's write nor the draining read can stall.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSockets) == 0) {
        notifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::onSignalReceived);
        install(writeSignalNumber);
    }
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this,
                &TerminationSignals::terminationRequested);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (notifier_ != nullptr) {
        // The default handlers come back before the sockets close, so no handler writes to a
        // closed descriptor.
        install(SIG_DFL);
        delete notifier_;
        ::close(signalSockets[0]);
        ::close(signalSockets[1]);
        signalSockets[0] = signalSockets[1] = -1;
    }
}

void TerminationSignals::onSignalReceived()
{
    char numbers[16];
    // Reads until the socket is empty, so several queued signals raise one request and the
    // notifier stops firing.
    while (::read(signalSockets[1], numbers, sizeof numbers) > 0) {
    }
    emit terminationRequested();
}

}  // namespace korvel
