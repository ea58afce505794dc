// The number rules every reader uses: the leading-number parse and the typed-number check of a text,
// then the number written back in the general form, in a pattern taken from the input, and rounded.

#include "FuzzProject.h"

#include "state/NumberText.h"
#include "state/Value.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::inputBytes(data, size));
    const qsizetype bar = text.indexOf(u'|');
    const QString number = bar < 0 ? text : text.left(bar);
    const QString pattern = bar < 0 ? QStringLiteral("0.000") : text.mid(bar + 1);

    const double value = leadingNumber(number);
    plainNumber(number);
    Value(number).toNumber();
    generalNumberText(value);
    formatPattern(value, pattern);
    formatPattern(value, decimalsPattern(static_cast<int>(size % 20)));
    roundHalfEven(value, static_cast<int>(size % 16));
    roundHalfAwayFromZero(value, static_cast<int>(size % 16));
    wholeFloor(value);
    return 0;
}
