// The bundled sample, as a new user tries it: its profile points imported on either route file give
// the five measured sections, each file holding its points (checked against the sample's own list of
// points per section), and the files stay for the project tree of the next start.

#include "ImportTestFolder.h"

#include "route/RouteFile.h"
#include "section/ChainageSorting.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionFile.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::SectionTestFolder;

// The sample folder under the source tree, its place given at build time by OSTREL_SOURCE_DIR:
// route files are copied out of it, while the points file and the check list are read where they
// lie.
const QString kSample = QStringLiteral(OSTREL_SOURCE_DIR "/sample");

// Section name -> "X,Y,Z" of its points in file order, from the sample's check list.
QMap<QString, QStringList> expectedSections() {
    // A QMap keeps its keys sorted, so expected.keys() is the name order that the import result,
    // the folder listing and the running point numbers are all compared against.
    QMap<QString, QStringList> sections;
    const TextReadResult check = readTextLines(kSample + "/check/profile-points-expected.csv");
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value. An unreadable list leaves the map empty, which then fails the test's check
    // for five sections.
    EXPECT_TRUE(check.ok());
    // Row 0 is skipped as the header. Rows with five fields or fewer are dropped. Field 1 names
    // the section and fields 2 to 4 give X, Y and Z.
    for (qsizetype i = 1; i < check.lines.size(); ++i) {
        const QStringList f = splitFields(check.lines[i]);
        if (f.size() > 4)
            sections[f[1]] << QStringList({f[2], f[3], f[4]}).join(",");
    }
    return sections;
}

