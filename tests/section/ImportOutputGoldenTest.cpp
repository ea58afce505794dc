// The files the import, the point sorting and the location of a measured section write, byte for
// byte, and the tables they fill, compared with what an earlier, plainly written version of these
// commands produced: speeding them up must not change a single byte or cell. The inputs are the
// bundled sample and a generated file of 50,000 points (made here, deterministically, so that only
// the hash of the expected output is kept in the repository).

#include "ImportTestFolder.h"

#include "bench/BenchmarkRoutes.h"
#include "route/RouteFile.h"
#include "route/RoutePoint.h"
#include "section/ChainageSorting.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionFile.h"
#include "section/MeasuredSectionLocator.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>

namespace ostrel {
namespace {

using test::SectionTestFolder;

const QString kSample = QStringLiteral(OSTREL_SOURCE_DIR "/sample");

// SHA-256 over the names and bytes of the files, in the given order.
class OutputHash {
public:
    void addFile(const QString& name, const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        add(name.toUtf8());
        add(file.readAll());
    }
    void addFolder(const QString& folder) {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            addFile(name, QDir(folder).filePath(name));
    }
    // Every cell of rows 0..lastRow: its kind and its text.
    void addTable(const Table& table) {
        for (int r = 0; r <= table.lastRow(); ++r)
            for (int c = 0; c <= table.lastColumn(); ++c) {
                const Value& v = table.at(r, c);
                add(QByteArray::number(v.holdsNothing() ? 0 : v.holdsNumber() ? 1 : v.holdsText() ? 2 : 3));
                add(v.toText().toUtf8());
            }
    }
    void addText(const QString& text) { add(text.toUtf8()); }
    std::string hex() const { return hash_.result().toHex().toStdString(); }

private:
    void add(const QByteArray& bytes) {
        hash_.addData(QByteArray::number(bytes.size()));
        hash_.addData(":");
        hash_.addData(bytes);
    }
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

void copySampleFile(const SectionTestFolder& folder, const QString& relative) {
    const QString target = QDir(folder.root()).filePath(relative);
    ASSERT_TRUE(QFile::copy(kSample + "/" + relative, target)) << relative.toStdString();
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

ImportHandlers takeOptions(double xiancha, bool YXZ = false) {
    ImportHandlers handlers;
    handlers.askOptions = [xiancha, YXZ](const ImportOptions& current) {
        ImportOptions options = current;
        options.xiancha = xiancha;
        options.YXZ = YXZ;
        return std::optional<ImportOptions>(options);
    };
    return handlers;
}

// The sample project on one of its routes, optionally with its design section, at `decimals`.
struct SampleProject {
    SectionTestFolder folder;
    ScriptedPrompter prompter;

    SampleProject(const QString& route, bool withDesignSection, int decimals) {
        copySampleFile(folder, "线路参数/" + route + ".psc");
        copySampleFile(folder, "线路参数/马蹄形断面.she");
        Session& s = folder.session;
        s.state.setDecimals(decimals);
        s.state.XLming = route;
        EXPECT_TRUE(LoadRouteParameters(s).loaded());
        if (withDesignSection) {
            s.state.DMming = "马蹄形断面";
            EXPECT_EQ(LoadDesignSection(s, prompter, ScaleSetting{}, DesignSectionView{}),
                      DesignSectionLoad::Loaded);
        }
    }
};

struct SampleCase {
    const char* route;
    bool withDesignSection;
    int decimals;
    const char* importHash;
    const char* locateHash;
};

// Import of the sample's profile points, then the location of every section it made.
TEST(ImportOutputGolden, SampleImportAndLocationWriteTheSameBytes) {
    const SampleCase cases[] = {
        {"白石岭隧道交点法", false, 3, "28f902e739ed5e2d8d451da2bbe57e93cdd8ae9643182bc298a88c652c73fe8f",
         "d0466d7ce1e5b0a65192f095300f00958eea29b570db39f37304e937ad974d9b"},
        {"白石岭隧道交点法", true, 3, "7dd4eab5d49b29f95d1c9209a73319cdd351d67314a4469099da0044aaf07bf7",
         "29a613cc814c7156f3fa706675aca0559a604516c839b8ba96771c2f42ba7888"},
        {"白石岭隧道线元法", true, 3, "7dd4eab5d49b29f95d1c9209a73319cdd351d67314a4469099da0044aaf07bf7",
         "36a35af4041f56f4f691cdc9b511e3e18f5e0e0fe1219ddb8398f3d3a323ca44"},
        {"白石岭隧道线元法", true, 2, "765dd87f6bbcccd433659adb84f69710dcb922d303872721e91fbd1edd44d0a6",
         "8a50250f6f9e42cf0ecd5f5d42d2cec6295b7f883953415316416b9764d40ffd"},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(std::string(c.route) + (c.withDesignSection ? " with design section" : "") +
                     " decimals " + std::to_string(c.decimals));
        SampleProject project(c.route, c.withDesignSection, c.decimals);
        Session& s = project.folder.session;
        const PointImportResult result = daoruF(s, project.prompter, OriginOverride{},
                                                kSample + "/points/profile-points.txt", takeOptions(2.0));
        ASSERT_EQ(result.status, PointImportResult::Status::Completed);
        OutputHash imported;
        imported.addFolder(measuredFolder(project.folder.root()));
        imported.addFolder(tempFolder(project.folder.root()));
        imported.addTable(s.tables.pointStore);
        EXPECT_EQ(imported.hex(), c.importHash);

        OutputHash located;
        for (const QString& name : result.sectionNames) {
            s.state.shujuF = name;
            const MeasuredSectionListing listing =
                LocateMeasuredPoints(s, project.prompter, OriginOverride{});
            located.addFile(name, measuredSectionPath(project.folder.root(), name));
            located.addTable(s.tables.resultTable);
            located.addTable(s.tables.pointStore);
            located.addTable(s.tables.lineFields);
            for (const QString& line : listing.List1)
                located.addText(line);
        }
        EXPECT_EQ(located.hex(), c.locateHash);
    }
}

// Sorting the sample's points, as a point file and as a DAT file (Y before X, chainage written).
TEST(ImportOutputGolden, SampleSortingWritesTheSameBytes) {
    SampleProject project("白石岭隧道交点法", false, 3);
    const QString points = QDir(project.folder.root()).filePath("profile-points.txt");
    const QString dat = QDir(project.folder.root()).filePath("profile-points.dat");
    ASSERT_TRUE(QFile::copy(kSample + "/points/profile-points.txt", points));
    ASSERT_TRUE(QFile::copy(kSample + "/points/profile-points.txt", dat));
    const QString output = QDir(project.folder.root()).filePath("sorted.txt");
    project.prompter.saveAnswers.push_back(output);
    OutputHash storeBefore;
    storeBefore.addTable(project.folder.session.tables.pointStore);
    const ChainageSortResult result =
        sortPointFileByChainage(project.folder.session, project.prompter, points, false);
    OutputHash sorted;
    sorted.addFile("sorted.txt", output);
    EXPECT_EQ(sorted.hex(), "35a1b78395fe7d28df253aa28ba1413e9f61629a31722da9b20764a076073184");
    EXPECT_EQ(result.status, ChainageSortResult::Status::Written);
    // The sorting works in rows of its own: the tools' shared table stays as it was.
    OutputHash storeAfter;
    storeAfter.addTable(project.folder.session.tables.pointStore);
    EXPECT_EQ(storeAfter.hex(), storeBefore.hex());

    // The same four-field lines in a file named .dat are too short for the DAT form: no point line,
    // said so, and no file (an empty sorted file was written without a word).
    QFile::remove(output);
    const ChainageSortResult dat4 =
        sortPointFileByChainage(project.folder.session, project.prompter, dat, false);
    EXPECT_EQ(dat4.status, ChainageSortResult::Status::Failed);
    EXPECT_FALSE(QFile::exists(output));
    ASSERT_FALSE(project.prompter.messages.empty());
    EXPECT_TRUE(project.prompter.messages.back().text.contains(QStringLiteral("中没有测点行")));
}

// 50,000 points: sections every 4 m from chainage 100 (with a gap now and then, and some sections
// measured twice), 25 points each across the tunnel, with a millimetre-scale jitter from a fixed
// linear congruential sequence so that every rounding rule is met; four decimals as instruments write.
QStringList generatedPoints(Session& session) {
    std::uint64_t seed = 20261212;
    auto jitter = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / static_cast<double>(1ULL << 53) - 0.5; // [-0.5, 0.5)
    };
    QStringList points;
    for (int i = 0; i < 50000; ++i) {
        const int section = i / 25;
        const int k = i % 25;
        const double chainage = 100.0 + 4.0 * (section % 1700) + 0.7 * (section / 1700) + 0.01 * (k % 3) +
                                (section % 97 == 0 ? 3.0 : 0.0) + 0.004 * jitter();
        const double offset = -6.0 + 12.0 * k / 24 + 0.01 * jitter();
        EXPECT_EQ(routePointAt(session, chainage, offset < 0 ? -offset : 0.0, offset > 0 ? offset : 0.0),
                  RoutePointStatus::Computed);
        const SharedState& s = session.state;
        const double X = offset < 0 ? s.Xz.toNumber() : offset > 0 ? s.Xy.toNumber() : s.X.toNumber();
        const double Y = offset < 0 ? s.Yz.toNumber() : offset > 0 ? s.Yy.toNumber() : s.Y.toNumber();
        points << QStringLiteral("%1,%2,%3,%4")
                      .arg(i + 1)
                      .arg(X, 0, 'f', 4)
                      .arg(Y, 0, 'f', 4)
                      .arg(405.0 + 0.1 * k + 0.01 * jitter(), 0, 'f', 4);
    }
    return points;
}

struct GeneratedProject {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    QString pointFile;

