#include "state/SavedCellText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace ostrel {

namespace {

bool isAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Whether GBK writes `character` (one code point: one QChar or a surrogate pair) and reads the same
// back: a character without a GBK form, or one the encoder only approximates, fails.
bool gbkKeeps(QStringView character, QStringEncoder& encoder, QStringDecoder& decoder) {
    const QByteArray bytes = encoder.encode(character);
    if (encoder.hasError()) {
        encoder.resetState();
        return false;
    }
    const QString back = decoder.decode(bytes);
    if (decoder.hasError()) {
        decoder.resetState();
        return false;
    }
    return back == character;
}

QString characterName(QStringView character) {
    const char32_t code =
        character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    return QStringLiteral("“%1”（U+%2）")
        .arg(character.toString(), QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

// The first character of `text` that GBK does not keep; empty when it keeps them all.
QString firstCharacterGbkLoses(QStringView text) {
    if (isAscii(text))
        return {}; // GBK writes ASCII as its own bytes
    QStringEncoder encoder("GBK");
    QStringDecoder decoder("GBK");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        if (character[0].unicode() >= 0x80 && !gbkKeeps(character, encoder, decoder))
            return characterName(character);
        i += length - 1;
    }
    return {};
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
