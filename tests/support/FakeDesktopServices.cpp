// Stands in for the desktop's idle inhibitors on a session bus of a test's own: the desktop
// portal's Inhibit, the screen saver's and GNOME's session manager, each only when asked for.
// Writes one line per call to its log, and one when a caller that holds an inhibition leaves
// the bus, as a desktop notices it:
//
//   ready
//   portal-inhibit SENDER FLAGS HANDLE | portal-close SENDER HANDLE
//   screensaver-inhibit SENDER COOKIE | screensaver-uninhibit SENDER COOKIE
//   gnome-inhibit SENDER FLAGS COOKIE | gnome-uninhibit SENDER COOKIE
//   vanished SENDER
//
//   korvel_fake_desktop_services --log FILE [--portal] [--screensaver] [--gnome]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QVariantMap>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Appends one line per event to the file given with --log. If the file cannot be opened, the
// process exits with status 2, so it never runs without its log.
class Log {
public:
    explicit Log(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(2);
        }
    }
    void line(const QStringList& words)
    {
        file_.write(words.join(QLatin1Char(' ')).toUtf8() + '\n');
        // Flushing after every line puts it in the file as soon as the call it records is handled,
        // rather than when the process ends, so a test can read the log while the fake is still
        // running.
        file_.flush();
    }

private:
    QFile file_;
};

// Notes the callers that hold something, and says when one of them leaves the bus.
class Holders : public QObject {
public:
    // Watches only for names that leave the bus. Every name handed to hold() comes from
    // message().service(), which is the caller's unique connection name, so "vanished" is logged
    // when that caller's connection closes.
    Holders(QDBusConnection bus, Log& log) : watcher_(this), log_(log)
    {
        watcher_.setConnection(bus);
        watcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& sender) {
            log_.line({QStringLiteral("vanished"), sender});
            // Drops the gone name from the watch list once its line is written.
            watcher_.removeWatchedService(sender);
        });
    }
    void hold(const QString& sender) { watcher_.addWatchedService(sender); }

private:
    QDBusServiceWatcher watcher_;
    Log& log_;
};

class PortalRequest : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    PortalRequest(QString path, Log& log, QObject* parent) : QObject(parent), path_(std::move(path)), log_(log) {}

public slots:
    // Logs the closing caller and the request's path. Then it unregisters that path and defers
    // deletion, because the object is still inside the call it is serving.
    void Close()
    {
        log_.line({QStringLiteral("portal-close"), message().service(), path_});
        connection().unregisterObject(path_);
        deleteLater();
    }

private:
    QString path_;
    Log& log_;
};

class Portal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    Portal(Log& log, Holders& holders) : log_(log), holders_(holders) {}

public slots:
    // The window argument is ignored. The default token is built on every call, so requests_
    // counts all requests, including those that bring a handle_token. Example: the third request
    // from ":1.42" without a token gets the path /org/freedesktop/portal/desktop/request/1_42/t3.
    QDBusObjectPath Inhibit(const QString&, uint flags, const QVariantMap& options)
    {
        const QString sender = message().service();
        const QString token = options.value(QStringLiteral("handle_token"), QStringLiteral("t%1").arg(++requests_)).toString();
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender.mid(1).replace(QLatin1Char('.'), QLatin1Char('_')), token);
        // The request is parented to the Portal, so a request that is never closed is destroyed
        // along with it.
        connection().registerObject(path, new PortalRequest(path, log_, this), QDBusConnection::ExportAllSlots);
        log_.line({QStringLiteral("portal-inhibit"), sender, QString::number(flags), path});
        holders_.hold(sender);
        return QDBusObjectPath(path);
    }

private:
    Log& log_;
    Holders& holders_;
    int requests_ = 0;
};

class ScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    ScreenSaver(Log& log, Holders& holders) : log_(log), holders_(holders) {}

public slots:
    // The application name and the reason are ignored. Cookies count up from 101 here and from 201
    // in GnomeSession, so the first cookies of the two interfaces differ.
    uint Inhibit(const QString&, const QString&)
    {
        const uint cookie = ++cookies_;
        log_.line({QStringLiteral("screensaver-inhibit"), message().service(), QString::number(cookie)});
        holders_.hold(message().service());
        return cookie;
    }
    // Only logs. No cookies are tracked, so an unknown cookie is logged as well, and the caller
    // stays watched for "vanished".
    void UnInhibit(uint cookie)
    {
        log_.line({QStringLiteral("screensaver-uninhibit"), message().service(), QString::number(cookie)});
    }

private:
    Log& log_;
    Holders& holders_;
    uint cookies_ = 100;
};

class GnomeSession : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")

public:
    GnomeSession(Log& log, Holders& holders) : log_(log), holders_(holders) {}

public slots:
    // Takes the session manager's app id, toplevel id, reason and flags, and logs only the flags.
    uint Inhibit(const QString&, uint, const QString&, uint flags)
    {
        const uint cookie = ++cookies_;
        log_.line({QStringLiteral("gnome-inhibit"), message().service(), QString::number(flags), QString::number(cookie)});
        holders_.hold(message().service());
        return cookie;
    }
    void Uninhibit(uint cookie)
    {
        log_.line({QStringLiteral("gnome-uninhibit"), message().service(), QString::number(cookie)});
    }

private:
    Log& log_;
    Holders& holders_;
    uint cookies_ = 200;
};

// Registers the object before the name, so the object already answers at its path by the time the
// name appears on the bus. Either failure, such as a name another process owns, exits with status
// 2.
void offer(QDBusConnection& bus, const char* name, const char* path, QObject* object)
{
    if (!bus.registerObject(QLatin1String(path), object, QDBusConnection::ExportAllSlots)
        || !bus.registerService(QLatin1String(name))) {
        std::fprintf(stderr, "cannot offer %s: %s\n", name, qPrintable(bus.lastError().message()));
        std::exit(2);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Only the first --log counts, and a file name must follow it.
    const qsizetype logAt = arguments.indexOf(QStringLiteral("--log"));
    if (logAt < 0 || logAt + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: %s --log FILE [--portal] [--screensaver] [--gnome]\n", argv[0]);
        return 2;
    }
    Log log(arguments[logAt + 1]);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "no session bus\n");
        return 2;
    }
    // All three services share one Holders, so a caller watched through any of them gets its
    // "vanished" line. Every service is built, but only the ones asked for are put on the bus.
    Holders holders(bus, log);
    Portal portal(log, holders);
    ScreenSaver screenSaver(log, holders);
    GnomeSession gnome(log, holders);
    if (arguments.contains(QStringLiteral("--portal"))) {
        offer(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", &portal);
    }
    if (arguments.contains(QStringLiteral("--screensaver"))) {
        offer(bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", &screenSaver);
    }
    if (arguments.contains(QStringLiteral("--gnome"))) {
        offer(bus, "org.gnome.SessionManager", "/org/gnome/SessionManager", &gnome);
    }
    // Written only after every requested service has been offered, so a test that waits for this
    // line can call them at once.
    log.line({QStringLiteral("ready")});
    return QCoreApplication::exec();
}

#include "FakeDesktopServices.moc"
