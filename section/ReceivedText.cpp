#include "section/ReceivedText.h"

namespace ostrel {

QString ReceivedText::feed(const QByteArray& bytes) {
    const QString decoded = decoder_.decode(bytes);
    QString text;
    text.reserve(decoded.size());
    for (const QChar c : decoded) {
        if (c == u'\n' && afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            continue; // the LF of a CR LF whose CR came before
        }
        afterCarriageReturn_ = c == u'\r';
        text += c == u'\r' ? QChar(u'\n') : c;
    }
    return text;
}

void ReceivedText::reset() {
    decoder_.resetState();
    afterCarriageReturn_ = false;
}

} // namespace ostrel
