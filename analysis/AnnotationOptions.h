#pragma once
// The choices of the annotation dialog DialogBiao, kept outside the dialog so that the sheet, the
// printing and the graph data file read them without touching a widget. The dialog writes them.
//
// Start values are those of the dialog's first load: every point labelled, labels along the
// outline normal, no point numbers.

#include <QString>

namespace ostrel {

struct AnnotationOptions {
    // The option buttons as the user left them.
    int selectedInterval = 1; // which of Option1..Option6 is selected: label every n-th point
    int selectedStyle = 7;    // Option7 (7: along the normal) or Option8 (8: horizontal)
    bool Option9 = false; // "标注点号": labels carry the point number; false means Option10, "不标点号"

    // The choice taken by the dialog's OK (hidden labels of the dialog): interval "1".."6", style "7"/"8".
    QString Label1 = QStringLiteral("1");
    QString Label2 = QStringLiteral("7");

    bool Option10() const { return !Option9; }
};

} // namespace ostrel
