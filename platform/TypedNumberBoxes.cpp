#include "platform/TypedNumberBoxes.h"

#include "platform/FocusSelection.h"
#include "state/TypedNumber.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace ostrel {

bool typedNumbersTaken(Prompter& prompter, std::initializer_list<CaptionedBox> boxes) {
    for (const CaptionedBox& captioned : boxes) {
        const QString caption = boxCaption(captioned.label->text());
        const QString fault = typedNumberFault(caption, captioned.box->text());
        if (fault.isEmpty())
            continue;
        // The window may close while the message is open (the editor when its tables are replaced,
        // every window at shutdown): the box then is gone.
        const QPointer<QLineEdit> box = captioned.box;
        prompter.inform(fault, typedNumberFaultTitle(caption), MessageIcon::Exclamation);
        if (box)
            giveFocusBackSelected(box);
        return false;
    }
    return true;
}

} // namespace ostrel
