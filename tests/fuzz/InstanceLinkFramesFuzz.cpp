// The bytes a second start sends the running instance over the link, as the listener splits them into
// execute strings: every string it takes is framed whole within what arrived, the bytes it leaves are
// no whole frame, and a string that was UTF-8 frames back to the same bytes.

#include "platform/InstanceLink.h"

#include <QtEndian>

#include "FuzzCheck.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView received(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ExecuteFrames frames = splitExecuteFrames(received);
    fuzz::check(frames.used >= 0 && frames.used <= received.size());

    qsizetype at = 0;
    for (const QString& text : frames.texts) {
        fuzz::check(received.size() - at >= 4);
        const quint32 length = qFromBigEndian<quint32>(received.data() + at);
        fuzz::check(length <= kLargestExecuteFrame && qsizetype(length) <= received.size() - at - 4);
        const QByteArrayView sent = received.sliced(at, 4 + qsizetype(length));
        if (sent.sliced(4).isValidUtf8())
            fuzz::check(executeFrame(text) == sent);
        at += sent.size();
    }
    fuzz::check(at == frames.used);

    // What is left is less than a frame, or a length no link of ours sends.
    const QByteArrayView rest = received.sliced(frames.used);
    if (rest.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(rest.data());
        fuzz::check(frames.foreign == (length > kLargestExecuteFrame));
        fuzz::check(frames.foreign || qsizetype(length) > rest.size() - 4);
    } else {
        fuzz::check(!frames.foreign);
    }
    return 0;
}