    GeneratedProject() {
        Session& s = folder.session;
        EXPECT_TRUE(writeGbkLines(folder.routePath("R"), benchmarkroutes::importRoute()).isEmpty());
        s.state.XLming = "R";
        EXPECT_TRUE(LoadRouteParameters(s).loaded());
        pointFile = QDir(folder.root()).filePath("points.txt");
        EXPECT_TRUE(writeGbkLines(pointFile, generatedPoints(s)).isEmpty());
    }
};

TEST(ImportOutputGolden, GeneratedFiftyThousandPointsImportAndSortWriteTheSameBytes) {
    GeneratedProject project;
    Session& s = project.folder.session;
    OutputHash input;
    input.addFile("points.txt", project.pointFile);
    EXPECT_EQ(input.hex(), "d4082c0760b44e07145ceeb3042821efd40157a56e1bddef617469c88fb43f1e");

    const PointImportResult result =
        daoruF(s, project.prompter, OriginOverride{}, project.pointFile, takeOptions(2.0));
    ASSERT_EQ(result.status, PointImportResult::Status::Completed);
    EXPECT_EQ(result.pointsImported, 50000);
    OutputHash imported;
    imported.addFolder(measuredFolder(project.folder.root()));
    imported.addFolder(tempFolder(project.folder.root()));
    imported.addTable(s.tables.pointStore);
    EXPECT_EQ(imported.hex(), "08d0193542a3d5af28e2f340b3b061e5537f442053c2e90fa345c00f1d215db6");
    OutputHash storeAfterImport;
    storeAfterImport.addTable(s.tables.pointStore);

    const QString output = QDir(project.folder.root()).filePath("sorted.txt");
    project.prompter.saveAnswers.push_back(output);
    ASSERT_EQ(sortPointFileByChainage(s, project.prompter, project.pointFile, false).status,
              ChainageSortResult::Status::Written);
    OutputHash sorted;
    sorted.addFile("sorted.txt", output);
    EXPECT_EQ(sorted.hex(), "e697e895328867efdfa41f3c3f458dbff2a02e4238aa92ec766c7669958da20a");
    OutputHash storeAfterSorting;
    storeAfterSorting.addTable(s.tables.pointStore);
    EXPECT_EQ(storeAfterSorting.hex(), storeAfterImport.hex())
        << "the import's rows, untouched by the sorting";

    // Locating a few of the imported sections (no design section: the origin on the centre line).
    OutputHash located;
    for (qsizetype i = 0; i < result.sectionNames.size(); i += 397) {
        const QString name = result.sectionNames[i];
        s.state.shujuF = name;
        const MeasuredSectionListing listing = LocateMeasuredPoints(s, project.prompter, OriginOverride{});
        located.addFile(name, measuredSectionPath(project.folder.root(), name));
        located.addTable(s.tables.resultTable);
        for (const QString& line : listing.List1)
            located.addText(line);
    }
    EXPECT_EQ(located.hex(), "f5f36c4efcb8e94b8431a597246500d4c9e9836438bfc343111ea8a69e618f7c");
}

} // namespace
} // namespace ostrel
