// The year chart: well-formed SVG that a real XML parser reads, with honest polar bands, and
// the same picture as PNG.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// What an XML parser finds in the SVG; fails the test when it rejects the document.
nlohmann::json ParsedSvg(const std::string& svg) {
    TTempFile file("chart.svg", svg);
    const auto run =
        RunProgram(DAYLIT_SYSTEM_PYTHON, {DAYLIT_TEST_TOOLS "/check_svg.py", file.Path()});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    return run.ExitStatus == 0 ? nlohmann::json::parse(run.Out) : nlohmann::json::object();
}

struct TBandRect {
    int Column, Columns, From, To;
};

// The rectangles of one band ("M<column> <from>V<to>h<columns>V<from>z"): columns are days
// from the first date, rows minutes of the day.
std::vector<TBandRect> BandRects(const std::string& path) {
    std::vector<TBandRect> rects;
    std::istringstream in(path);
    TBandRect r{};
    int back = 0;
    char m = 0, v = 0, h = 0, v2 = 0, z = 0;
    while (in >> m >> r.Column >> r.From >> v >> r.To >> h >> r.Columns >> v2 >> back >> z) {
        EXPECT_TRUE(m == 'M' && v == 'V' && h == 'h' && v2 == 'V' && z == 'z' && back == r.From)
            << path.substr(0, 80);
        rects.push_back(r);
    }
    EXPECT_TRUE(in.eof()) << path.substr(0, 80);
    return rects;
}

// The minutes of the day that a band covers in one column.
std::vector<std::pair<int, int>> Covered(const std::vector<TBandRect>& rects, int column) {
    std::vector<std::pair<int, int>> pieces;
    for (const auto& r : rects) {
        if (r.Column <= column && column < r.Column + r.Columns) {
            pieces.emplace_back(r.From, r.To);
        }
    }
    return pieces;
}

using Pieces = std::vector<std::pair<int, int>>;

const std::vector<std::string> SvalbardYear = {"--lat",  "78.2",      "--lon",  "15.6",
                                               "--zone", "+01:00",    "--from", "2024-01-01",
                                               "--to",   "2024-12-31"};

} // namespace

TEST(DaylitChart, DrawsAWellFormedSmallYearChartWithTitleAndAxes) {
    const auto run = RunDaylit({"--lat", "60.2", "--lon", "24.9", "--zone", "+02:00", "--from",
                                "2024-01-01", "--to", "2024-12-31", "--format", "svg"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_LT(run.Out.size(), 64u * 1024u);
    const auto svg = ParsedSvg(run.Out);
    EXPECT_EQ(svg["width"], "820");
    EXPECT_EQ(svg["height"], "520");
    const auto& texts = svg["texts"];
    EXPECT_EQ(texts[0], "Daylight: 60\u00B0 12.000'N 024\u00B0 54.000'E, zone +02:00");
    EXPECT_EQ(texts[1], "2024-01-01 to 2024-12-31");
    const auto has = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has("00:00") && has("12:00") && has("24:00"));
    EXPECT_TRUE(has("Jan 2024") && has("Jul") && has("Dec"));
    EXPECT_TRUE(has("civil twilight") && has("noon"));
    for (const char* band : {"a", "n", "c", "d"}) {
        EXPECT_FALSE(svg["paths"][band].get<std::string>().empty()) << band;
    }
    EXPECT_FALSE(svg["paths"]["#e0662b"].get<std::string>().empty()); // the noon line
}

// Inside the polar circle the bands fill whole columns or leave them empty; nothing runs to
// midnight as a spike.
TEST(DaylitChart, ShowsPolarDayAndNightAsWholeColumns) {
    const auto run = RunDaylit(With(SvalbardYear, {"--format", "svg"}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto svg = ParsedSvg(run.Out);
    const auto day = BandRects(svg["paths"]["d"]);
    const auto civil = BandRects(svg["paths"]["c"]);
    const auto nautical = BandRects(svg["paths"]["n"]);
    const int midsummer = 172; // 2024-06-21
    const int midwinter = 355; // 2024-12-21
    const int equinox = 79;    // 2024-03-20
    EXPECT_EQ(Covered(day, midsummer), (Pieces{{0, 1440}}));
    EXPECT_EQ(Covered(day, midwinter), Pieces{});
    EXPECT_EQ(Covered(civil, midwinter), Pieces{});
    ASSERT_EQ(Covered(nautical, midwinter).size(), 1u); // the Sun climbs above -12 degrees
    const auto twilight = Covered(nautical, midwinter)[0];
    EXPECT_GT(twilight.first, 8 * 60);
    EXPECT_LT(twilight.second, 16 * 60);
    ASSERT_EQ(Covered(day, equinox).size(), 1u);
    const auto daylight = Covered(day, equinox)[0];
    EXPECT_NEAR(daylight.first, 6 * 60, 45);
    EXPECT_NEAR(daylight.second, 18 * 60, 45);
}

TEST(DaylitChart, WritesThePictureAsPng) {
    const auto run = RunDaylit(With(SvalbardYear, {"--format", "png"}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    ASSERT_GT(run.Out.size(), 24u);
    EXPECT_EQ(run.Out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto bigEndian = [&](std::size_t at) {
        return (static_cast<unsigned char>(run.Out[at]) << 24) |
               (static_cast<unsigned char>(run.Out[at + 1]) << 16) |
               (static_cast<unsigned char>(run.Out[at + 2]) << 8) |
               static_cast<unsigned char>(run.Out[at + 3]);
    };
    EXPECT_EQ(run.Out.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(16), 820u);
    EXPECT_EQ(bigEndian(20), 520u);
}

TEST(DaylitChart, MarksAShortRangeByTheWeek) {
    const auto run = RunDaylit({"--lat", "-33.9", "--lon", "151", "--zone", "+10:00", "--date",
                                "2002-10-04", "--days", "14", "--format", "svg"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto svg = ParsedSvg(run.Out);
    const auto& texts = svg["texts"];
    EXPECT_EQ(texts[1], "2002-10-04 to 2002-10-17");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10-04"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10-11"), texts.end());
}

// The picture shows what its columns can: the whole calendar makes a chart no larger than a
// year's, in both formats.
TEST(DaylitChart, DrawsTheWholeCalendarIntoOnePictureOfTheSameSize) {
    const std::vector<std::string> all = {"--lat",  "60.2",   "--lon",      "24.9", "--zone",
                                          "+02:00", "--from", "1601-01-01", "--to", "9999-12-31"};
    const auto svg = RunDaylit(With(all, {"--format", "svg"}));
    ASSERT_EQ(svg.ExitStatus, 0) << svg.Err;
    EXPECT_LT(svg.Out.size(), 200'000u);
    const auto parsed = ParsedSvg(svg.Out);
    EXPECT_NE(svg.Out.find(">2000</text>"), std::string::npos);
    EXPECT_NE(svg.Out.find(">9000</text>"), std::string::npos);
    const auto png = RunDaylit(With(all, {"--format", "png"}));
    ASSERT_EQ(png.ExitStatus, 0) << png.Err;
    EXPECT_EQ(png.Out.substr(0, 8), "\x89PNG\r\n\x1a\n");
}
