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
    const auto rows = EclipsesJson(With({"--lunar"}, Years2025To2026));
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
    const auto rows =
        EclipsesJson(With(Helsinki, {"--lunar", "--from", "2025-01-01", "--days", "365"}));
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
    const auto lunarHelsinki = With({"--lunar"}, With(Helsinki, Years2025To2026));
    const auto json = EclipsesJson(lunarHelsinki);
    const auto csv = RunDaylit(With({"eclipses", "--format", "csv"}, lunarHelsinki));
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
    const auto text = RunDaylit(With({"eclipses"}, lunarHelsinki));
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    for (const auto& row : json) {
        EXPECT_NE(text.Out.find(row["peak"].get<std::string>()), std::string::npos);
    }
    const auto ics = RunDaylit(With({"eclipses", "--format", "ics"}, lunarHelsinki));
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

// Over the whole Earth, the solar eclipses of 2024 to 2026, each within 30 seconds and 0.2 degree
// of Astronomy Engine's greatest eclipse and its point
// (tests/eclipse/solar-eclipses-global.csv; a partial one has no point).
TEST(DaylitEclipses, ListsTheSolarEclipsesOverTheEarth) {
    const auto rows = EclipsesJson({"--solar", "--from", "2024-01-01", "--to", "2026-12-31"});
    struct TExpected {
        const char* Kind;
        const char* Greatest;
        double Latitude;
        double Longitude;
    };
    const TExpected expected[] = {
        {"solar_total", "2024-04-08T18:17:19+00:00", 25.2931, -104.1401},
        {"solar_annular", "2024-10-02T18:44:56+00:00", -21.9614, -114.4901},
        {"solar_partial", "2025-03-29T10:47:26+00:00", 0.0, 0.0},
        {"solar_partial", "2025-09-21T19:41:49+00:00", 0.0, 0.0},
        {"solar_annular", "2026-02-17T12:11:54+00:00", -64.7180, 86.7108},
        {"solar_total", "2026-08-12T17:45:47+00:00", 65.2155, -25.2495},
    };
    ASSERT_EQ(rows.size(), std::size(expected)) << rows.dump(1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].Greatest);
        EXPECT_EQ(rows[i]["kind"], expected[i].Kind);
        EXPECT_NEAR(static_cast<double>(InstantOf(rows[i]["peak"])),
                    static_cast<double>(InstantOf(expected[i].Greatest)), 30.0);
        EXPECT_FALSE(rows[i].contains("obscuration"));
        const bool central = rows[i]["kind"] != "solar_partial";
        ASSERT_EQ(rows[i].contains("latitude"), central);
        if (central) {
            EXPECT_NEAR(rows[i]["latitude"].get<double>(), expected[i].Latitude, 0.2);
            EXPECT_NEAR(rows[i]["longitude"].get<double>(), expected[i].Longitude, 0.2);
            EXPECT_GT(rows[i]["magnitude"].get<double>(), 0.9);
        } else {
            EXPECT_LT(rows[i]["magnitude"].get<double>(), 1.0);
        }
    }
}

// By default both kinds, in the order of their greatest instants.
TEST(DaylitEclipses, ListsBothKindsInTimeOrder) {
    const auto rows = EclipsesJson({"--from", "2024-01-01", "--to", "2024-12-31"});
    std::vector<std::string> kinds;
    for (const auto& row : rows) {
        kinds.push_back(row["kind"]);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"lunar_penumbral", "solar_total", "lunar_partial",
                                               "solar_annular"}));
    const auto csv =
        RunDaylit({"eclipses", "--from", "2024-01-01", "--to", "2024-12-31", "--format", "csv"});
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    const auto lines = Lines(csv.Out);
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[2].rfind("solar_total,2024-04-08T18:17:", 0), 0U) << lines[2];
    EXPECT_NE(lines[2].find(",25.2"), std::string::npos) << lines[2];
}

// Seen from Helsinki (within a minute and 0.1 degree of Astronomy Engine's local
// circumstances, tests/eclipse/solar-eclipses-engine.csv): three partial eclipses in 2025-2027,
// the one of August 2026 setting before its fourth contact, so that its calendar event ends at
// sunset.
TEST(DaylitEclipses, GivesTheSolarLocalCircumstancesWithAPlace) {
    const auto place = With(
        {"--solar", "--elevation", "10", "--from", "2025-01-01", "--to", "2027-12-31"}, Helsinki);
    const auto rows = EclipsesJson(place);
    ASSERT_EQ(rows.size(), 3U) << rows.dump(1);
    const auto& august = rows[1];
    EXPECT_EQ(august["kind"], "solar_partial");
    EXPECT_NEAR(august["obscuration"].get<double>(), 0.79555, 0.01);
    const auto& contacts = august["contacts"];
    ASSERT_EQ(contacts.size(), 3U);
    struct TExpectedContact {
        const char* Name;
        const char* At;
        double Altitude;
        bool BelowHorizon;
    };
    const TExpectedContact expected[] = {
        {"first_contact", "2026-08-12T17:00:42+00:00", 8.595, false},
        {"greatest_eclipse", "2026-08-12T17:52:33+00:00", 2.706, false},
        {"fourth_contact", "2026-08-12T18:42:37+00:00", -2.227, true},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(contacts[i]["name"], expected[i].Name);
        EXPECT_NEAR(static_cast<double>(InstantOf(contacts[i]["datetime"])),
                    static_cast<double>(InstantOf(expected[i].At)), 60.0);
        EXPECT_NEAR(contacts[i]["altitude"].get<double>(), expected[i].Altitude, 0.1);
        EXPECT_EQ(contacts[i]["below_horizon"].get<bool>(), expected[i].BelowHorizon);
    }
    EXPECT_FALSE(august.contains("visible_share"));
    const auto ics = RunDaylit(With({"eclipses", "--format", "ics"}, place));
    ASSERT_EQ(ics.ExitStatus, 0) << ics.Err;
    TTempFile file("solar.ics", ics.Out);
    const auto imported =
        RunProgram(DAYLIT_SYSTEM_PYTHON, {DAYLIT_TEST_TOOLS "/check_ics.py", file.Path()});
    ASSERT_EQ(imported.ExitStatus, 0) << imported.Err;
    const auto events = nlohmann::json::parse(imported.Out);
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[1]["summary"], "Partial solar eclipse");
    // The Sun's centre sets at 18:20 UTC, 22 minutes before the fourth contact.
    EXPECT_EQ(events[1]["start"].get<std::string>().substr(0, 16), "2026-08-12T17:00");
    EXPECT_EQ(events[1]["end"].get<std::string>().substr(0, 16), "2026-08-12T18:20");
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
        {"eclipses", "--seasons"},
        {"eclipses", "--step", "10"},
        {"eclipses", "--format", "svg"},
        {"eclipses", "extra"},
        {"--lat", "60", "--lon", "25", "--lunar"},
        {"phases", "--lunar"},
        {"eclipses", "--lunar", "--solar"},
        {"--lat", "60", "--lon", "25", "--solar"},
        {"wait", "sunset", "--lat", "60", "--lon", "25", "--solar"},
    };
    for (const auto& arguments : cases) {
        const auto run = RunDaylit(arguments);
        EXPECT_EQ(run.ExitStatus, 2) << arguments.back() << ": " << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("daylit: ", 0), 0U) << run.Err;
    }
}
