#include "state/SavedCellText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace ostrel {

namespace {

bool isAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Whether GBK writes `text` and reads the same back: a character without a GBK form, or one the
// encoder only approximates, fails. A converter keeps its error whatever resetState() says: after
// one it is made anew.
bool gbkKeeps(QStringView text, QStringEncoder& encoder, QStringDecoder& decoder) {
    const QByteArray bytes = encoder.encode(text);
    bool kept = !encoder.hasError();
    if (kept) {
        const QString back = decoder.decode(bytes);
        kept = !decoder.hasError() && back == text;
    }
    if (encoder.hasError())
        encoder = QStringEncoder("GBK");
    if (decoder.hasError())
        decoder = QStringDecoder("GBK");
    return kept;
}

QString characterName(QStringView character) {
    const char32_t code =
        character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    return QStringLiteral("“%1”（U+%2）")
        .arg(character.toString(), QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

// The first character of `text` that GBK does not keep; empty when it keeps them all. A cell that GBK
// does not keep although it keeps each of its characters alone is named as a whole. The converters
// are made once a thread (making one costs more than converting a cell), and the cell is converted
// whole; only a cell GBK does not keep is walked character by character to name the character.
QString firstCharacterGbkLoses(QStringView text) {
    if (isAscii(text))
        return {}; // GBK writes ASCII as its own bytes
    thread_local QStringEncoder encoder("GBK");
    thread_local QStringDecoder decoder("GBK");
    if (gbkKeeps(text, encoder, decoder))
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView character = text.sliced(i, pair ? 2 : 1);
        if (character[0].unicode() >= 0x80 && !gbkKeeps(character, encoder, decoder))
            return characterName(character);
        if (pair)
            ++i;
    }
    return QStringLiteral("“%1”中").arg(text);
}

} // namespace

QString cellTextReadBackFault(QStringView text) {
    if (text.contains(u','))
        return QStringLiteral("含有逗号");
    if (text.contains(u'\r') || text.contains(u'\n'))
        return QStringLiteral("含有换行");
    if (const QString lost = firstCharacterGbkLoses(text); !lost.isEmpty())
        return QStringLiteral("字符%1不能以GBK编码保存").arg(lost);
    return {};
}

} // namespace ostrel
