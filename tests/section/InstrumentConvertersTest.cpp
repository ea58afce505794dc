// The instrument data converters: one table of exact input lines and output lines per layout, with
// the lines each one passes over and why.

#include "section/InstrumentConverters.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace ostrel {

// Lets gtest print a SkippedLine as its line number and numeric reason when a comparison of
// skipped lists fails.
void PrintTo(const SkippedLine& s, std::ostream* os) {
    *os << "line " << s.line << " reason " << static_cast<int>(s.reason);
}
// Compares only the line and the reason, which is all EXPECT_EQ on the skipped vectors checks.
bool operator==(const SkippedLine& a, const SkippedLine& b) {
    return a.line == b.line && a.reason == b.reason;
}

namespace {

using R = SkipReason;

// A GSI-16 line: "*" and the words, each followed by a blank.
QString gsi16(const QStringList& words) {
    // The blank follows every word, the last one too: {"a", "b"} gives "*a b ".
    return u'*' + words.join(u' ') + u' ';
}

// The usual GSI-16 measurement line with coordinate words of the given information block, signs and
// 16 data digits.
QString gsi16Point(const QString& info, const QString& y, const QString& x, const QString& z) {
    // Four fixed words, then words 81, 82 and 83, each the index, the information block and the
    // value: info "..00" and y "+0000000012345678" give "81..00+0000000012345678".
    return gsi16({"110001+0000000000000001", "21.324+0000000009000000", "22.324+0000000009000000",
                  "31..00+0000000000010000", "81" + info + y, "82" + info + x, "83" + info + z});
}

// An SDR33 record: the 4-character code, a 16-character name field, then 16-character fields.
QString sdr(const QString& code, const QStringList& fields) {
    // The name field is "pt1" right-justified to 16 columns, and each field is padded on the right
    // to 16, so "02TP" with one field "1000" gives 4 + 16 + 16 = 36 characters.
    QString line = code + QString("pt1").rightJustified(16);
    for (const QString& field : fields)
        line += field.leftJustified(16);
    return line;
}

// One table row: its description, the converter under test, the input lines, the expected point
// lines and the skipped lines, whose numbers count input lines from 1, empty lines included.
struct ConverterCase {
    const char* what;
    InstrumentConversion (*convert)(QStringView);
    QStringList input;  // lines, each followed by CR LF as the work file holds them
    QStringList output; // numbered point lines
    std::vector<SkippedLine> skipped;
};

class Converters : public testing::TestWithParam<ConverterCase> {};

TEST_P(Converters, GiveTheExactPointLines) {
    const ConverterCase& c = GetParam();
    // Joining with CR LF and adding one more ends every line, the last too, in CR LF.
    const QString data = c.input.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const InstrumentConversion result = c.convert(data);
    // An empty output list expects an empty text rather than a lone CR LF; otherwise each point
    // line ends in CR LF.
    const QString expected = c.output.isEmpty() ? QString() : c.output.join("\r\n") + "\r\n";
    // Compared as std::string so a failing case prints both texts.
    EXPECT_EQ(result.text().toStdString(), expected.toStdString());
    EXPECT_EQ(result.skipped, c.skipped);
}

// GSI-16 rows put word 82's value first and word 81's second, and the last digit of the
// information block sets the scale. 12345678 with digit 0, 123456780 with 6 and 1234567800 with 8
// each give 12345.678. Digits 1 and 7 are skipped as feet. For SDR33 raw, station 1000, 2000, 100
// with height 1.5 and a sight of 10 at 90, 0 give 1010, 2000, 101.5. A sight of 20 at 120, 180
// gives 1000 − 20·sin 120° = 982.679 and 101.5 + 20·cos 120° = 91.5.
const ConverterCase kCases[] = {
    // GSI-16 --------------------------------------------------------------------------------------
    {"gsi16 usual line, millimetres",
     convertGsi16,
     {gsi16Point("..00", "+0000000012345678", "+0000000023456789", "+0000000000123456")},
     {"1,23456.789,12345.678,123.456"},
     {}},
    {"gsi16 signs are kept: a tunnel below sea level",
     convertGsi16,
     {gsi16Point("..00", "-0000000012345678", "+0000000023456789", "-0000000000123456")},
     {"1,23456.789,-12345.678,-123.456"},
     {}},
    {"gsi16 units 0, 6 and 8 give the same point",
     convertGsi16,
     {gsi16Point("..10", "+0000000012345678", "+0000000023456789", "+0000000000123456"),
      gsi16Point("..06", "+0000000123456780", "+0000000234567890", "+0000000001234560"),
      gsi16Point("..08", "+0000001234567800", "+0000002345678900", "+0000000012345600")},
     {"1,23456.789,12345.678,123.456", "2,23456.789,12345.678,123.456", "3,23456.789,12345.678,123.456"},
     {}},
    {"gsi16 feet units give no point",
     convertGsi16,
     {gsi16Point("..01", "+0000000012345678", "+0000000023456789", "+0000000000123456"),
      gsi16Point("..07", "+0000000012345678", "+0000000023456789", "+0000000000123456"),
      gsi16Point("..00", "+0000000000001000", "+0000000000002000", "+0000000000003000")},
     {"1,2,1,3"},
     {{1, R::FeetUnits}, {2, R::FeetUnits}}},
    {"gsi16 words found by their index wherever they stand",
     convertGsi16,
     {gsi16({"110007+0000000000000007", "83..00+0000000000050000", "82..00+0000000001200500",
             "81..00+0000000002000000"}),
      "*110008+0000000000000008 81..10+0000000698460332 82..10+0000000173419641 83..10-0000000000000092"},
     {"1,1200.5,2000,50", "2,173419.641,698460.332,-0.092"},
     {}},
    {"gsi16 a height of dashes, a measurement line, one character, an empty and a blank line",
     convertGsi16,
     {"*110004+0000000000009003 81..10+0000000698434705 82..10+0000000173455362 83..10+00000000000----- ",
      gsi16({"110015+000000000000BP03", "21.322+0000000016901313", "22.322+0000000009955914"}), "*", "",
      "   ", gsi16Point("..00", "+0000000000001000", "+0000000000002000", "+0000000000000000")},
     {"1,2,1,0"},
     {{1, R::NotANumber}, {2, R::NoCoordinates}, {3, R::NoCoordinates}}},
    {"gsi16 a line without its height",
     convertGsi16,
     {gsi16({"110001+0000000000000001", "81..00+0000000000001000", "82..00+0000000000002000"})},
     {},
     {{1, R::NoCoordinates}}},

    // SDR33 raw -----------------------------------------------------------------------------------
    {"sdr33 raw: station and a horizontal sight north",
     convertSdr33Raw,
     {"00NMSDR33 V04-04.02", sdr("02TP", {"1000", "2000", "100", "1.5"}),
      sdr("09F1", {"pt2", "10", "90", "0"})},
     {"1,1010,2000,101.5"},
     {}},
    {"sdr33 raw: sights east and downwards, a second station",
     convertSdr33Raw,
     {sdr("02TP", {"1000", "2000", "100", "1.5"}), sdr("09F1", {"pt2", "10", "90", "90"}),
      sdr("09F1", {"pt3", "20", "120", "180"}), sdr("02TP", {"-50.5", "0", "-10", "0"}),
      sdr("09F1", {"pt4", "2", "0", "45"})},
     {"1,1000,2010,101.5", "2,982.679,2000,91.5", "3,-50.5,0,-8"},
     {}},
    {"sdr33 raw: observations before the station and without a distance",
     convertSdr33Raw,
     {sdr("09F1", {"pt2", "10", "90", "0"}), sdr("02KI", {"1000", "2000", "100", "1.5"}),
      sdr("09F1", {"pt3", "10", "90", "0"}), sdr("02TP", {"1000", "2000", "100", "1.5"}),
      sdr("09F1", {"pt4", "", "80.26888889", "201.27666667"}), sdr("09F1", {"pt5", "10", "90", "0"})},
     {"1,1010,2000,101.5"},
     {{1, R::NoStation}, {3, R::NoStation}, {5, R::MissingObservation}}},
    {"sdr33 raw: an angle that is a word, a station without its instrument height",
     convertSdr33Raw,
     {sdr("02TP", {"1000", "2000", "100", "1.5"}), sdr("09F1", {"pt2", "10", "ninety", "0"}),
      sdr("09F1", {"pt3", "10", "90", "--"}), sdr("02TP", {"1000", "2000", "100", ""}),
      sdr("09F1", {"pt4", "10", "90", "0"})},
     {},
     {{2, R::ObservationNotANumber},
      {3, R::ObservationNotANumber},
      {4, R::MissingStationValue},
      {5, R::NoStation}}},
    {"sdr33 raw: a station without numbers leaves no station",
     convertSdr33Raw,
     {sdr("02TP", {"N", "2000", "100", "1.5"}), sdr("09F1", {"pt2", "10", "90", "0"})},
     {},
     {{1, R::StationNotANumber}, {2, R::NoStation}}},
    {"sdr33 raw: a point beyond any number is none",
     convertSdr33Raw,
     {sdr("02TP", {"1E308", "0", "0", "0"}), sdr("09F1", {"pt2", "1E308", "90", "0"})},
     {},
     {{2, R::OutOfRange}}},

    // SDR33 coordinates ---------------------------------------------------------------------------
    {"sdr33 coordinates: 08TP only, rounded to the millimetre, ties to even",
     convertSdr33Coordinates,
     {"00NMSDR33 V04-04.02", sdr("08TP", {"5000.123456", "908.838", "19.699"}), sdr("08KI", {"1", "2", "3"}),
      sdr("08TP", {"5000.1235", "5000.1225", "-3.0005"}), sdr("08TP", {"1", "2", ""}), "08TP"},
     {"1,5000.123,908.838,19.699", "2,5000.124,5000.122,-3"},
     {{5, R::MissingCoordinate}, {6, R::MissingCoordinate}}},
    {"sdr33 coordinates: a northing that is a word",
     convertSdr33Coordinates,
     {sdr("08TP", {"N", "908.838", "19.699"})},
     {},
     {{1, R::NotANumber}}},

    // Topcon --------------------------------------------------------------------------------------
    {"topcon: x, y and z give a point",
     convertTopcon,
     {"x+00001234567y+00007654321z+00000100000"},
     {"1,1234.567,7654.321,100"},
     {}},
    {"topcon: a height of 0 is a point, signs are kept, values across lines",
     convertTopcon,
     {"x+00001234567", "y+00007654321", "z+00000000000", "x-00000001000y 00000002000z-00000012345"},
     {"1,1234.567,7654.321,0", "2,-1,2,-12.345"},
     {}},
    {"topcon: markers inside a value are not seen; a point without x and y is none",
     convertTopcon,
     {"x+000000000z1y+00000000002z+00000000003", "z+00000100000", "x+00000000001"},
     {"1,0,0.002,0.003"},
     {{2, R::IncompletePoint}, {3, R::IncompletePoint}}},
    {"topcon: a value that is no number drops its point",
     convertTopcon,
     {"x+00000001000y+-----------z+00000000003", "x+00000000001y+00000000002z+00000000003"},
     {"1,0.001,0.002,0.003"},
     {{1, R::NotANumber}}},
    {"topcon: a value of blanks is a missing coordinate",
     convertTopcon,
     {"x+00000001000y            z+00000000003"},
     {},
     {{1, R::MissingCoordinate}}},

    // Pentax CSV ----------------------------------------------------------------------------------
    {"pentax: Y, X, Z, the header line and short lines",
     convertPentaxCsv,
     {"Pt,E,N,Z,Code", "P1,500.25,3000.5,12.3", "P2,1,2,3,code", "P3,1,2", "", "P4,-1.5,2.25,-5.5,,x"},
     {"1,3000.5,500.25,12.3", "2,2,1,3", "3,2.25,-1.5,-5.5"},
     {{1, R::NotANumber}, {4, R::NoCoordinates}}},
    {"pentax: an empty easting is a missing coordinate",
     convertPentaxCsv,
     {"P1,,3000.5,12.3", "P2, ,3000.5,12.3"},
     {},
     {{1, R::MissingCoordinate}, {2, R::MissingCoordinate}}},

    // Sanding text --------------------------------------------------------------------------------
    {"sanding: GSI-8 words, signs and units",
     convertSanding,
     {"110001+00000001 81..00+00012345 82..00+00023456 83..00+00000123", "410001+00000001",
      "110002+00000002  81..06+00123450 82..00+00023456 83..00-00000123 ",
      "110003+00000003 84..00+00012345 85..00+00023456 86..00+00000123"},
     {"1,23.456,12.345,0.123", "2,23.456,12.345,-0.123"},
     {{2, R::NoCoordinates}, {4, R::NoCoordinates}}},
    {"sanding: a height of dashes and feet",
     convertSanding,
     {"110001+00000001 81..00+00012345 82..00+00023456 83..00+----0123",
      "110001+00000001 81..01+00012345 82..01+00023456 83..01+00000123"},
     {},
     {{1, R::NotANumber}, {2, R::FeetUnits}}},
    {"sanding: a line of zeros places no point at the origin",
     convertSanding,
     {"110001+00000001 81..00+00000000 82..00+00000000 83..00+00000000",
      "110002+00000002 81..00+00000000 82..00-00000000"},
     {},
     {{1, R::AllZero}, {2, R::AllZero}}},
    {"sanding: a line with some of the coordinate words gives its point, the others 0",
     convertSanding,
     {"110001+00000001 81..00+00012345 82..00+00023456", "110002+00000002 83..00-00000123",
      "110003+00000003 82..00+00000000 83..00+00001000"},
     {"1,23.456,12.345,0", "2,0,0,-0.123", "3,0,0,1"},
     {}},
    {"sanding: the unit digit as in GSI, a word without its digits",
     convertSanding,
     {"110001+00000001 81..08+12345000 82..06+00234560 83..00+00000123",
      "110002+00000002 81..00+00012345 82..00+ 83..00+00000123"},
     {"1,23.456,123.45,0.123"},
     {{2, R::MissingCoordinate}}},
};

// Tests are named case0, case1 and so on, by index in kCases, because the descriptions hold blanks
// and punctuation that test names cannot carry.
INSTANTIATE_TEST_SUITE_P(Table, Converters, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ConverterCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// GSI-16 data under the Sanding layout: its words of 16 data digits read as 8 would give points from
// the leading digits (millimetres at best). The data is refused as a whole, naming the layout it is.
TEST(Converters, SandingRefusesGsi16Data) {
    // Each word holds 16 data digits, twice the 8 that Sanding words hold.
    const QString gsi = gsi16Point("..00", "+0000000012345678", "+0000000023456789", "+0000000000123456");
    // The same GSI-16 words, but without the leading star, so the star alone does not mark the
    // data.
    const QString withoutStar =
        "110001+0000000000000001 81..00+0000000012345678 82..00+0000000023456789 83..00+0000000000123456";
    // Sanding words carry 8 data digits after the sign.
    const QString sanding = "110001+00000001 81..00+00012345 82..00+00023456 83..00+00000123";
    // Two GSI-16 lines, one GSI-16 line without its star, and a valid Sanding line followed by a
    // GSI-16 line: each input is refused whole, even the mixed one.
    for (const QString& data :
         {gsi + "\r\n" + gsi + "\r\n", withoutStar + "\r\n", sanding + "\r\n" + gsi + "\r\n"}) {
        // The refused case is told apart from skipped lines: no points, an empty skipped list and
        // a refusal text instead.
        const InstrumentConversion result = convertSanding(data);
        EXPECT_TRUE(result.points.empty()) << data.toStdString();
        EXPECT_TRUE(result.skipped.empty());
        // The refusal names the data both by its format and by the label of its own layout, so the
        // user can pick that layout.
        EXPECT_TRUE(result.refusal.contains("GSI-16")) << result.refusal.toStdString();
        EXPECT_TRUE(result.refusal.contains("徕卡(GSI 16位)")) << result.refusal.toStdString();
    }
    // The same data under its own layout gives its points; Sanding data is no GSI-16 data.
    EXPECT_EQ(convertGsi16(gsi).text(), QString("1,23456.789,12345.678,123.456\r\n"));
    // Sanding data alone leaves the refusal empty, so the check does not catch every 8-digit line.
    EXPECT_TRUE(convertSanding(sanding).refusal.isEmpty());
}

TEST(Converters, EveryConversionNumbersFromOne) {
    const QString gsi = gsi16Point("..00", "+0000000000001000", "+0000000000002000", "+0000000000003000");
    // The empty line between the two points takes no number, so the second point is 2, not 3.
    EXPECT_EQ(convertGsi16(gsi + "\r\n\r\n" + gsi + "\r\n").text(), QString("1,2,1,3\r\n2,2,1,3\r\n"));
    // Pentax lines give their second value first: "A,7,8,9" gives "1,8,7,9", and the name "A" is
    // replaced by the count.
    EXPECT_EQ(convertPentaxCsv(QString("A,7,8,9\r\n")).text(), QString("1,8,7,9\r\n"));
    // A converted buffer converted again reads its own point lines as data.
    EXPECT_EQ(convertPentaxCsv(QString("1,8,7,9\r\n")).text(), QString("1,7,8,9\r\n"));
    // Empty input gives no points, not a failure.
    EXPECT_TRUE(convertGsi16(QString()).points.empty());
}

TEST(Converters, OneMessageListsTheLinesPassedOver) {
    const InstrumentConversion result = convertPentaxCsv(QString("Pt,E,N,Z\r\nP1,1,2,3\r\nP2,1\r\n"));
    EXPECT_EQ(
        skippedLinesMessage(result),
        QString("转换得到 1 个测点,另有 2 行没有转换为测点:\n第 1 行: 坐标不是数字\n第 3 行: 没有坐标数据"));
    // With nothing skipped the message is empty, so there is nothing to show.
    EXPECT_TRUE(skippedLinesMessage(convertPentaxCsv(QString("P1,1,2,3"))).isEmpty());

    // An observation without its distance says so; it is no coordinate that is wrong.
    const QString raw = sdr("02TP", {"1000", "2000", "100", "1.5"}) + "\r\n" +
                        sdr("09F1", {"pt2", "", "90", "0"}) + "\r\n" + sdr("09F1", {"pt3", "10", "x", "0"});
    EXPECT_EQ(skippedLinesMessage(convertSdr33Raw(raw)),
              QString("转换得到 0 个测点,另有 2 行没有转换为测点:\n第 2 行: 缺少距离或角度\n第 3 行: "
                      "距离或角度不是数字"));

    QString many;
    // Twelve lines of "x", each skipped, for more skipped lines than the message lists.
    for (int i = 0; i < 12; ++i)
        many += "x\r\n";
    const QString message = skippedLinesMessage(convertPentaxCsv(many));
    EXPECT_TRUE(message.contains("第 10 行")) << message.toStdString();
    EXPECT_FALSE(message.contains("第 11 行"));
    EXPECT_TRUE(message.endsWith("……"));
}

} // namespace
} // namespace ostrel
