#pragma once
// DialogBiao, "标注": the annotation choice. A thin window over AnnotationOptions: it shows the options
// as they stand, and its buttons write the user's selection back.
//
//  - "确定" (OKButton): the options and the choice (Label1, Label2) are taken; the dialog hides.
//  - "取消" (CancelButton): the options keep what the user selected, Label1 and Label2 stay; hides.
//  - Closing it any other way unloads it: the options return to their load values.

#include "analysis/AnnotationOptions.h"

#include <QDialog>

#include <array>

class QRadioButton;
class QPushButton;

namespace ostrel {

class DialogBiao : public QDialog {
    Q_OBJECT
public:
    DialogBiao(AnnotationOptions& options, QWidget* parent = nullptr);

    // Shows the options as they stand (before every modal show).
    void showOptions();

    QRadioButton* option(int number) const { return options_.at(number - 1); } // Option1..Option10
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OKButton_Click();
    void CancelButton_Click();
    void readSelection();

    AnnotationOptions& settings_;
    std::array<QRadioButton*, 10> options_{};
};

} // namespace ostrel
