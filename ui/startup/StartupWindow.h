#pragma once

#include "SportEdition.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QTimer;

namespace korvel {

class DesktopOpener;
class EffectLabel;
class FlatButton;

// The window shown at start-up, which then runs the main window; built again, the about window.
// Title, version panel with its "Versión" and "Autores" tabs, web buttons, the maker's logo and
// the legal notice. It owns the build's edition; on the second tick of its one-second timer it
// hides itself and runs the main window modally. Built without a main window, with its close
// button shown, it is the about window.
class StartupWindow : public QDialog {
    Q_OBJECT

public:
    using MainWindowFactory = std::function<std::unique_ptr<QDialog>()>;

    // An empty factory makes an about window: its ticks never build a main window.
    StartupWindow(DesktopOpener& opener, MainWindowFactory mainWindowFactory, SportEdition edition,
                  QWidget* parent = nullptr);

    SportEdition edition() const { return edition_; }
    int startupTicks() const { return startupTicks_; }
    QDialog* mainWindow() const { return mainWindow_.get(); }

    // Runs the window as the about window: version panel in front, close button shown.
    int execAbout();

public slots:
    void onStartupTick();
    void onVersionTabClicked();
    void onAuthorsTabClicked();
    void onEditionPageClicked();
    void onLogoDoubleClicked();
    void onCloseClicked();
    // Escape, Alt+F4 and the close request end up here: only a window showing its close
    // button may be closed.
    void reject() override;

signals:
    // The main window's modal run is over, or it could not be built: the program should end.
    void mainWindowFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildVersionPanel();
    void buildInfoPanel();
    void buildCreditsPanel();
    void setUp();
    void layoutVersionPanel();
    void layoutInfoPanel();
    QListWidget* creditsList() const;
    void centreOnScreen();

    DesktopOpener& opener_;
    MainWindowFactory mainWindowFactory_;
    SportEdition edition_;
    int startupTicks_ = 0;
    bool mainWindowCreated_ = false;
    std::unique_ptr<QDialog> mainWindow_;
    QUrl webPage_;

    QFrame* backgroundPanel_ = nullptr;
    EffectLabel* titleLabel_ = nullptr;
    QLabel* subtitleLabel_ = nullptr;
    QFrame* versionPanel_ = nullptr;
    FlatButton* versionTab_ = nullptr;
    FlatButton* authorsTab_ = nullptr;
    QFrame* infoPanel_ = nullptr;
    QLabel* titleCaption_ = nullptr;
    QLabel* titleValue_ = nullptr;
    QLabel* versionCaption_ = nullptr;
    QLabel* versionValue_ = nullptr;
    QLabel* editionCaption_ = nullptr;
    QLabel* editionValue_ = nullptr;
    QLabel* languageCaption_ = nullptr;
    QLabel* languageValue_ = nullptr;
    QFrame* creditsPanel_ = nullptr;
    std::vector<QListWidget*> creditsLists_;
    FlatButton* updatesButton_ = nullptr;
    FlatButton* literatureButton_ = nullptr;
    QFrame* logoFrame_ = nullptr;
    QLabel* logoPicture_ = nullptr;
    QLabel* legalNoticeLabel_ = nullptr;
    FlatButton* closeButton_ = nullptr;
    QTimer* startupTimer_ = nullptr;
};

}  // namespace korvel
