#pragma once
// daoruF: the import of measured points into measured-section files.
//
// The point file (numbered point lines: number, X, Y, Z; with the option Y、X、Z the lines carry Y
// before X) is listed for the point list, the import options are asked for, every point is placed on
// the loaded route and its chainage taken (rounded to 0.01 m by DMdw when the positioning rows of
// the selected design section are read, then to 0.001 m and to FIXT decimals); without a design
// section selected the chainage is taken as located. Consecutive points
// whose chainages differ by no more than the tolerance form one section (compared with the
// predecessor only, inclusive, so a section may drift in small steps). Each section is named after
// its mean chainage rounded to FIXT decimals (SectionNaming.h) and created in 断面数据 under its name,
// never over an existing file: while the name is taken the name dialog is asked, and its cancel (or
// the name "C") ends the import with a message that lists the sections not imported (name and
// points) and those already imported. A tree node is added for every section file created; the import
// hand-off file <program folder>/temp/ooo.txt ends holding the last section written. The points keep
// their sequence numbers of this import; X, Y and Z (X always the northing) are rounded to FIXT
// decimals in the pattern AAAA.
//
// The input is read whole before anything is written, so it may be the hand-off file itself. The
// import is whole or nothing: the whole file is checked and every point placed before the first
// section is written.
//
// Ends with a message and writes nothing:
//  - no route selected ("请选择线路") or the route not loaded: nothing is read;
//  - the file cannot be read (or is a Unicode file cut in a character): nothing is imported;
//  - a line with more than eleven fields, or more points than pointStore holds: the message names the
//    line, before the options are asked;
//  - a file that holds no point line (empty, blank lines only, only header lines): the message says
//    so, before the options are asked;
//  - points the route cannot place ("桩号超出线路范围"): the message names each (the first few of many)
//    with its line, its point number, its coordinates and why: before the route's start, past its
//    end, or no foot point on the centre line;
//  - a design section selected that is placed nowhere (DesignSectionPositioning.h: its file refused,
//    no positioning row): the message names it; points whose chainage lies in a gap between two of its
//    positioning rows: the message names each (the first few of many) with the rows.
// Ends with a message, keeping every section already written:
//  - a section file that cannot be written: the import stops there; a hand-off file that cannot be
//    written is reported after the sections.
// Lines with fewer than four fields, and lines whose X or Y does not begin with a number (a header
// line, a garbled line), are skipped and counted in one message. A point at chainage 0 is
// a point like any other.
//
// Shared state: xiancha, YXZ and ZhuanghaoWeishu keep the confirmed options; A is "Cancel" after the
// options were cancelled; DMfile holds the last section name; drawList is emptied (rows 0..lines);
// pointStore rows 1.. hold the located points (cell 1 sequence number, 2 chainage, 4 X, 5 Y, 6 Z, as
// text); DMpian, DMgao, P and the route's working fields are overwritten.

#include "platform/Prompter.h"
#include "section/OriginOverride.h"
#include "state/Session.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ostrel {

// The options of the import-options dialog Dialogxiancha.
struct ImportOptions {
    double xiancha = 2.0;                                // largest chainage step inside a section, m
    bool YXZ = false;                                    // true: lines carry Y before X
    QString ZhuanghaoWeishu = QStringLiteral("000.000"); // metre pattern: "000.000", or "000" to round
};

// What the import asks of the windows around it. Every member may be empty: no list, no tree node;
// an empty askOptions takes the options as they stand in the shared state, an empty askSectionName
// cancels at the first name that is taken.
struct ImportHandlers {
    // List1: the lines of the input file, empty ones included (an empty list empties it).
    std::function<void(const QStringList& lines)> showPointList;
    // Dialogxiancha, opened with `current`; the confirmed options, or nothing when cancelled.
    std::function<std::optional<ImportOptions>(const ImportOptions& current)> askOptions;
    // Dialogname, opened with the name `proposed` and the reason it cannot be used; the name typed, or
    // nothing when cancelled.
    std::function<std::optional<QString>(const QString& proposed, const QString& reason)> askSectionName;
    // Adds the project-tree node of a new measured section: key "duanmian" + name, text name, under
    // the node "TV1duanmian", image 1.
    std::function<void(const QString& key, const QString& text)> addSectionNode;
};

struct PointImportResult {
    enum class Status {
        NoRouteSelected, // "请选择线路" shown, nothing read
        NoRouteLoaded,   // the selected route's tables are not loaded: a message was shown
        Unreadable,      // the file could not be read: a message was shown, nothing imported
        Refused,         // a faulty line or a point the route cannot place: a message named it, nothing
                         // imported
        NoPoints,        // the file holds no point line: a message said so, nothing imported
        Cancelled,       // the options dialog was cancelled: nothing imported
        Completed,       // every point located and every section written
        Stopped,         // ended early with a message or by the name dialog; the sections written stay
    };
    Status status = Status::NoRouteSelected;
    QStringList sectionNames; // the section files created, in order
    int pointsImported = 0;   // located points written into section files
    int shortLines = 0;       // lines that are no point line (too short, X or Y not a number), skipped
};

// The options as the shared state holds them (tolerance 2 m until it is first confirmed), with the
// metre pattern to the millimetre: the dialog opens with its tick box unticked every time.
ImportOptions currentImportOptions(const Session& session);

// The import hand-off file: <program folder>/temp/ooo.txt.
QString importHandOffPath(const Session& session);

// Imports the point file at `path` (the file the main window's open dialog names).
PointImportResult daoruF(Session& session, Prompter& prompter, const OriginOverride& dingwei,
                         const QString& path, const ImportHandlers& handlers);

} // namespace ostrel
