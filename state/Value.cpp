/*
 * Gives Value its out-of-line readers: the unset test, where nothing and the empty text count
 * alike, and the number and text views that the inline toNumber hands on to.
 */
#include "state/Value.h"

#include "state/NumberText.h"

namespace ostrel {

bool Value::isEmpty() const {
    if (holdsNothing())
        return true;
    if (const auto* text = std::get_if<QString>(&content_))
        return text->isEmpty();
    return false;
}

double Value::toNumberSlow() const {
    // Reached only when no double is held; True turns to -1 and False to 0.
    if (const auto* truth = std::get_if<bool>(&content_))
        return *truth ? -1.0 : 0.0;
    if (const auto* text = std::get_if<QString>(&content_))
        return leadingNumber(*text);
    return 0.0;
}

QString Value::toText() const {
    if (const auto* number = std::get_if<double>(&content_))
        return generalNumberText(*number);
    if (const auto* truth = std::get_if<bool>(&content_))
        return *truth ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto* text = std::get_if<QString>(&content_))
        return *text;
    return QString();
}

} // namespace ostrel
