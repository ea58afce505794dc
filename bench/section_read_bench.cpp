// Reading a measured-section file as the locating and the analysis read it: the lines decoded and
// split, every point's X, Y and Z read and checked by the rule of numbers in a data file
// (readMeasuredSectionFile). Beside it the same reading without the rule, the reading of the points as
// it was before the rule, over the same file. Goal: the rule adds at most 5 % to the reading.

#include "section/MeasuredSectionFile.h"
#include "state/TextFile.h"

#include "SectionProjectFixture.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace ostrel;

// A section file of `count` point lines in a temporary folder.
struct SectionFile {
    QTemporaryDir dir;
    QString path;
    bool written = false;

    explicit SectionFile(int count) : path(QDir(dir.path()).filePath(QStringLiteral("K0+150"))) {
        written = dir.isValid() && writeGbkLines(path, benchfixture::measuredLines(count)).isEmpty();
    }
};

// The points of the lines as parseMeasuredSectionLines takes them (lines and fields kept, header and
// short lines skipped, the limits of fields and points), without the rule of numbers. Kept out of line,
// as the reader is, so that a profile (callgrind) counts each by its name.
[[gnu::noinline]] MeasuredSectionText pointsWithoutTheRule(const QStringList& lines) {
    MeasuredSectionText text;
    text.points.reserve(static_cast<size_t>(std::min<qsizetype>(lines.size(), kMaxMeasuredPoints)));
    for (qsizetype r = 0; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue;
        ++text.nonEmptyLines;
        const QStringView line(lines[r]);
        const FieldBounds bounds = findFields(line);
        if (bounds.count > kMaxPointLineFields || text.nonEmptyLines > kMaxMeasuredPoints)
            return text;
        if (bounds.count < 4) {
            ++text.shortLines;
            continue;
        }
        if (!hasPointCoordinates(bounds.field(line, 1), bounds.field(line, 2))) {
            ++text.notNumberLines;
            continue;
        }
        MeasuredPoint& point = text.points.emplace_back();
        point.lineNumber = r + 1;
        point.line = lines[r];
        point.bounds = bounds;
        point.X = leadingNumber(bounds.field(line, 1));
        point.Y = leadingNumber(bounds.field(line, 2));
        point.Z = leadingNumber(bounds.field(line, 3));
    }
    return text;
}

// Times `read` over a section file of state.range(0) points; `read` gives the points it read.
template <class Reader> void timeReading(benchmark::State& benchState, Reader read) {
    const int count = static_cast<int>(benchState.range(0));
    const SectionFile file(count);
    if (!file.written) {
        benchState.SkipWithError("section file could not be written");
        return;
    }
    for (auto _ : benchState) {
        const MeasuredSectionText text = read(file.path);
        if (static_cast<int>(text.points.size()) != count) {
            benchState.SkipWithError("the section was not read whole");
            return;
        }
        benchmark::DoNotOptimize(text.points.data());
    }
    benchState.SetItemsProcessed(benchState.iterations() * count);
}

// A text that was refused counts as no point read.
void readSection(benchmark::State& benchState) {
    timeReading(benchState, [](const QString& path) {
        MeasuredSectionText text = readMeasuredSectionFile(path);
        if (!text.ok())
            text.points.clear();
        return text;
    });
}

void readSectionWithoutTheRule(benchmark::State& benchState) {
    timeReading(benchState, [](const QString& path) {
        const TextReadResult read = readTextLines(path);
        if (!read.ok())
            return MeasuredSectionText();
        return pointsWithoutTheRule(read.lines);
    });
}

BENCHMARK(readSection)->Arg(5000)->Arg(50005)->Unit(benchmark::kMillisecond);
BENCHMARK(readSectionWithoutTheRule)->Arg(5000)->Arg(50005)->Unit(benchmark::kMillisecond);

} // namespace
