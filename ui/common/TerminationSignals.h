#pragma once

#include <QObject>

class QSocketNotifier;

namespace korvel {

// The requests to end the program that come from outside it: SIGTERM and SIGHUP (a logout,
// a shutdown, a closed terminal) and the session manager's end of session. The signal
// handlers only write the signal's number into a socket pair, which a socket notifier reads
// on the event loop. One at a time; the default handlers come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();

private:
    void onSignalReceived();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace korvel
