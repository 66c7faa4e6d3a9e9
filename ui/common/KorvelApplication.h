#pragma once

#include <QApplication>

namespace korvel {

// The application object, which keeps the program going after an error in an event handler.
// Such an error is shown in the standard error box and the event loop goes on, instead of ending
// the program.
class KorvelApplication : public QApplication {
    Q_OBJECT

public:
    KorvelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace korvel
