// The design-section file takes one number with blanks around it in every field: a number with text
// after it, or a Windows runtime's spelling of a value that is not finite, in any numeric field of an
// outline row or a positioning row refuses the file, naming the file, the line, the field and its text,
// and the section loaded before stays. Before, such a field was read as its leading number: a
// positioning height of "-1.#IO" was -1, and the blast holes were laid out 2.5 m low.

#include "SectionTestFolder.h"

#include "platform/ScriptedPrompter.h"
#include "section/DesignSectionLoader.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel {
namespace {

using test::SectionTestFolder;

// The sample's horseshoe section (sample/线路参数/马蹄形断面.she).
const QStringList kSample = {
    "设计断面参数",
    "1,-5.4000,-2.5000,5.4000,-2.5000,,,",
    "2,5.4000,-2.5000,5.4000,0.0000,,,",
    "3,5.4000,0.0000,3.8000,2.9394,1.9000,0.0000,",
    "4,3.8000,2.9394,-3.8000,2.9394,0.0000,-2.9394,",
    "5,-3.8000,2.9394,-5.4000,0.0000,-1.9000,0.0000,",
    "6,-5.4000,0.0000,-5.4000,-2.5000,,,",
    "断面定位参数",
    "1,12000.000,0,1.5,12579.000,0,1.5,",
    "2,12579.000,0,1.5,12639.000,0.3,1.5,",
};

// A straight, an arc and a positioning row (lines from 0), every numeric field of each (from 0).
const std::vector<std::pair<int, std::vector<int>>> kNumericFields = {
    {1, {1, 2, 3, 4}},
    {3, {1, 2, 3, 4, 5, 6}},
    {9, {1, 2, 3, 4, 5, 6}},
};

QStringList withField(QStringList lines, int line, int field, const QString& text) {
    QStringList fields = lines[line].split(u',');
    fields[field] = text;
    lines[line] = fields.join(u',');
    return lines;
}

struct Loader {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    ScaleSetting bili;

    DesignSectionLoad load(const QString& name, const QStringList& lines) {
        prompter.messages.clear();
        folder.writeBytes(folder.designPath(name), SectionTestFolder::gbkLines(lines));
        folder.session.state.DMming = name;
        return LoadDesignSection(folder.session, prompter, bili, {[] {}, [](const QString&) {}});
    }
};

TEST(DesignSectionNumberRule, EveryNumericFieldRefusesTextAfterItsNumber) {
    const struct {
        const char* text;
        const char* fault;
    } texts[] = {
        {"1.#J", "“1.#J”不是有限的数"},
        {"-1.#IO", "“-1.#IO”不是有限的数"},
        {"1.#QO", "“1.#QO”不是有限的数"},
        {"1.#R", "“1.#R”不是有限的数"},
        {"1.$", "“1.$”不是有限的数"},
        {"1\"2", "“1\"2”不是一个数（数后多出“\"2”）"},
        {"1.5 2", "“1.5 2”不是一个数（数后多出“2”）"},
        {"1.5m", "“1.5m”不是一个数（数后多出“m”）"},
    };
    Loader loader;
    ASSERT_EQ(loader.load("A", kSample), DesignSectionLoad::Loaded);
    for (const auto& [line, fields] : kNumericFields) {
        for (const int field : fields) {
            for (const auto& t : texts) {
                const QString text = QString::fromUtf8(t.text);
                SCOPED_TRACE(QStringLiteral("line %1 field %2: %3")
                                 .arg(line + 1)
                                 .arg(field + 1)
                                 .arg(text)
                                 .toStdString());
                EXPECT_EQ(loader.load("B", withField(kSample, line, field, text)), DesignSectionLoad::Failed);
                ASSERT_EQ(loader.prompter.messages.size(), 1u);
                const QString message = loader.prompter.messages[0].text;
                EXPECT_TRUE(message.contains(QStringLiteral("B.she"))) << message.toStdString();
                EXPECT_TRUE(message.contains(QStringLiteral("第%1行第%2个字段%3")
                                                 .arg(line + 1)
                                                 .arg(field + 1)
                                                 .arg(QString::fromUtf8(t.fault))))
                    << message.toStdString();
                // The section loaded before stays in the tables, under its own name.
                EXPECT_EQ(loader.folder.session.state.XLshe.toText(), QStringLiteral("A.she"));
                EXPECT_DOUBLE_EQ(loader.folder.session.tables.sectionPositionRows.at(1, 3).toNumber(), 1.5);
            }
        }
    }
}

// Blanks around a number are no text after it: such a file loads with the sample's values.
TEST(DesignSectionNumberRule, BlanksAroundANumberLoad) {
    for (const QString& height :
         {QStringLiteral(" 1.5"), QStringLiteral("1.5 "), QStringLiteral("\t1.5\t")}) {
        Loader loader;
        ASSERT_EQ(loader.load("A", withField(kSample, 9, 6, height)), DesignSectionLoad::Loaded)
            << loader.prompter.messageTexts().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(loader.folder.session.tables.sectionPositionRows.at(2, 6).toNumber(), 1.5);
    }
}

} // namespace
} // namespace ostrel
