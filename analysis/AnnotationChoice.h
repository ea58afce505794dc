#pragma once
// The annotation choice: what the dialog DialogBiao does with its options (AnnotationOptions.h) and the
// annotation command BIAO_Click, which turns the choice into shownAnnotations, JG and DC.

#include "analysis/AnnotationOptions.h"
#include "state/Session.h"

#include <functional>

namespace ostrel {

// Form_Load: interval 1 (Option1, Label1 "1"), along the normal (Option7, Label2 "7"), no point
// numbers (Option10).
void loadAnnotationDialog(AnnotationOptions& options);

// OKButton_Click: Label1 = the selected interval option ("1".."6"), Label2 = the selected style ("7" or
// "8"). Cancel takes nothing: the labels keep their texts.
void takeAnnotationChoice(AnnotationOptions& options);

// The label interval read from Label1, brought into 1..6 (an empty or out-of-range text would give a
// loop step of 0 or labels the dialog cannot show).
int labelInterval(const AnnotationOptions& options);

// Rebuilds shownAnnotations from annotationList with the interval of Label1: the k-th labelled point
// is point i = 1 + (k − 1)·interval, its "print" row (columns 0..3, column 4 = i) and its "line" row
// (columns 0..5) in rows 2k − 1 and 2k. The first pair whose "print" row is empty is still copied
// (column 4 = its i) and ends the list. shownAnnotations takes the row bound of annotationList.
void rebuildShownAnnotations(Session& session, const AnnotationOptions& options);

// What the annotation command needs of the main window.
struct AnnotationCommandView {
    std::function<void()> showSheetPane;                // make Picture2 visible
    std::function<void(AnnotationOptions&)> showDialog; // DialogBiao, modal; OK / Cancel act on options
    std::function<void()> huitu;                        // redraw the sheet and the value table
};

// BIAO_Click: shows the sheet pane and the dialog, rebuilds shownAnnotations, sets JG (Label1) and DC
// (Label2) and redraws.
void BIAO_Click(Session& session, AnnotationOptions& options, const AnnotationCommandView& view);

} // namespace ostrel
