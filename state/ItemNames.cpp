/*
 * Checks a typed name against the naming rules in a fixed order and returns the first broken
 * rule's message; every check but the first looks at the blank-trimmed name.
 */
#include "state/ItemNames.h"

#include "state/BlankTrim.h"
#include "state/TextFile.h"

namespace ostrel {

namespace {

// Reached only by characters not part of a valid surrogate pair, so a surrogate here is unpaired.
bool isHiddenOrControl(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate: // half of a pair that has no other half
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString itemName(const QString& typed) {
    return trimBlanks(typed);
}

QString itemNameProblem(const QString& typed) {
    const QString name = itemName(typed);
    // The untrimmed text is tested so that an empty entry and a blanks-only entry get different
    // messages.
    if (typed.isEmpty())
        return QStringLiteral("名称不能为空，请输入名称");
    if (name.isEmpty())
        return QStringLiteral("名称不能只有空格，请输入名称");
    if (name.startsWith(u'.'))
        return QStringLiteral("名称不能以“.”开头");
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'/' || c == u'\\')
            return QStringLiteral("名称不能含有“/”或“\\”");
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            ++i; // a whole pair: GBK decides below
            continue;
        }
        if (isHiddenOrControl(c))
            return QStringLiteral("名称不能含有控制字符或看不见的字符");
    }
    QString encodeError;
    // Only the encoding's error text is used: any error means GBK cannot hold some character.
    encodeGbkLines({name}, &encodeError);
    if (!encodeError.isEmpty())
        return QStringLiteral("名称含有不能保存的字符（如表情符号）");
    // UTF-8 bytes, not characters: 100 common Chinese characters take 300 bytes and fail.
    if (name.toUtf8().size() > kLongestItemName)
        return QStringLiteral("名称太长");
    return QString();
}

} // namespace ostrel
