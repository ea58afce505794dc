#include "platform/TypedNumberBoxes.h"

#include "state/TypedNumber.h"

#include <QLabel>
#include <QLineEdit>

namespace ostrel {

bool typedNumbersTaken(Prompter& prompter, std::initializer_list<CaptionedBox> boxes) {
    for (const CaptionedBox& captioned : boxes) {
        const QString caption = boxCaption(captioned.label->text());
        const QString fault = typedNumberFault(caption, captioned.box->text());
        if (fault.isEmpty())
            continue;
        prompter.inform(fault, typedNumberFaultTitle(caption), MessageIcon::Exclamation);
        captioned.box->setFocus();
        captioned.box->selectAll();
        return false;
    }
    return true;
}

} // namespace ostrel
