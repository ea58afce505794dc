#pragma once
// The initial-settings dialog dingwei ("初始设置"): the six title-block entries of the project, the
// settings of the current section sheet and the optional override of the design-section origin.
// It is made once and only hidden by its buttons, so its boxes keep what the user typed for the whole
// run. It only edits: the settings command takes the values over when 确定 closed it.

#include "section/OriginOverride.h"
#include "state/InitialSettings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrel {

class Prompter;

class dingwei : public QDialog {
    Q_OBJECT
public:
    dingwei(Prompter& prompter, QWidget* parent = nullptr);

    // The boxes as typed, and the override as typed (Check1 0 or 1).
    InitialSettings typedSettings() const;
    OriginOverride typedOriginOverride() const;
    // Puts values into the boxes.
    void showSettings(const InitialSettings& settings);
    void showOriginOverride(const OriginOverride& origin);

    void Check1_Click();
    void dingok_Click();
    void dingcan_Click();

    QLineEdit *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10;
    QLineEdit *Text11, *Text12, *Text13, *Text14, *Text15, *Text16;
    QCheckBox* Check1 = nullptr;
    QPushButton* dingok = nullptr;
    QPushButton* dingcan = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* makeBox(const char* name, const QString& text, int selected);
    void buildLayout();
    // The box the key moves the focus to from `box`, or null.
    QWidget* nextFocus(QObject* box, int key) const;

    Prompter& prompter_;
    QLabel* Label4_ = nullptr; // the captions of the origin override's boxes Text4 and Text5
    QLabel* Label5_ = nullptr;
};

} // namespace ostrel
