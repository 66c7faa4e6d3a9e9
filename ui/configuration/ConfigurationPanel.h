#pragma once

#include "CategoryTables.h"
#include "EditionProfile.h"
#include "RunConfiguration.h"

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace korvel {

class FlatRadioButton;
class PeriodField;
class PickList;

// "Configurar medición": where the operator chooses the test mode, initial period, warm-up and
// spoken cues.
// The initial period is also proposed from the players' sex and category, and shown with its
// speed. Choosing a mode prepares a new test; the engine reads the panel when a test starts.
class ConfigurationPanel : public QFrame, public RunConfiguration {
    Q_OBJECT

public:
    ConfigurationPanel(const EditionProfile& profile, QWidget* parent = nullptr);

    std::optional<TestMode> testMode() const override;
    int initialPeriod() const override;
    bool warmUpOption() const override;
    // Whether the voice says the recoveries' cues aloud.
    bool voiceOption() const;
    void setVoiceOption(bool on);

    std::optional<Category> category() const;
    Sex sex() const;

    // The highest initial period: the working table's entry count.
    void setPeriodMaximum(int maximum);
    // While a test runs the period field and the two lists take no input.
    void setTestRunning(bool running);
    // The "Velocidad inicial" box, which the live display keeps up to date.
    QLineEdit* speedBox() const { return speedBox_; }

signals:
    // A mode was chosen: the new-test command runs before the panel shows the mode's parts.
    void newTestRequested();
    // The speed shown must follow this period.
    void periodPreviewed(int period);
    // The operator turned the spoken cues on or off.
    void voiceOptionChanged(bool on);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placeControls();
    void onModeChosen(FlatRadioButton* chosen);
    void onPeriodChanged(int period);
    void onSexOrCategoryChanged();
    void highlightCaptions(const FlatRadioButton* pointed);

    const EditionProfile& profile_;
    QLabel* title_ = nullptr;
    FlatRadioButton* effortOption_ = nullptr;
    FlatRadioButton* repeatOption_ = nullptr;
    QCheckBox* warmUp_ = nullptr;
    QCheckBox* voice_ = nullptr;
    QLabel* categoryHeading_ = nullptr;
    QFrame* categoryBox_ = nullptr;
    PickList* sexList_ = nullptr;
    PickList* categoryList_ = nullptr;
    QLabel* periodHeading_ = nullptr;
    QFrame* periodBox_ = nullptr;
    PeriodField* periodField_ = nullptr;
    QLabel* speedHeading_ = nullptr;
    QLineEdit* speedBox_ = nullptr;
};

}  // namespace korvel
