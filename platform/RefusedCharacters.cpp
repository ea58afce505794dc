/*
 * Decides which characters a text box refuses and how they are named in messages: refuses() is the
 * single test shared by the validator, which judges a whole text, and by refusedCharacterIn, which
 * finds the first offending character.
 */
#include "platform/RefusedCharacters.h"

#include <QValidator>

namespace ostrel {

namespace {

bool refuses(QChar c, const QString& refused) {
    return isControlCharacter(c) || refused.contains(c);
}

class RefusingValidator : public QValidator {
public:
    RefusingValidator(const QString& refused, QObject* parent) : QValidator(parent), refused_(refused) {}

    // One refused character anywhere makes the whole text Invalid, never Intermediate, so the line
    // edit rejects the change outright; the cursor position is not used.
    State validate(QString& input, int&) const override {
        for (const QChar c : input) {
            if (refuses(c, refused_))
                return Invalid;
        }
        return Acceptable;
    }

private:
    QString refused_;
};

} // namespace

bool isControlCharacter(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

QString shownCharacter(QChar c) {
    if (c == u'\t')
        return QStringLiteral("制表符");
    if (c == u'\r' || c == u'\n')
        return QStringLiteral("换行");
    if (isControlCharacter(c))
        return QStringLiteral("控制字符U+%1")
            .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
    return QStringLiteral("“%1”").arg(c);
}

QString refusedCharacterIn(const QString& text, const QString& refused) {
    for (const QChar c : text) {
        if (refuses(c, refused))
            return shownCharacter(c);
    }
    return {};
}

QValidator* refusingValidator(const QString& refused, QObject* parent) {
    return new RefusingValidator(refused, parent);
}

} // namespace ostrel
