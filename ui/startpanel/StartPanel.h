#pragma once

#include "EditionProfile.h"

#include <QFrame>

class QLabel;

namespace korvel {

class EffectLabel;
class FlatButton;

// The cover of the main window until "&Empezar...": the edition's picture, title and subtitle.
// Below them the buttons "Acerca de..." and "&Empezar...".
class StartPanel : public QFrame {
    Q_OBJECT

public:
    StartPanel(const EditionProfile& profile, QWidget* parent = nullptr);

signals:
    void startRequested();
    void aboutRequested();
    void historyRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* picture_ = nullptr;
    EffectLabel* title_ = nullptr;
    EffectLabel* subtitle_ = nullptr;
    FlatButton* aboutButton_ = nullptr;
    FlatButton* beginButton_ = nullptr;
    FlatButton* historyButton_ = nullptr;
};

}  // namespace korvel
