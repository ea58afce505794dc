#pragma once
// The drawing-scale dialog DialogBili ("绘图比例"): the sheet is drawn at 1:Text1. It is made once and
// hidden by its buttons. Each opening puts the focus in the scale box; Enter there is 确定. 确定 takes a
// number above 0 (a text the number rule refuses, nan or 1e308, is named with the box and gets the
// focus back; anything else is refused with a message; the dialog stays open); 取消 and the window
// frame put back the scale in force.

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrel {

class Prompter;

class DialogBili : public QDialog {
    Q_OBJECT
public:
    DialogBili(Prompter& prompter, QWidget* parent = nullptr);

    // Shows `scaleText` (the scale in force) and waits; the scale confirmed, or nothing.
    std::optional<QString> ask(const QString& scaleText);

    void OKButton_Click();
    void CancelButton_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QString Text2; // "OK" after 确定, "Ca" after 取消
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompter& prompter_;
    QString shownText_;
};

} // namespace ostrel
