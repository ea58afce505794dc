#pragma once
// A tall narrow command button whose caption reads top to bottom, one character a line, as the
// buttons of the main window's left strip. text() stays the caption as written ("导入断面数据").

#include <QPushButton>

namespace ostrel {

class VerticalCaptionButton : public QPushButton {
    Q_OBJECT
public:
    explicit VerticalCaptionButton(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ostrel
