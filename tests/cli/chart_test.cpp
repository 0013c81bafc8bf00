// The year chart: well-formed SVG that a real XML parser reads, with honest polar bands, and
// the same picture as PNG.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace {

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
    EXPECT_NE(svg.Out.find(">Each column holds 4156 to 4157 dates, one in 86 of them drawn: a "
                           "light is shown where any of them has it; noon is their mean.</text>"),
              std::string::npos);
    const auto png = RunDaylit(With(all, {"--format", "png"}));
    ASSERT_EQ(png.ExitStatus, 0) << png.Err;
    EXPECT_EQ(png.Out.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// A pixel column that holds more than one date says so under the plot; one of a single date
// needs no such line.
TEST(DaylitChart, SaysHowManyDatesEachColumnHolds) {
    const struct {
        std::string days;
        std::string caption;
    } cases[] = {
        {"738", ""},
        {"739", "Each column holds 1 to 2 dates"},
        {"1476", "Each column holds 2 dates"},
        {"3000", "Each column holds 4 to 5 dates"},
    };
    for (const auto& c : cases) {
        const auto run = RunDaylit({"--lat", "60", "--lon", "25", "--zone", "+02:00", "--from",
                                    "2000-01-01", "--days", c.days, "--format", "svg"});
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        std::string caption;
        const auto svg = ParsedSvg(run.Out);
        for (const std::string text : svg["texts"]) {
            if (text.rfind("Each column", 0) == 0) {
                caption = text;
            }
        }
        EXPECT_EQ(caption, c.caption.empty() ? ""
                                             : c.caption + ": a light is shown where any of them "
                                                           "has it; noon is their mean.")
            << c.days;
    }
}

// A date the clocks skip is an empty column, neither light nor night, and noon's line breaks
// there.
TEST(DaylitChart, LeavesADateTheClocksSkipEmpty) {
    const auto run = RunDaylit({"--lat", "-13.8", "--lon", "-171.75", "--tz", "Pacific/Apia",
                                "--from", "2011-12-20", "--days", "20", "--format", "svg"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto svg = ParsedSvg(run.Out);
    const int skipped = 10; // 2011-12-30
    EXPECT_EQ(Covered(BandRects(svg["paths"][""]), skipped), (Pieces{{0, 1440}}));
    for (const char* band : {"a", "n", "c", "d"}) {
        const auto rects = BandRects(svg["paths"][band]);
        EXPECT_EQ(Covered(rects, skipped), Pieces{}) << band;
        EXPECT_EQ(Covered(rects, skipped - 1).size(), 1u) << band;
        EXPECT_EQ(Covered(rects, skipped + 1).size(), 1u) << band;
    }
    const std::size_t noonAt = run.Out.find("\" stroke=\"#e0662b\" stroke-width=\"1.5\"");
    ASSERT_NE(noonAt, std::string::npos);
    const std::size_t noonFrom = run.Out.rfind("<path d=\"", noonAt);
    const std::string noon = run.Out.substr(noonFrom, noonAt - noonFrom);
    EXPECT_EQ(std::count(noon.begin(), noon.end(), 'M'), 2) << noon;
}

// Each column follows the Sun through its date, whatever crosses midnight: the light the date
// begins in, then every change in time order, a second event of a kind included.
TEST(DaylitChart, DrawsEachDateFromTheSunsStateThroughIt) {
    const struct {
        const char* Name;
        std::vector<std::string> Place;
        const char* Date;
        const char* Band;
        Pieces Expected;
    } rows[] = {
        // Sunset at 00:10, sunrise 01:51, sunset again at 23:44: 22 hours of day.
        {"Longyearbyen",
         {"--lat", "78.22", "--lon", "15.65", "--tz", "Europe/Oslo"},
         "2024-08-25",
         "d",
         {{0, 10}, {111, 1424}}},
        // Two astronomical dusks: 00:04 and 23:58.
        {"London",
         {"--lat", "51.5", "--lon", "-0.1", "--tz", "Europe/London"},
         "2024-07-27",
         "a",
         {{0, 4}, {131, 1438}}},
        // The nautical dusk of the day before at 00:07, this date's own at 23:50.
        {"Helsinki",
         {"--lat", "60.2", "--lon", "24.9", "--zone", "+02:00"},
         "2024-08-02",
         "n",
         {{0, 7}, {47, 1430}}},
    };
    for (const auto& row : rows) {
        const auto run =
            RunDaylit(With(row.Place, {"--from", row.Date, "--to", row.Date, "--format", "svg"}));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const auto svg = ParsedSvg(run.Out);
        EXPECT_EQ(Covered(BandRects(svg["paths"][row.Band]), 0), row.Expected) << row.Name;
    }
}

// With --moon a veil shows the hours the Moon is up and marks the dates of new and full moon;
// without it the chart has neither.
TEST(DaylitChart, ShowsTheMoonOnlyWhenAskedFor) {
    const std::vector<std::string> london = {"--lat", "51.5",          "--lon",    "-0.1",
                                             "--tz",  "Europe/London", "--from",   "2024-01-01",
                                             "--to",  "2024-01-31",    "--format", "svg"};
    const auto withMoon = RunDaylit(With(london, {"--moon"}));
    ASSERT_EQ(withMoon.ExitStatus, 0) << withMoon.Err;
    const auto moon = ParsedSvg(withMoon.Out);
    // 2024-01-20: moonset 03:27:13, moonrise 11:38:04.
    EXPECT_EQ(Covered(BandRects(moon["paths"]["m"]), 19), (Pieces{{0, 207}, {698, 1440}}));
    EXPECT_EQ(moon["marks"], (nlohmann::json{"new moon 2024-01-11", "full moon 2024-01-25"}));
    const auto& texts = moon["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "moon up"), texts.end());

    const auto without = RunDaylit(london);
    ASSERT_EQ(without.ExitStatus, 0) << without.Err;
    const auto plain = ParsedSvg(without.Out);
    EXPECT_FALSE(plain["paths"].contains("m"));
    EXPECT_TRUE(plain["marks"].empty());
    // The Sun's bands are the same with the Moon or without it.
    for (const char* band : {"a", "n", "c", "d"}) {
        EXPECT_EQ(moon["paths"][band], plain["paths"][band]) << band;
    }
}
