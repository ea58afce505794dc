#pragma once
// The decimal-places dialog XiaoShuWeiShu ("FIXT"): the number of decimals FIXT and the number
// pattern AAAA of computed coordinates, chainages, offsets and elevations. Made for each showing,
// so it always opens with "3", selected: a number typed at once replaces it. 确定 takes a whole number from 0
// to 10 (a text the number rule refuses, nan or 1e308, is named with the box and gets the focus back;
// anything else is refused with a message; the dialog stays open); 默认 restores 3 decimals.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrel {

class Prompter;
struct SharedState;

class XiaoShuWeiShu : public QDialog {
    Q_OBJECT
public:
    XiaoShuWeiShu(SharedState& state, Prompter& prompter, QWidget* parent = nullptr);

    // Shows a new dialog modally over `parent`, as the forward computation window asks for it.
    static void ask(SharedState& state, Prompter& prompter, QWidget* parent);

    void Command5_Click(); // 默认
    void Command9_Click(); // 确定

    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command9 = nullptr;

private:
    SharedState& state_;
    Prompter& prompter_;
};

} // namespace ostrel
