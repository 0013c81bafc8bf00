// daylit eclipses: the lunar eclipses of a range in every format, with and without a place, and
// the input it refuses.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

nlohmann::json EclipsesJson(const std::vector<std::string>& arguments) {
    const auto run = RunDaylit(With({"eclipses", "--format", "json"}, arguments));
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    return run.ExitStatus == 0 ? nlohmann::json::parse(run.Out) : nlohmann::json::array();
}

const std::vector<std::string> Years2025To2026 = {"--from", "2025-01-01", "--to", "2026-12-31"};
const std::vector<std::string> Helsinki = {"--lat", "60.17", "--lon",
                                           "24.94", "--tz",  "Europe/Helsinki"};

} // namespace

// The four lunar eclipses of 2025 and 2026, by default on UTC's clock, each within 30 seconds
// and 0.005 of Astronomy Engine's greatest eclipse and umbral magnitude
// (tests/eclipse/lunar-eclipses.csv).
TEST(DaylitEclipses, ListsTheLunarEclipsesOfTheDates) {
    const auto rows = EclipsesJson(Years2025To2026);
    struct TExpected {
        const char* Kind;
        const char* Greatest;
        double Magnitude;
    };
    const TExpected expected[] = {
        {"lunar_total", "2025-03-14T06:58:42+00:00", 1.1839},
        {"lunar_total", "2025-09-07T18:11:42+00:00", 1.3676},
        {"lunar_total", "2026-03-03T11:33:40+00:00", 1.1559},
        {"lunar_partial", "2026-08-28T04:12:49+00:00", 0.9349},
    };
    ASSERT_EQ(rows.size(), std::size(expected)) << rows.dump(1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].Greatest);
        EXPECT_EQ(rows[i]["kind"], expected[i].Kind);
        EXPECT_NEAR(static_cast<double>(InstantOf(rows[i]["peak"])),
                    static_cast<double>(InstantOf(expected[i].Greatest)), 30.0);
        EXPECT_NEAR(rows[i]["magnitude"].get<double>(), expected[i].Magnitude, 0.005);
        EXPECT_FALSE(rows[i].contains("obscuration"));
        // Without a place, the contacts' instants only.
        for (const auto& contact : rows[i]["contacts"]) {
            EXPECT_FALSE(contact.contains("altitude"));
        }
    }
}

// Seen from Helsinki: the Moon at each contact on the local clock, and each phase's share up.
// March's eclipse sets there in its penumbral phase; September's rises in its partial phase,
// before totality.
TEST(DaylitEclipses, GivesTheLocalCircumstancesWithAPlace) {
    const auto rows = EclipsesJson(With(Helsinki, {"--from", "2025-01-01", "--days", "365"}));
    ASSERT_EQ(rows.size(), 2U);
    const auto& march = rows[0];
    EXPECT_EQ(march["peak"].get<std::string>().substr(19), "+02:00");
    EXPECT_GT(march["visible_share"]["penumbral"].get<double>(), 0.0);
    EXPECT_EQ(march["visible_share"]["total"].get<double>(), 0.0);
    const auto& september = rows[1];
    EXPECT_EQ(september["peak"].get<std::string>().substr(19), "+03:00");
    EXPECT_EQ(september["visible_share"]["total"].get<double>(), 1.0);
    const auto& contacts = september["contacts"];
    ASSERT_EQ(contacts.size(), 7U);
    std::vector<std::string> names;
    for (const auto& contact : contacts) {
        names.push_back(contact["name"]);
        EXPECT_EQ(contact["visible"].get<bool>(), contact["altitude"].get<double>() > -1.0);
        EXPECT_GE(contact["azimuth"].get<double>(), 0.0);
        EXPECT_LT(contact["azimuth"].get<double>(), 360.0);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"penumbral_begins", "partial_begins", "total_begins",
                                               "greatest", "total_ends", "partial_ends",
                                               "penumbral_ends"}));
    EXPECT_FALSE(contacts[0]["visible"].get<bool>());
    EXPECT_TRUE(contacts[2]["visible"].get<bool>());
}

// Text, CSV and ICS carry the same eclipses as JSON.
TEST(DaylitEclipses, WritesEveryFormat) {
    const auto json = EclipsesJson(With(Helsinki, Years2025To2026));
    const auto csv =
        RunDaylit(With({"eclipses", "--format", "csv"}, With(Helsinki, Years2025To2026)));
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    const auto lines = Lines(csv.Out);
    ASSERT_EQ(lines.size(), json.size() + 1);
    EXPECT_EQ(lines[0].rfind("kind,peak,magnitude,penumbral_magnitude,obscuration,", 0), 0U);
    for (std::size_t i = 0; i < json.size(); ++i) {
        EXPECT_EQ(lines[i + 1].rfind(json[i]["kind"].get<std::string>() + "," +
                                         json[i]["peak"].get<std::string>() + ",",
                                     0),
                  0U)
            << lines[i + 1];
    }
    const auto text = RunDaylit(With({"eclipses"}, With(Helsinki, Years2025To2026)));
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    for (const auto& row : json) {
        EXPECT_NE(text.Out.find(row["peak"].get<std::string>()), std::string::npos);
    }
    const auto ics =
        RunDaylit(With({"eclipses", "--format", "ics"}, With(Helsinki, Years2025To2026)));
    ASSERT_EQ(ics.ExitStatus, 0) << ics.Err;
    // Read back by a calendar parser: one event per eclipse with any of it seen, from the first
    // contact or the moonrise it is seen from.
    TTempFile file("eclipses.ics", ics.Out);
    const auto imported =
        RunProgram(DAYLIT_SYSTEM_PYTHON, {DAYLIT_TEST_TOOLS "/check_ics.py", file.Path()});
    ASSERT_EQ(imported.ExitStatus, 0) << imported.Err;
    const auto events = nlohmann::json::parse(imported.Out);
    std::size_t seen = 0;
    for (const auto& row : json) {
        seen += row["visible_share"]["penumbral"].get<double>() > 0.0 ? 1 : 0;
    }
    ASSERT_EQ(events.size(), seen);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["summary"], "Total lunar eclipse");
    EXPECT_EQ(events[0]["start"], "2025-03-14T03:56:59Z"); // the first contact, the Moon up
}

// Without any eclipse to put in it, no calendar is written.
TEST(DaylitEclipses, WritesNoEmptyCalendar) {
    const auto run = RunDaylit({"eclipses", "--date", "2025-05-01", "--format", "ics"});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("no eclipse"), std::string::npos) << run.Err;
}

TEST(DaylitEclipses, RefusesBadInputWithStatus2) {
    const std::vector<std::string> cases[] = {
        {"eclipses", "--from", "2025-01-01", "--to", "2024-01-01"},
        {"eclipses", "--from", "1601-01-01", "--to", "2700-01-01"},
        {"eclipses", "--lat", "60"},
        {"eclipses", "--elevation", "100"},
        {"eclipses", "--tz", "auto"},
        {"eclipses", "--moon"},
        {"eclipses", "--step", "10"},
        {"eclipses", "--format", "svg"},
        {"eclipses", "extra"},
        {"--lat", "60", "--lon", "25", "--lunar"},
        {"phases", "--lunar"},
    };
    for (const auto& arguments : cases) {
        const auto run = RunDaylit(arguments);
        EXPECT_EQ(run.ExitStatus, 2) << arguments.back() << ": " << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("daylit: ", 0), 0U) << run.Err;
    }
}
