/*
 * Checks the texts formed at start-up: the title block built from the lines of the project
 * settings, and the path of a file to open taken from the command line or from the strings of a
 * hand-off.
 */
#include "app/CommandLine.h"
#include "app/TitleBlock.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(TitleBlock, TextsFromTheSettingsLines) {
    const QStringList lines{"某隧道工程", "HT-2026-01", "某建设单位", "某设计院",
                            "某工程局",   "某监理公司", "x"};
    // Lines one to six fill the project name, contract, builder, designer, contractor and
    // supervisor, in that order. The seventh line, x, appears in no text, and Text10 is the same
    // signature row whatever the lines hold.
    const TitleBlock block = titleBlockFromSettings(lines);
    EXPECT_EQ(block.Text10, QStringLiteral(" 测量:             复核:             监理:             日期:"));
    EXPECT_EQ(block.Text11, QStringLiteral("项目名称:某隧道工程    合同号:HT-2026-01"));
    EXPECT_EQ(block.Text12, QStringLiteral("建设单位:某建设单位"));
    EXPECT_EQ(block.Text13, QStringLiteral("设计单位:某设计院"));
    EXPECT_EQ(block.Text14, QStringLiteral("施工单位:某工程局"));
    EXPECT_EQ(block.Text15, QStringLiteral("监理单位:某监理公司"));
}

TEST(TitleBlock, MissingOrShortSettingsLeaveEmptyValues) {
    // Missing lines give empty values after each caption, so an empty list and a two-line list
    // both keep every caption.
    const TitleBlock none = titleBlockFromSettings({});
    EXPECT_EQ(none.Text11, QStringLiteral("项目名称:    合同号:"));
    EXPECT_EQ(none.Text15, QStringLiteral("监理单位:"));
    const TitleBlock two = titleBlockFromSettings({"a", "b"});
    EXPECT_EQ(two.Text11, QStringLiteral("项目名称:a    合同号:b"));
    EXPECT_EQ(two.Text12, QStringLiteral("建设单位:"));
}

TEST(CommandLine, QuotesAreStrippedOnlyWhenThere) {
    // Quotes come off only when the text starts and ends with one, so a lone leading quote stays.
    // Empty text, or a pair of quotes alone, gives no path.
    EXPECT_EQ(pathFromCommandLine("\"/data/a b.krv\"").value(), "/data/a b.krv");
    EXPECT_EQ(pathFromCommandLine("/data/a.krv").value(), "/data/a.krv");
    EXPECT_EQ(pathFromCommandLine("\"a.krv").value(), "\"a.krv");
    EXPECT_FALSE(pathFromCommandLine("").has_value());
    EXPECT_FALSE(pathFromCommandLine("\"\"").has_value());
    // The command line is the first argument after the program name, and it is empty when there is
    // none.
    EXPECT_EQ(commandLineFromArguments({"Ostrel", "/data/a b.krv"}), "/data/a b.krv");
    EXPECT_EQ(commandLineFromArguments({"Ostrel"}), "");
}

TEST(CommandLine, HandOffStrings) {
    // The three fixed strings always come first. CommandLine= followed by the text is added only
    // when the command line is not empty.
    EXPECT_EQ(handOffStrings(""), (QStringList{"Max", "Count", "ShowTime"}));
    EXPECT_EQ(handOffStrings("/x/a.krv"), (QStringList{"Max", "Count", "ShowTime", "CommandLine=/x/a.krv"}));
}

TEST(CommandLine, OnlyCommandLineNamesAFile) {
    const struct {
        const char* command;
        std::optional<QString> commandLine; // nothing: not a command line
        std::optional<QString> path;        // the file it opens
    } cases[] = {
        {"Max", std::nullopt, std::nullopt},
        {"Count", std::nullopt, std::nullopt},
        {"ShowTime", std::nullopt, std::nullopt},
        {"commandline=/a.krv", std::nullopt, std::nullopt}, // compared exactly
        {"CommandLine=", "", std::nullopt},
        {"CommandLine=\"/a b.krv\"", "\"/a b.krv\"", "/a b.krv"},
        {"CommandLine=/a.krv", "/a.krv", "/a.krv"},
    };
    for (const auto& c : cases) {
        // Only the exact prefix CommandLine= gives a command line, case included. CommandLine=
        // with nothing after it gives an empty command line but no path, since pathFromCommandLine
        // gives none for empty text.
        const std::optional<QString> commandLine = commandLineFromExecuteString(c.command);
        EXPECT_EQ(commandLine, c.commandLine) << c.command;
        EXPECT_EQ(commandLine ? pathFromCommandLine(*commandLine) : std::nullopt, c.path) << c.command;
    }
}
