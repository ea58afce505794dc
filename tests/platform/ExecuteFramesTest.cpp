// The execute strings a second start sends over the instance link, as the running instance splits the
// bytes that have arrived: whole frames are taken, a frame still arriving waits, and a length no link
// of ours sends ends the taking.

#include "platform/InstanceLink.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

QByteArray lengthOnly(quint32 length) {
    const char bytes[4] = {char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
    return QByteArray(bytes, 4);
}

struct Case {
    const char* what;
    QByteArray received;
    QStringList texts;
    qsizetype used;
    bool foreign;
};

TEST(ExecuteFrames, TakesTheWholeFramesThatArrived) {
    const QByteArray max = executeFrame(QStringLiteral("Max"));
    const QByteArray line = executeFrame(QStringLiteral("CommandLine=/测量/K12.krv"));
    const Case cases[] = {
        {"nothing yet", QByteArray(), {}, 0, false},
        {"a length cut short", max.first(3), {}, 0, false},
        {"two whole frames",
         max + line,
         {"Max", "CommandLine=/测量/K12.krv"},
         max.size() + line.size(),
         false},
        {"a frame still arriving", max + line.chopped(1), {"Max"}, max.size(), false},
        {"an empty string", lengthOnly(0), {""}, 4, false},
        {"the largest frame, not all here", lengthOnly(kLargestExecuteFrame) + "x", {}, 0, false},
        {"no link of ours", max + lengthOnly(kLargestExecuteFrame + 1) + "GET", {"Max"}, max.size(), true},
    };
    for (const Case& c : cases) {
        const ExecuteFrames frames = splitExecuteFrames(c.received);
        EXPECT_EQ(frames.texts, c.texts) << c.what;
        EXPECT_EQ(frames.used, c.used) << c.what;
        EXPECT_EQ(frames.foreign, c.foreign) << c.what;
    }
}

} // namespace
} // namespace ostrel
