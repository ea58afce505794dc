// Every reader of point files takes a file that another program saved in Unicode (UTF-16 with or
// without its byte-order mark, UTF-8 with its mark) as it takes the same file in GBK: the import, the
// chainage sorting, the inverse computation, the setting-out, the chainage list file and the point
// plot's reading of a result list. A Unicode file cut in the middle of a character is refused by each,
// with its encoding named, and nothing is computed or written.

#include "FieldToolFixture.h"

#include "section/ChainageSorting.h"
#include "section/MeasuredSectionFile.h"
#include "section/PointImport.h"
#include "state/TextFile.h"
#include "tools/ChainageListFile.h"
#include "tools/InverseComputation.h"
#include "tools/PointPlot.h"
#include "tools/SettingOut.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <functional>

namespace ostrel {
namespace {

using fieldtest::FieldToolFolder;

// The bytes of `lines` (CR LF after each) in one encoding, made here unit by unit.
struct Encoding {
    const char* name;
    std::function<QByteArray(const QString& text)> encode;
};

QByteArray utf16(const QString& text, bool littleEndian, bool mark) {
    QByteArray bytes;
    auto put = [&](char16_t unit) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    };
    if (mark)
        put(0xFEFF);
    for (const QChar c : text)
        put(c.unicode());
    return bytes;
}

const Encoding kGbk{"GBK", [](const QString& text) {
                        QStringEncoder encoder("GBK");
                        return QByteArray(encoder.encode(text));
                    }};
const Encoding kUnicode[] = {
    {"UTF-16 LE with its mark", [](const QString& text) { return utf16(text, true, true); }},
    {"UTF-16 BE with its mark", [](const QString& text) { return utf16(text, false, true); }},
    {"UTF-16 LE without a mark", [](const QString& text) { return utf16(text, true, false); }},
    {"UTF-8 with its mark", [](const QString& text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }},
};

// What a reader made of a file: its results as texts, and the messages it showed.
struct Outcome {
    QStringList results;
    QStringList messages;
};

// Points on the test route (north from (1000, 2000) at chainage 100 to 300), with a header line.
const QStringList kPointLines{QStringLiteral("点号,X,Y,Z"), QStringLiteral("1,1050.000,2000.000,57.700"),
                              QStringLiteral("2,1060.000,1995.100,51.500"),
                              QStringLiteral("3,1070.000,2001.000,48.250")};

struct Reader {
    const char* name;
    QStringList lines; // the file's lines
    int results;       // how many results the GBK file gives
    std::function<Outcome(FieldToolFolder& folder, const QString& path)> read;
};

QStringList fileLines(const QString& path) {
    return readTextLines(path).lines;
}

Outcome importOf(FieldToolFolder& folder, const QString& path) {
    QDir(measuredFolder(folder.root())).removeRecursively();
    QDir(folder.root()).mkpath(measuredFolder(folder.root()));
    ImportHandlers handlers;
    handlers.askOptions = [](const ImportOptions& current) { return std::optional(current); };
    const PointImportResult result =
        daoruF(folder.session, folder.prompter, OriginOverride{}, path, handlers);
    Outcome outcome;
    for (const QString& name : result.sectionNames)
        outcome.results << name << fileLines(measuredSectionPath(folder.root(), name));
    return outcome;
}

Outcome sortOf(FieldToolFolder& folder, const QString& path) {
    const QString output = QDir(folder.root()).filePath(QStringLiteral("sorted.txt"));
    QFile::remove(output);
    folder.prompter.saveAnswers.push_back(output);
    sortPointFileByChainage(folder.session, folder.prompter, path, false);
    return {fileLines(output), {}};
}

Outcome inverseOf(FieldToolFolder& folder, const QString& path) {
    const InverseRun run = inverseFromPointFile(folder.session, path);
    const std::optional<ForwardMessage> message = inverseFileMessage(folder.session, path, run);
    return {run.lines, message ? QStringList{message->text} : QStringList{}};
}

Outcome settingOutOf(FieldToolFolder& folder, const QString& path) {
    SettingOutTables tables;
    const SettingOutRun run = settingOutFromPointFile(folder.session, tables, OriginOverride{}, path);
    const std::optional<ForwardMessage> message = settingOutFileMessage(folder.session, path, run);
    return {run.rows, message ? QStringList{message->text} : QStringList{}};
}

Outcome chainageListOf(FieldToolFolder& folder, const QString& path) {
    folder.prompter.openAnswers.push_back(path);
    return {Command3_Click(folder.session, folder.prompter).List1, {}};
}

// The point plot reads its file as the dialog does and fills its point table.
Outcome plotOf(FieldToolFolder& folder, const QString& path) {
    const TextReadResult file = readTextLines(path);
    if (!file.ok())
        return {{}, {file.error}};
    const int plotted = fillPointTables(folder.session.tables, file.lines);
    const Table& t = folder.session.tables.cadPointTable;
    Outcome outcome;
    for (int r = 1; r <= plotted; ++r)
        outcome.results << QStringLiteral("%1,%2,%3,%4,%5")
                               .arg(t.at(r, 1).toText(), t.at(r, 3).toText(), t.at(r, 4).toText(),
                                    t.at(r, 5).toText(), t.at(r, 6).toText());
    return outcome;
}

const Reader kReaders[] = {
    {"import", kPointLines, 2 * 3, importOf}, // three sections, each its name and its line
    {"sorting", kPointLines, 3, sortOf},
    {"inverse computation", kPointLines, 3, inverseOf},
    {"setting-out", kPointLines, 4, settingOutOf}, // the header row and three result lines
    {"chainage list file",
     {QStringLiteral("150,0"), QStringLiteral("160,-2.5"), QStringLiteral("170,3")},
     3,
     chainageListOf},
    {"point plot",
     {QStringLiteral("1,1050.000,2000.000,57.700,150.000,0.000"),
      QStringLiteral("2,1060.000,1997.500,50.000,160.000,-2.500"), QString()},
     2,
     plotOf},
};

QString writeFile(const FieldToolFolder& folder, const QByteArray& bytes) {
    const QString path = QDir(folder.root()).filePath(QStringLiteral("points.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QString withLineEnds(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

TEST(PointFileEncoding, EveryReaderTakesUnicodeFilesAsItTakesGbk) {
    for (const Reader& reader : kReaders) {
        FieldToolFolder folder;
        ASSERT_TRUE(folder.selectRouteAndDesign());
        const QString text = withLineEnds(reader.lines);
        const Outcome expected = reader.read(folder, writeFile(folder, kGbk.encode(text)));
        EXPECT_EQ(expected.results.size(), reader.results)
            << reader.name << ": " << expected.results.join(u'|').toStdString();
        const QStringList gbkMessages = folder.prompter.messageTexts() + expected.messages;
        for (const Encoding& encoding : kUnicode) {
            folder.prompter.messages.clear();
            const Outcome outcome = reader.read(folder, writeFile(folder, encoding.encode(text)));
            EXPECT_EQ(outcome.results.join(u'|').toStdString(), expected.results.join(u'|').toStdString())
                << reader.name << ", " << encoding.name;
            EXPECT_EQ((folder.prompter.messageTexts() + outcome.messages).join(u'|').toStdString(),
                      gbkMessages.join(u'|').toStdString())
                << reader.name << ", " << encoding.name;
        }
    }
}

TEST(PointFileEncoding, EveryReaderRefusesAUnicodeFileCutInACharacter) {
    for (const Reader& reader : kReaders) {
        FieldToolFolder folder;
        ASSERT_TRUE(folder.selectRouteAndDesign());
        const QByteArray cut = utf16(withLineEnds(reader.lines), true, true).chopped(1);
        const Outcome outcome = reader.read(folder, writeFile(folder, cut));
        EXPECT_TRUE(outcome.results.isEmpty()) << reader.name;
        const QString messages = (folder.prompter.messageTexts() + outcome.messages).join(u'|');
        EXPECT_TRUE(messages.contains(QStringLiteral("UTF-16 LE")))
            << reader.name << ": " << messages.toStdString();
        EXPECT_TRUE(messages.contains(QStringLiteral("points.txt"))) << reader.name;
    }
}

} // namespace
} // namespace ostrel
