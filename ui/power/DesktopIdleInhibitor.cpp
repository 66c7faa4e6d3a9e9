/*
 * Asks the session bus for an idle inhibition, one service at a time, and keeps track of which one
 * holds it. inhibit() records the wish and starts with the portal. Each answer comes back through
 * onAnswer: an error moves on to the next service, and a success records the holder together with
 * its cookie or request path. wanted_ is checked whenever an answer arrives, so a release() made
 * while a call is still in flight lets go of whatever that call returns. letGo() builds the
 * matching release call for the holder and forgets it, blocking only when the object is destroyed.
 */
#include "DesktopIdleInhibitor.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <utility>

namespace korvel {
namespace {

// The portal's and GNOME's flags: 4 suspend, 8 idle.
constexpr uint kSuspendAndIdle = 4 | 8;

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kGnomeService = QStringLiteral("org.gnome.SessionManager");
const QString kGnomePath = QStringLiteral("/org/gnome/SessionManager");

// Builds the Inhibit call with each service's own arguments: the portal takes flags and an options
// map carrying the reason; the screen saver takes the application and the reason; GNOME takes the
// application, a window id of 0, the reason and the flags.
QDBusMessage inhibitCall(DesktopIdleInhibitor::Service service, const QString& application, const QString& reason)
{
    switch (service) {
    case DesktopIdleInhibitor::Service::Portal: {
        QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                           QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                           QStringLiteral("Inhibit"));
        call << QString() << kSuspendAndIdle << QVariantMap{{QStringLiteral("reason"), reason}};
        return call;
    }
    case DesktopIdleInhibitor::Service::ScreenSaver: {
        QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                           QStringLiteral("Inhibit"));
        call << application << reason;
        return call;
    }
    case DesktopIdleInhibitor::Service::GnomeSession: {
        QDBusMessage call = QDBusMessage::createMethodCall(kGnomeService, kGnomePath, kGnomeService,
                                                           QStringLiteral("Inhibit"));
        call << application << uint{0} << reason << kSuspendAndIdle;
        return call;
    }
    }
    return {};
}

// Gives the fallback order portal, then screen saver, then GNOME; after GNOME there is nothing
// further to try.
std::optional<DesktopIdleInhibitor::Service> nextService(DesktopIdleInhibitor::Service service)
{
    switch (service) {
    case DesktopIdleInhibitor::Service::Portal:
        return DesktopIdleInhibitor::Service::ScreenSaver;
    case DesktopIdleInhibitor::Service::ScreenSaver:
        return DesktopIdleInhibitor::Service::GnomeSession;
    case DesktopIdleInhibitor::Service::GnomeSession:
        break;
    }
    return std::nullopt;
}

}  // namespace

DesktopIdleInhibitor::DesktopIdleInhibitor(QDBusConnection bus, QString application, QString reason, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), application_(std::move(application)), reason_(std::move(reason))
{
}

DesktopIdleInhibitor::~DesktopIdleInhibitor()
{
    // Blocks for at most a second so the release reaches the bus before this object goes away.
    letGo(Wait::Briefly);
}

void DesktopIdleInhibitor::inhibit()
{
    wanted_ = true;
    // A call already pending, or a holder already set, keeps the request in force because wanted_
    // has just been set; without a connection nothing is asked at all.
    if (asking_ || holder_ || !bus_.isConnected()) {
        return;
    }
    ask(Service::Portal);
}

void DesktopIdleInhibitor::release()
{
    wanted_ = false;
    letGo(Wait::No);
}

void DesktopIdleInhibitor::ask(Service service)
{
    asking_ = true;
    // The watcher is a child of this object, and the call times out after kAnswerMs, so a service
    // that never answers still yields an error and the chain moves on.
    auto* answer =
        new QDBusPendingCallWatcher(bus_.asyncCall(inhibitCall(service, application_, reason_), kAnswerMs), this);
    // The service is captured by the lambda so that onAnswer knows which service it is hearing
    // from.
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this, service](QDBusPendingCallWatcher* finished) { onAnswer(service, finished); });
}

void DesktopIdleInhibitor::onAnswer(Service service, QDBusPendingCallWatcher* answer)
{
    // deleteLater keeps the watcher alive until this slot has returned.
    answer->deleteLater();
    if (!takeAnswer(service, *answer)) {
        // Not on this desktop (no such service or method): the next one may be.
        const std::optional<Service> next = nextService(service);
        // If release() was called while the call was pending, the chain stops here instead of
        // asking the next service.
        if (next && wanted_) {
            ask(*next);
        } else {
            asking_ = false;
        }
        return;
    }
    asking_ = false;
    holder_ = service;
    // Releasing the holder at once means a late success leaves nothing held.
    if (!wanted_) {
        letGo(Wait::No);  // released while the answer was on its way
    }
}

bool DesktopIdleInhibitor::takeAnswer(Service service, const QDBusPendingCall& answer)
{
    // The portal answers with its request's path, the others with a cookie; an answer of
    // another type counts as none.
    if (service == Service::Portal) {
        const QDBusPendingReply<QDBusObjectPath> request(answer);
        if (request.isError()) {
            return false;
        }
        // The request path is kept because letGo closes the inhibition through that request
        // object.
        portalRequest_ = request.value().path();
        return true;
    }
    const QDBusPendingReply<uint> cookie(answer);
    if (cookie.isError()) {
        return false;
    }
    // The screen saver and GNOME share cookie_; holder_ decides which service the cookie is sent
    // back to.
    cookie_ = cookie.value();
    return true;
}

void DesktopIdleInhibitor::letGo(Wait wait)
{
    // Nothing is held while a call is still pending, so this returns and onAnswer does the letting
    // go once the answer arrives.
    if (!holder_) {
        return;
    }
    QDBusMessage call;
    switch (*holder_) {
    case Service::Portal:
        call = QDBusMessage::createMethodCall(kPortalService, portalRequest_,
                                              QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close"));
        break;
    case Service::ScreenSaver:
        call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                              QStringLiteral("UnInhibit"));
        call << cookie_;
        break;
    case Service::GnomeSession:
        call = QDBusMessage::createMethodCall(kGnomeService, kGnomePath, kGnomeService, QStringLiteral("Uninhibit"));
        call << cookie_;
        break;
    }
    // The holder is cleared before the call is sent, so a second letGo, from release() and then
    // the destructor, sends nothing more.
    holder_.reset();
    if (wait == Wait::Briefly) {
        // The program is ending: the message must leave before the connection closes.
        bus_.call(call, QDBus::Block, 1000);
    } else {
        // A normal release does not wait for, or check, the answer.
        bus_.asyncCall(call);
    }
}

}  // namespace korvel
