#pragma once

#include "IdleInhibitor.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

class QDBusPendingCall;
class QDBusPendingCallWatcher;

namespace korvel {

// Holds the desktop's idle inhibitor on the session bus, as a video player does: the desktop
// portal's Inhibit where it runs, else the screen saver's, else GNOME's session manager; the
// first that answers holds it. Each ties the inhibition to this program's connection, so the
// bus lets it go if the program dies. The calls never wait on the window: the answer comes
// later, and a release asked for before it lets go of what it brings. Without a session bus,
// or with none of the three on it, nothing happens.
class DesktopIdleInhibitor : public QObject, public IdleInhibitor {
    Q_OBJECT

public:
    // The desktop services asked, in this order.
    enum class Service {
        Portal,       // org.freedesktop.portal.Inhibit, idle and suspend, until its request is closed
        ScreenSaver,  // org.freedesktop.ScreenSaver.Inhibit, until UnInhibit with its cookie
        GnomeSession  // org.gnome.SessionManager.Inhibit, idle and suspend, until Uninhibit
    };
    // How long a service may take to answer before the next is asked; the portal may be
    // started by the bus on the first call.
    static constexpr int kAnswerMs = 5000;

    // `application` names the program to the desktop; `reason` is shown by it to the user.
    DesktopIdleInhibitor(QDBusConnection bus, QString application, QString reason, QObject* parent = nullptr);
    // Lets go of what is held, waiting briefly for the bus to take the request.
    ~DesktopIdleInhibitor() override;

    void inhibit() override;
    void release() override;

    // The service that holds the inhibition now, if any.
    std::optional<Service> holder() const { return holder_; }
    // Whether a service has been asked and has not answered yet.
    bool asking() const { return asking_; }

private:
    void ask(Service service);
    void onAnswer(Service service, QDBusPendingCallWatcher* answer);
    bool takeAnswer(Service service, const QDBusPendingCall& answer);
    enum class Wait { No, Briefly };
    void letGo(Wait wait);

    QDBusConnection bus_;
    QString application_;
    QString reason_;
    bool wanted_ = false;
    bool asking_ = false;
    std::optional<Service> holder_;
    uint cookie_ = 0;
    QString portalRequest_;
};

}  // namespace korvel
