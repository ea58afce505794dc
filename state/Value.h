#pragma once
// The value kind of the shared fields and table cells.
//
// A value holds nothing (its state at start), a number, a truth value or a text, whatever was
// stored last. Rules that every reader relies on:
//  - a value that holds nothing equals the empty text and counts as 0 in arithmetic;
//  - a value is "set" when it is not equal to the empty text (nothing and "" are both unset);
//  - True counts as -1 when it is turned into a number;
//  - a text turned into a number goes through the leading-number parse (see NumberText.h).

#include <QString>
#include <variant>

namespace ostrel {

class Value {
public:
    Value() = default;
    Value(double number) : content_(number) {}
    Value(int number) : content_(static_cast<double>(number)) {}
    Value(long long number) : content_(static_cast<double>(number)) {}
    Value(bool truth) : content_(truth) {}
    Value(const QString& text) : content_(text) {}
    Value(const char* utf8Text) : content_(QString::fromUtf8(utf8Text)) {}

    bool holdsNothing() const { return std::holds_alternative<std::monostate>(content_); }
    bool holdsNumber() const { return std::holds_alternative<double>(content_); }
    bool holdsText() const { return std::holds_alternative<QString>(content_); }

    // Unset: holds nothing or holds the empty text.
    bool isEmpty() const;
    bool isSet() const { return !isEmpty(); }

    // Arithmetic view: nothing -> 0, True -> -1, False -> 0, text -> leading-number parse.
    double toNumber() const {
        if (const auto* number = std::get_if<double>(&content_))
            return *number; // the common case, inline for the geometry loops
        return toNumberSlow();
    }
    // Text view: nothing -> "", number -> general number text, truth -> "True" / "False".
    QString toText() const;
    // The text held, read in place without a copy; null when the value holds no text.
    const QString* heldText() const { return std::get_if<QString>(&content_); }

    void clear() { content_ = std::monostate{}; }

    // Comparison with a text, as the emptiness tests use it ("" matches nothing too).
    bool operator==(const QString& text) const { return toText() == text; }
    bool operator==(const char* utf8Text) const { return toText() == QString::fromUtf8(utf8Text); }

private:
    double toNumberSlow() const;

    std::variant<std::monostate, double, bool, QString> content_;
};

} // namespace ostrel
