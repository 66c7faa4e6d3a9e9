/*
 * Tests DesktopIdleInhibitor against a dbus-daemon of its own, with a helper program that offers
 * chosen desktop services and logs each call it gets. DesktopBus starts the daemon and waits for
 * its socket. It then starts the helper with that bus address and waits for "ready" in the log
 * before connecting. The tests read the log to check several things: which service is used for
 * each set of offered ones, that repeated inhibit and release calls reach the bus once, that a bus
 * with no services or no bus at all is left alone, and that an early release and the destructor
 * both let go.
 */
#include "DesktopIdleInhibitor.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Lines of the log as text in a failure's message.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace korvel {
namespace {

using Service = DesktopIdleInhibitor::Service;

// A session bus of the test's own (a real dbus-daemon) with the fake desktop services on it,
// offering the ones asked for; the fake writes every call it gets to its log.
class DesktopBus {
public:
    // Each step waits for the one before it: the helper cannot register until the daemon listens,
    // and the connection is opened only once the helper is ready.
    explicit DesktopBus(const QStringList& offered)
    {
        // The socket lives in the temporary directory, so each DesktopBus has a bus no other test
        // can see.
        address_ = QStringLiteral("unix:path=") + dir_.filePath(QStringLiteral("bus"));
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + address_});
        // dbus-daemon creates the socket file once it listens. A timeout only records a failure,
        // so construction goes on and the later checks fail too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir_.filePath(QStringLiteral("bus"))); }, 5000))
            << "dbus-daemon did not start";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The helper finds the private bus through DBUS_SESSION_BUS_ADDRESS; the rest of the
        // environment is kept.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        services_.setProcessEnvironment(environment);
        // The flags in offered decide which services the helper registers; an empty list registers
        // none.
        services_.start(QStringLiteral(KORVEL_FAKE_DESKTOP_SERVICES),
                        QStringList{QStringLiteral("--log"), logPath()} + offered);
        // "ready" is the log's first line, which is why calls() skips one line.
        EXPECT_TRUE(QTest::qWaitFor([&] { return log().contains(QStringLiteral("ready")); }, 5000))
            << "the fake services did not start";
        // The connection is made only here, after the bus is up, so it is held through a pointer.
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, connectionName()));
    }
    ~DesktopBus()
    {
        // The named connection is dropped first, then the helper is stopped before the daemon it
        // talks on.
        QDBusConnection::disconnectFromBus(connectionName());
        for (QProcess* process : {&services_, &daemon_}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }
    DesktopBus(const DesktopBus&) = delete;
    DesktopBus& operator=(const DesktopBus&) = delete;

    QDBusConnection& connection() { return *bus_; }
    // baseService is the unique name the bus gave this connection, such as ":1.5".
    QString ourName() const { return bus_->baseService(); }
    // A line of the log with OURS for our connection's name and PORTAL for the path of the
    // first portal request it made.
    QString withOurNames(QString line) const
    {
        // The request path uses the unique name without its colon and with dots as underscores:
        // ":1.5" gives ".../request/1_5/t1".
        QString mangled = ourName().mid(1);
        mangled.replace(QLatin1Char('.'), QLatin1Char('_'));
        line.replace(QStringLiteral("PORTAL"), QStringLiteral("/org/freedesktop/portal/desktop/request/") + mangled
                                                   + QStringLiteral("/t1"));
        return line.replace(QStringLiteral("OURS"), ourName());
    }
    QStringList log() const
    {
        QFile file(logPath());
        // A log the helper has not created yet reads as no lines.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return {};
        }
        // SkipEmptyParts drops the empty piece after the final newline.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The log's lines after "ready", waiting up to 5 s until there are `count` of them.
    QStringList calls(qsizetype count)
    {
        // count + 1 allows for the "ready" line. The wait's result is dropped so that the caller's
        // comparison reports what actually arrived.
        static_cast<void>(QTest::qWaitFor([&] { return log().size() >= count + 1; }, 5000));  // the caller checks the lines
        return log().mid(1);
    }

private:
    QString logPath() const { return dir_.filePath(QStringLiteral("calls")); }
    // The directory path makes the connection name unique for each DesktopBus.
    QString connectionName() const { return QStringLiteral("inhibitor-test-") + dir_.path(); }

    QTemporaryDir dir_;
    QString address_;
    QProcess daemon_;
    QProcess services_;
    std::unique_ptr<QDBusConnection> bus_;
};

// One desktop: the services offered, the service expected to hold the inhibition, and the log
// lines its inhibit and release must produce.
struct ChoiceCase {
    QStringList offered;
    Service expected;
    QString inhibitLine;  // with OURS for our name on the bus
    QString releaseLine;
};

class ServiceChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ServiceChoice, TheFirstServiceOnTheBusHoldsItUntilTheRelease)
{
    const ChoiceCase& c = GetParam();
    DesktopBus desktop(c.offered);
    const auto ours = [&](QString line) { return desktop.withOurNames(line); };
    DesktopIdleInhibitor inhibitor(desktop.connection(), QStringLiteral("korvel-basket"), QStringLiteral("Prueba en curso"));

