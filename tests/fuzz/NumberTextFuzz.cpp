// The number rules every reader uses: the leading-number parse and the typed-number check of a text,
// the rule of a number field (one finite number within the bound, nothing but blanks after it), then
// the number written back in the general form, in a pattern taken from the input, and rounded.

#include "FuzzCheck.h"
#include "FuzzProject.h"

#include "state/NumberBounds.h"
#include "state/NumberText.h"
#include "state/Value.h"

#include <cmath>

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::inputBytes(data, size));
    const qsizetype bar = text.indexOf(u'|');
    const QString number = bar < 0 ? text : text.left(bar);
    const QString pattern = bar < 0 ? QStringLiteral("0.000") : text.mid(bar + 1);

    const double value = leadingNumber(number);
    const LeadingNumber read = readLeadingNumber(number);
    fuzz::check(read.end >= 0 && read.end <= number.size());
    fuzz::check(read.end > 0 || read.value == 0.0);
    fuzz::check(std::isfinite(read.value) ? read.value == value : value == 0.0);
    // A field the rule takes is one number within the bound, or begins with no number at all; a
    // plain number (the whole text one number) has no text after it.
    const QString fault = numberFieldFault(number);
    fuzz::check(fault.isEmpty() == isDataNumberAsRead(number, read) || read.end == 0);
    if (fault.isEmpty() && read.end > 0)
        fuzz::check(!holdsTextAfterNumber(number) && std::fabs(read.value) <= kLargestDataNumber);
    if (plainNumber(number))
        fuzz::check(!holdsTextAfterNumber(number));
    Value(number).toNumber();
    generalNumberText(value);
    formatPattern(value, pattern);
    formatPattern(value, decimalsPattern(static_cast<int>(size % 20)));
    roundHalfEven(value, static_cast<int>(size % 16));
    roundHalfAwayFromZero(value, static_cast<int>(size % 16));
    wholeFloor(value);
    return 0;
}
