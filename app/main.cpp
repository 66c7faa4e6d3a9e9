#include "ApplicationTitle.h"
#include "FontSubstitutes.h"
#include "KorvelApplication.h"
#include "MainWindowFactory.h"
#include "ProgramEdition.h"
#include "QtDesktopOpener.h"
#include "SpanishTranslations.h"
#include "StartupWindow.h"
#include "TerminationSignals.h"

#include <QMessageBox>

#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    korvel::KorvelApplication app(argc, argv);
    // Errors inside events are reported by the application and the program goes on; one that
    // gets this far, such as a window that cannot be built, ends the program.
    try {
        korvel::ApplicationTitle::set(QStringLiteral("KORVEL"));
        korvel::installFontSubstitutes();
        korvel::installSpanishTranslations(app);
        korvel::QtDesktopOpener opener;
        korvel::MainWindowFactory mainWindow(korvel::build::kProgramEdition, opener);
        korvel::StartupWindow startup(opener, [&mainWindow] { return mainWindow.make(); },
                                      korvel::build::kProgramEdition);
        QObject::connect(&startup, &korvel::StartupWindow::mainWindowFinished, &app, &QCoreApplication::quit);
        // Asked to end from outside: every change is already in the journal; it is closed
        // before the event loops, and any dialog that stands open, are left. exit(), not
        // quit(): quit() first closes the windows, and closing the main window asks whether
        // to leave.
        korvel::TerminationSignals termination;
        QObject::connect(&termination, &korvel::TerminationSignals::terminationRequested, &app, [&mainWindow] {
            mainWindow.endSession();
            QCoreApplication::exit(0);
        });
        startup.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::information(nullptr, QStringLiteral("Information"),
                                 QStringLiteral("5: ") + QString::fromUtf8(error.what()));
        return 1;
    }
}
