#include "section/InstrumentBufferFile.h"

#include "state/TextFile.h"

namespace ostrel {

QString instrumentBufferText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        if (!line.isEmpty())
            text += line + QStringLiteral("\r\n");
    return text;
}

InstrumentBufferRead readInstrumentBufferFile(const QString& path) {
    const TextReadResult file = readGbkLines(path);
    InstrumentBufferRead read;
    if (!file.ok())
        read.error = file.error;
    else
        read.text = instrumentBufferText(file.lines);
    return read;
}

} // namespace ostrel
