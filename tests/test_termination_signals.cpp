/*
 * Checks that TerminationSignals, while alive, replaces the default handler of SIGTERM and SIGHUP,
 * turns every signal raised before the event loop runs into a single terminationRequested
 * delivered through the loop, and puts the default handler back when destroyed.
 */
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace korvel {
namespace {

bool handledByDefault(int signal)
{
    struct sigaction current = {};
    // A null new action only reads the current disposition without changing it.
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, ASignalBecomesOneRequestOnTheEventLoop)
{
    int requests = 0;
    {
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::terminationRequested, [&requests] { ++requests; });
        ASSERT_FALSE(handledByDefault(GetParam()));
        std::raise(GetParam());
        std::raise(GetParam());
        EXPECT_EQ(requests, 0) << "nothing happens inside the handler";
        QElapsedTimer waited;
        waited.start();
        // Events are processed in 50 ms slices until the request arrives or 5 s pass; the extra
        // pass below gives a second, unwanted request a chance to arrive before counting.
        while (requests == 0 && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(requests, 1) << "two signals before the loop ran are one request";
    EXPECT_TRUE(handledByDefault(GetParam())) << "the default handler is back";
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Hangup"; });

}  // namespace
}  // namespace korvel
