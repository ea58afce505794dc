/*
 * Makes the printing copies of the screen's song face once and tells the drawing code which family
 * to use. On the first call of either public getter, printFontState runs registerPrintCopies; the
 * family it settles on and any failure message are kept in one static state for the rest of the
 * run. registerPrintCopies handles the regular face and then the bold one: it reads each face's
 * tables, rewrites them through fontCopyForPrinting and registers the result with Qt's font
 * database.
 */
#include "output/PrintFonts.h"

#include "analysis/TextDrawingContext.h"
#include "output/PrintFontCopy.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

namespace ostrel {

namespace {

// Every table an OpenType font may carry that a font engine or a layout reads: the copy takes all
// the original has. (The digital signature is left out: it would not fit the copy.)
constexpr const char* kTableTags[] = {
    "BASE", "CBDT", "CBLC", "CFF ", "CFF2", "COLR", "CPAL", "EBDT", "EBLC", "EBSC", "GDEF", "GPOS", "GSUB",
    "HVAR", "JSTF", "LTSH", "MATH", "MERG", "MVAR", "OS/2", "PCLT", "STAT", "SVG ", "VDMX", "VORG", "VVAR",
    "avar", "cmap", "cvar", "cvt ", "fpgm", "fvar", "gasp", "glyf", "gvar", "hdmx", "head", "hhea", "hmtx",
    "kern", "loca", "maxp", "meta", "name", "post", "prep", "sbix", "vhea", "vmtx",
};

// A tag the face lacks comes back as an empty table and is left out, so the map holds only the
// tables the face really carries.
FontTables tablesOf(const QRawFont& font) {
    FontTables tables;
    for (const char* tag : kTableTags) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty())
            tables[QByteArray(tag)] = table;
    }
    return tables;
}

struct PrintFontState {
    QString family;
    QString problem;
    bool problemTaken = false;
};

PrintFontState& printFontState() {
    // A function-local static is built only once, on the first call, so the copies are registered
    // once per run.
    static PrintFontState state = [] {
        PrintFontState s;
        const QString screenFamily = QString::fromLatin1(kSongtiFamily);
        s.problem = registerPrintCopies(screenFamily, QString::fromLatin1(kPrintSongtiFamily));
        // If any face failed, everything prints with the screen family, so regular and bold text
        // never mix the copy and the original.
        s.family = s.problem.isEmpty() ? QString::fromLatin1(kPrintSongtiFamily) : screenFamily;
        return s;
    }();
    return state;
}

} // namespace

QString registerPrintCopies(const QString& family, const QString& copyFamily) {
    for (const QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
        QFont wanted(family);
        wanted.setWeight(weight);
        const QRawFont face = QRawFont::fromFont(wanted);
        // Qt hands back a substitute family when the requested one is missing; a face from another
        // family counts as no face.
        if (!face.isValid() || face.familyName() != family)
            return QStringLiteral("系统中没有字体“%1”").arg(family);
        if (weight == QFont::Bold && face.weight() < QFont::DemiBold)
            continue; // no bold face: both families embolden the regular one alike
        QString error;
        const std::optional<QByteArray> copy = fontCopyForPrinting(tablesOf(face), copyFamily, &error);
        if (!copy)
            return QStringLiteral("字体“%1”无法复制：%2").arg(family, error);
        const int id = QFontDatabase::addApplicationFontFromData(*copy);
        // The copy must load and must register under copyFamily, or drawing with that family would
        // silently fall back to another font.
        if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(copyFamily))
            return QStringLiteral("字体“%1”的副本无法载入").arg(family);
    }
    return QString();
}

QString printedSongtiFamily() {
    return printFontState().family;
}

QString takePrintFontProblem() {
    PrintFontState& state = printFontState();
    // The problem is handed out once; every later call returns an empty text.
    if (state.problemTaken)
        return QString();
    state.problemTaken = true;
    return state.problem;
}

} // namespace ostrel
