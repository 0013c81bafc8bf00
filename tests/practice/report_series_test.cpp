/*
 * Checks the series of practice reports that ReportSeries makes from a count, a seed and a closing
 * report. The closing report must come last and unchanged, the same seed must repeat the series,
 * and a long series must mix points and names in the expected shares. The tests share Last as the
 * closing report, so two series differ only through count and seed.
 */
#include "ReportSeries.h"

#include <gtest/gtest.h>

#include <set>

using namespace daylit;

namespace {

const TPracticeReport Last = MapClickReport(-33.9, 151.0);

bool IsDoubleClick(const TPracticeReport& report) {
    return report.EventName.Address == TTextAddress::Text &&
           report.EventName.Text == MapDblClickEventName;
}

} // namespace

TEST(ReportSeries, EndsWithTheGivenReport) {
    for (const std::size_t count : {1u, 2u, 1000u}) {
        const auto series = ReportSeries(count, 7, Last);
        ASSERT_EQ(series.size(), count);
        EXPECT_EQ(series.back().Latitude, Last.Latitude);
        EXPECT_EQ(series.back().Longitude, Last.Longitude);
        EXPECT_EQ(series.back().GridZone.Text, "56H");
        EXPECT_TRUE(IsDoubleClick(series.back()));
    }
}

TEST(ReportSeries, TheSeedNamesTheSeries) {
    const auto first = ReportSeries(50, 7, Last);
    const auto again = ReportSeries(50, 7, Last);
    const auto other = ReportSeries(50, 8, Last);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Latitude, again[i].Latitude);
        EXPECT_EQ(first[i].EventName.Text, again[i].EventName.Text);
    }
    // The fronts are compared because the last element is the given report whatever the seed.
    EXPECT_NE(first.front().Latitude, other.front().Latitude);
}

// Points all over the world, polar caps included, and names the client must ignore among
// the double-clicks.
TEST(ReportSeries, VariesThePointsAndTheNames) {
    const auto series = ReportSeries(10000, 1, Last);
    std::size_t ignored = 0;
    std::size_t withoutZone = 0;
    std::set<TTextAddress> nameForms;
    for (const auto& report : series) {
        ASSERT_GE(report.Latitude, -90.0);
        ASSERT_LT(report.Latitude, 90.0);
        ASSERT_GE(report.Longitude, -180.0);
        ASSERT_LT(report.Longitude, 180.0);
        ignored += IsDoubleClick(report) ? 0 : 1;
        withoutZone += report.GridZone.Address == TTextAddress::NullAddress ? 1 : 0;
        nameForms.insert(report.EventName.Address);
    }
    // About a fifth of the 10000 names should be ignored: 2000, give or take 500. A null name
    // counts as ignored too, since IsDoubleClick tests the form before the text.
    EXPECT_GT(ignored, 1500u);
    EXPECT_LT(ignored, 2500u);
    EXPECT_GT(withoutZone, 0u);
    EXPECT_EQ(nameForms.size(), 3u);
}