    inhibitor.inhibit();
    // The answer comes back over the bus later, so the test waits until a service holds the
    // inhibition.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inhibitor.holder().has_value(); }, 5000));
    EXPECT_EQ(inhibitor.holder(), c.expected);
    // A second inhibit while already held must send nothing; the next check expects a single call.
    inhibitor.inhibit();
    EXPECT_EQ(desktop.calls(1), QStringList{ours(c.inhibitLine)}) << "asked once, however often told";

    inhibitor.release();
    EXPECT_EQ(desktop.calls(2), (QStringList{ours(c.inhibitLine), ours(c.releaseLine)}));
    EXPECT_FALSE(inhibitor.holder().has_value());
    // A second release with nothing held must send nothing.
    inhibitor.release();
    // 100 ms gives any stray call time to reach the log. Three lines means "ready", one inhibit
    // and one release.
    QTest::qWait(100);
    EXPECT_EQ(desktop.log().size(), 3) << "nothing more to let go";
}

// Each case leaves out the service the case before it used: with all three offered the portal is
// used, without the portal the screensaver, and with only GNOME the session manager.
INSTANTIATE_TEST_SUITE_P(
    Desktops, ServiceChoice,
    ::testing::Values(
        ChoiceCase{{QStringLiteral("--gnome"), QStringLiteral("--screensaver"), QStringLiteral("--portal")},
                   Service::Portal, QStringLiteral("portal-inhibit OURS 12 PORTAL"), QStringLiteral("portal-close OURS PORTAL")},
        ChoiceCase{{QStringLiteral("--gnome"), QStringLiteral("--screensaver")},
                   Service::ScreenSaver, QStringLiteral("screensaver-inhibit OURS 101"),
                   QStringLiteral("screensaver-uninhibit OURS 101")},
        ChoiceCase{{QStringLiteral("--gnome")},
                   Service::GnomeSession, QStringLiteral("gnome-inhibit OURS 12 201"), QStringLiteral("gnome-uninhibit OURS 201")}));

TEST(DesktopIdleInhibitor, ADesktopWithNoneOfTheServicesIsLeftAlone)
{
    DesktopBus desktop({});
    DesktopIdleInhibitor inhibitor(desktop.connection(), QStringLiteral("korvel-basket"), QStringLiteral("Prueba en curso"));
    inhibitor.inhibit();
    // asking() turns false once no offered service was found.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !inhibitor.asking(); }, 5000));
    EXPECT_FALSE(inhibitor.holder().has_value());
    inhibitor.release();
    // Only "ready" in the log: the inhibitor called nothing on the bus.
    EXPECT_EQ(desktop.log(), QStringList{QStringLiteral("ready")});
}

TEST(DesktopIdleInhibitor, NoSessionBusMeansNothingToDo)
{
    // A QDBusConnection named "no-bus" was never connected, so the inhibitor has nothing to ask.
    DesktopIdleInhibitor inhibitor(QDBusConnection(QStringLiteral("no-bus")), QStringLiteral("korvel-basket"),
                                   QStringLiteral("Prueba en curso"));
    inhibitor.inhibit();
    // asking() is false right after inhibit(), so no request was started at all.
    EXPECT_FALSE(inhibitor.asking());
    EXPECT_FALSE(inhibitor.holder().has_value());
    inhibitor.release();
}

// "Fin de la prueba" pressed before the desktop answered: what the answer brings is let go.
TEST(DesktopIdleInhibitor, AReleaseBeforeTheAnswerLetsGoOfWhatItBrings)
{
    DesktopBus desktop({QStringLiteral("--portal")});
    DesktopIdleInhibitor inhibitor(desktop.connection(), QStringLiteral("korvel-basket"), QStringLiteral("Prueba en curso"));
    inhibitor.inhibit();
    // Release comes before any answer. The log must still end with the portal request being
    // closed, once its path is known.
    inhibitor.release();
    EXPECT_EQ(desktop.calls(2), (QStringList{desktop.withOurNames(QStringLiteral("portal-inhibit OURS 12 PORTAL")),
                                            desktop.withOurNames(QStringLiteral("portal-close OURS PORTAL"))}));
    EXPECT_FALSE(inhibitor.holder().has_value());
}

TEST(DesktopIdleInhibitor, TheEndOfTheProgramLetsGo)
{
    DesktopBus desktop({QStringLiteral("--portal")});
    auto inhibitor = std::make_unique<DesktopIdleInhibitor>(desktop.connection(), QStringLiteral("korvel-basket"),
                                                            QStringLiteral("Prueba en curso"));
    inhibitor->inhibit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inhibitor->holder().has_value(); }, 5000));
    // Destroying the inhibitor while it holds the portal inhibition must close the request.
    inhibitor.reset();
    // The log is read at once without waiting, so the close is already logged when reset()
    // returns. value(2) gives an empty string if the line is missing.
    EXPECT_EQ(desktop.log().value(2), desktop.withOurNames(QStringLiteral("portal-close OURS PORTAL")))
        << "the request is closed before the destructor returns";
}

}  // namespace
}  // namespace korvel
