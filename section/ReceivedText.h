#pragma once
// The text of the bytes a total station sends, read piece by piece as they arrive: GBK decoded with
// state kept between pieces, so a character split across two reads comes out whole and once; line
// ends (CR LF, LF or a lone CR) come out as one "\n" each, also when the CR and the LF arrive in
// two reads.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace ostrel {

class ReceivedText {
public:
    // The text of `bytes`, with what an earlier piece left unfinished.
    QString feed(const QByteArray& bytes);
    // Forgets an unfinished character and line end (a new download).
    void reset();

private:
    QStringDecoder decoder_{"GBK"};
    bool afterCarriageReturn_ = false;
};

} // namespace ostrel