void copySampleFile(const SectionTestFolder& folder, const QString& relative) {
    const QString target = QDir(folder.root()).filePath(relative);
    // An ASSERT in a void helper returns only from the helper, so a failed copy does not stop the
    // caller. The message names the relative path that failed.
    ASSERT_TRUE(QFile::copy(kSample + "/" + relative, target)) << relative.toStdString();
    // QFile::copy carries the source's permissions over, so owner read and write are set on the
    // copy so that it can be rewritten and the temporary folder removed.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Each instance gets a fresh folder with one route file and the design section file. The
// constructor loads the route, and optionally the design section, into the session. run() then
// imports the sample's points, and nodes gathers every section key handed to addSectionNode, in
// the order it came.
struct SampleImport {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    std::vector<QString> nodes;

    SampleImport(const QString& route, bool withDesignSection) {
        copySampleFile(folder, "线路参数/" + route + ".psc");
        copySampleFile(folder, "线路参数/马蹄形断面.she");
        Session& s = folder.session;
        s.state.XLming = route;
        const RouteLoadResult loaded = LoadRouteParameters(s);
        EXPECT_TRUE(loaded.loaded()) << loaded.error.toStdString();
        if (withDesignSection) {
            s.state.DMming = "马蹄形断面";
            // Scale and view are default-constructed. Any message this load gave would land in the
            // shared prompter and fail the empty-messages check after the import.
            EXPECT_EQ(LoadDesignSection(s, prompter, ScaleSetting{}, DesignSectionView{}),
                      DesignSectionLoad::Loaded);
        }
    }
    PointImportResult run() {
        ImportHandlers handlers;
        // The options offered are accepted unchanged, so the import runs with its defaults and
        // asks nothing.
        handlers.askOptions = [](const ImportOptions& current) {
            return std::optional<ImportOptions>(current);
        };
        // Only the key is kept; the second argument is ignored.
        handlers.addSectionNode = [this](const QString& key, const QString&) { nodes.push_back(key); };
        return daoruF(folder.session, prompter, OriginOverride{}, kSample + "/points/profile-points.txt",
                      handlers);
    }
};

TEST(SampleImport, CreatesTheFiveMeasuredSectionsOnEitherRoute) {
    const QMap<QString, QStringList> expected = expectedSections();
    ASSERT_EQ(expected.size(), 5);
    // Two route files, each with and without a design section: four runs, each in its own
    // SampleImport and so its own folder.
    for (const QString route : {"白石岭隧道交点法", "白石岭隧道线元法"}) {
        for (const bool withDesignSection : {false, true}) {
            SCOPED_TRACE(route.toStdString() + (withDesignSection ? " with" : " without") +
                         " design section");
            SampleImport sample(route, withDesignSection);
            const PointImportResult result = sample.run();
            EXPECT_EQ(result.status, PointImportResult::Status::Completed);
            EXPECT_TRUE(sample.prompter.messages.empty())
                << sample.prompter.messageTexts().join("; ").toStdString();
            // Section names come back in the sorted order of the check list's keys.
            EXPECT_EQ(result.sectionNames, QStringList(expected.keys()));
            // 150 points in all across the five sections.
            EXPECT_EQ(result.pointsImported, 150);
            ASSERT_EQ(sample.nodes.size(), 5u);
            // The third key in sorted order shows the form of a node key: the section name behind
            // a duanmian prefix.
            EXPECT_EQ(sample.nodes[2], "duanmianK12+850.000");

            // What the tree lists at the next start: every file of 断面数据.
            const QStringList onDisk =
                QDir(measuredFolder(sample.folder.root())).entryList(QDir::Files, QDir::Name);
            EXPECT_EQ(onDisk, QStringList(expected.keys()));
            // Point numbers run on from file to file in sorted name order, and are not restarted
            // per file.
            int number = 0;
            for (const QString& name : expected.keys()) {
                const TextReadResult file = readTextLines(measuredSectionPath(sample.folder.root(), name));
                ASSERT_TRUE(file.ok());
                QStringList lines;
                // If the first section held 30 points, this section's lines would start at
                // "31,X,Y,Z".
                for (const QString& point : expected[name])
                    lines << QStringLiteral("%1,%2").arg(++number).arg(point);
                EXPECT_EQ(file.lines, lines) << name.toStdString();
            }
        }
    }
}

// Sorting the sample's points: every point once, in order of the sample's own chainages (to 0.001 m).
TEST(SampleSorting, OrdersTheProfilePointsByChainage) {
    SampleImport sample("白石岭隧道交点法", false);
    const QString output = QDir(sample.folder.root()).filePath("sorted.txt");
    // The queued answer is the path given to the sort's save prompt, so the sorted file lands at
    // output.
    sample.prompter.saveAnswers.push_back(output);
    const ChainageSortResult result = sortPointFileByChainage(sample.folder.session, sample.prompter,
                                                              kSample + "/points/profile-points.txt", false);
    ASSERT_EQ(result.status, ChainageSortResult::Status::Written);

    QMap<QString, double> chainageOf; // "X,Y,Z" -> chainage from the check list
    const TextReadResult check = readTextLines(kSample + "/check/profile-points-expected.csv");
    for (qsizetype i = 1; i < check.lines.size(); ++i) {
        const QStringList f = splitFields(check.lines[i]);
        // Six fields are needed here, since field 5 holds the chainage.
        if (f.size() > 5)
            chainageOf[QStringList({f[2], f[3], f[4]}).join(",")] = f[5].toDouble();
    }
    const TextReadResult sorted = readTextLines(output);
    ASSERT_TRUE(sorted.ok());
    ASSERT_EQ(sorted.lines.size(), 150);
    QSet<QString> seen;
    // Below any chainage, so the first point always passes.
    double previous = -1e300;
    for (qsizetype i = 0; i < sorted.lines.size(); ++i) {
        const QStringList f = splitFields(sorted.lines[i]);
        ASSERT_EQ(f.size(), 4);
        // Field 0 is the new running number, 1 to 150.
        EXPECT_EQ(f[0], QString::number(i + 1));
        const QString point = QStringList({f[1], f[2], f[3]}).join(",");
        ASSERT_TRUE(chainageOf.contains(point)) << point.toStdString();
        seen.insert(point);
        const double chainage = chainageOf[point];
        EXPECT_GE(chainage, previous - 0.0011) << point.toStdString(); // equal to the millimetre may swap
        // Keeping the largest chainage so far means a swap within the tolerance does not lower the
        // bar for the points after it.
        previous = std::max(previous, chainage);
    }
    // 150 distinct points over 150 lines means each point appears exactly once.
    EXPECT_EQ(seen.size(), 150);
}

} // namespace
} // namespace ostrel
