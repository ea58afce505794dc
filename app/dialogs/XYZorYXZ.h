#pragma once
// The coordinate-order dialog XYZorYXZ ("数据格式"): whether point lines carry X before Y (OptXYZ) or
// Y before X (OptYXZ). Made for each showing; it opens with the order in force. 确定 sets YXZ and
// empties A; 取消 (also Esc and the window frame) sets A to "Cancel", leaving YXZ as it was. The
// caller tests A right after the dialog closes.

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ostrel {

struct SharedState;

class XYZorYXZ : public QDialog {
    Q_OBJECT
public:
    explicit XYZorYXZ(SharedState& state, QWidget* parent = nullptr);

    void OKButton_Click();
    void CancelButton_Click();
    void reject() override;

    QGroupBox* Frame1 = nullptr;
    QRadioButton* OptXYZ = nullptr;
    QRadioButton* OptYXZ = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void Form_Load();

    SharedState& state_;
};

} // namespace ostrel
