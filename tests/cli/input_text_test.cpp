// The texts a user types: numbers, zones and dates.
#include "DateText.h"
#include "DecimalText.h"
#include "InputText.h"
#include "SafeText.h"
#include "ZoneText.h"

#include <gtest/gtest.h>

#include <optional>

using namespace daylit;
using namespace std::chrono;

// Digits on one side of the point are enough, so ".5" and "5." parse while "." alone does not. The
// whole text must be the number: a space at either end, an exponent, a hex prefix or a comma gives
// nullopt rather than the part that could be read. Overflow gives nullopt too: a 1 followed by 400
// zeros is beyond the largest double, about 1.8e308.
TEST(ParseDecimal, TakesPlainDecimalNumbersOnly) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"-33.9", -33.9},
        {"+151", 151.0},
        {"0", 0.0},
        {"-0", -0.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"007.25", 7.25},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e2", std::nullopt},
        {"0x10", std::nullopt},
        {"12abc", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
    }
    // A number too large for a double is not a finite number.
    EXPECT_EQ(ParseDecimal("1" + std::string(400, '0')), std::nullopt);
}

// Rounding may carry into the whole part, as 359.996 becomes "360.00" at two decimals. A negative
// value that rounds to zero keeps its minus, so -0.04 gives "-0.0". With zero decimals the point
// goes as well.
TEST(FixedDecimal, RoundsToItsDigitsWithTheSignKept) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{51.5, 6, "51.500000"}, {-33.8688, 2, "-33.87"}, {0.125, 1, "0.1"},
                 {359.996, 2, "360.00"}, {-0.04, 1, "-0.0"},      {7.0, 0, "7"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FixedDecimal(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(ParseLatitudeAndLongitude, IncludeTheirLimits) {
    EXPECT_EQ(ParseLatitude("90"), 90.0);
    EXPECT_EQ(ParseLatitude("-90.0"), -90.0);
    EXPECT_EQ(ParseLatitude("90.000001"), std::nullopt);
    EXPECT_EQ(ParseLongitude("-180"), -180.0);
    EXPECT_EQ(ParseLongitude("180.1"), std::nullopt);
}

// The sign covers hours and minutes together: "-03:30" is -(3 * 60 + 30) = -210. The range is
// lopsided, from -12:00 to +14:00, and one minute past either end is refused. Both fields need two
// digits, and the sign is required even for zero.
TEST(ParseZone, TakesSignedHoursAndMinutesWithinTheWorldsZones) {
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {"+10:00", 600},         {"-03:30", -210},         {"+05:45", 345},
        {"+14:00", 840},         {"-12:00", -720},         {"-00:00", 0},
        {"+00:00", 0},           {"+14:01", std::nullopt}, {"-12:01", std::nullopt},
        {"10:00", std::nullopt}, {"+5:30", std::nullopt},  {"+05:60", std::nullopt},
        {"+0530", std::nullopt}, {"+05:3", std::nullopt},  {"", std::nullopt},
        {"Z", std::nullopt},     {"+-5:00", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto zone = ParseZone(c.text);
        EXPECT_EQ(zone ? std::optional<int>(zone->Minutes) : std::nullopt, c.minutes) << c.text;
    }
}

// A negative offset has to be split by its magnitude: 210 is 3 hours and 30 minutes, with the
// minus put in front. Zero is written with a plus, so a parsed "-00:00" comes back as "+00:00".
TEST(ZoneText, WritesSignedHoursAndMinutes) {
    EXPECT_EQ(ZoneText(TZone{600}), "+10:00");
    EXPECT_EQ(ZoneText(TZone{-210}), "-03:30");
    EXPECT_EQ(ZoneText(TZone{0}), "+00:00");
    EXPECT_EQ(ZoneText(TZone{345}), "+05:45");
}

// The comparison is exact, with no tolerance, so a result that differs in the last bit fails. 345
// minutes are 5.75 hours, which a double holds exactly, so the expected value is rounded only
// once, in the division.
TEST(ZoneOffsetDays, GivesTheSameDoubleAsHoursOverTwentyFour) {
    EXPECT_EQ(ZoneOffsetDays(TZone{600}), 10.0 / 24.0);
    EXPECT_EQ(ZoneOffsetDays(TZone{-180}), -3.0 / 24.0);
    EXPECT_EQ(ZoneOffsetDays(TZone{345}), 5.75 / 24.0);
}

// 2000 is a leap year and 1900 is not, since a century must divide by 400. "+002-10-04" has the
// length and dashes of a date, so checking the shape alone would not refuse it.
TEST(ParseDate, TakesRealDatesFrom1601To9999) {
    const struct {
        const char* text;
        std::optional<year_month_day> date;
    } cases[] = {
        {"2002-10-04", 2002y / October / 4}, {"2000-02-29", 2000y / February / 29},
        {"1601-01-01", 1601y / January / 1}, {"9999-12-31", 9999y / December / 31},
        {"2002-02-29", std::nullopt},        {"1900-02-29", std::nullopt},
        {"2002-02-30", std::nullopt},        {"2002-13-01", std::nullopt},
        {"2002-00-10", std::nullopt},        {"2002-10-00", std::nullopt},
        {"1600-12-31", std::nullopt},        {"10000-01-01", std::nullopt},
        {"2002-1-04", std::nullopt},         {"2002/10/04", std::nullopt},
        {"yesterday", std::nullopt},         {"", std::nullopt},
        {"+002-10-04", std::nullopt},        {"2002-10-04T00", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDate(c.text), c.date) << c.text;
    }
    EXPECT_EQ(DateText(1601y / January / 1), "1601-01-01");
}

// A tab becomes "?" here, while SafeText with its defaults turns it into a space. Long input is
// cut to 60 characters, and the dots stand inside the closing quote.
TEST(QuotedInput, KeepsTheMessageOnOneLine) {
    EXPECT_EQ(QuotedInput("12abc"), "\"12abc\"");
    EXPECT_EQ(QuotedInput("a\nb\tc"), "\"a?b?c\"");
    EXPECT_EQ(QuotedInput(std::string(100, 'x')), "\"" + std::string(60, 'x') + "...\"");
}

// A well-formed but forbidden character gives one "?" whatever its length, so the two bytes of
// U+009B give one. Malformed bytes give one each: the encoded surrogate gives three. Literals are
// split after some escapes because a hex escape swallows every hex digit that follows it.
TEST(SafeText, KeepsPrintableUtf8AndReplacesWhatATerminalWouldActOn) {
    const struct {
        std::string text;
        std::string safe;
    } cases[] = {
        {"Zürich, 東京 ✓", "Zürich, 東京 ✓"},
        {"a\tb", "a b"},
        {"\x1b]0;title\x07\x1b[2J", "?]0;title??[2J"},
        {"del\x7f", "del?"},
        {"c1 \xc2\x9b"
         "31m \xc2\x85",
         "c1 ?31m ?"}, // C1 controls as UTF-8
        {"last c1 \xc2\x9f"
         "end \xc2\xa0",
         "last c1 ?end \xc2\xa0"}, // U+009F, the last C1 control; U+00A0 is text
        {"raw \x9b"
         "31m",
         "raw ?31m"}, // a lone C1 byte
        {"bidi \xe2\x80\xae"
         "cba",
         "bidi ?cba"},                                           // right-to-left override
        {"cut \xe6\x9d", "cut ??"},                              // a character cut short
        {"over \xc0\xaf long \xed\xa0\x80", "over ?? long ???"}, // overlong form, surrogate
        {"not xml \xef\xbf\xbe\xef\xbf\xbf", "not xml ??"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(daylit::SafeText(c.text), c.safe) << c.text;
    }
    // A cut never splits a character.
    EXPECT_EQ(daylit::SafeText("ab\u00e9", ' ', 3), "ab");
}

// The limit counts characters, not bytes, and includes the ellipsis: "Oslo" at 3 keeps two
// letters. At 1 only the ellipsis remains, and at 0 there is no room even for that.
TEST(ShortenedText, CutsOnACharacterBoundaryAndEndsWithAnEllipsis) {
    const struct {
        std::string_view text;
        std::size_t characters;
        std::string_view shortened;
    } cases[] = {
        {"Oslo", 4, "Oslo"},
        {"Oslo", 3, "Os\u2026"},
        {"\u00C5lesund", 3, "\u00C5l\u2026"},
        {"\u6771\u4eac\u90fd\u5e81", 2, "\u6771\u2026"},
        {"\U0001F30D\U0001F30D", 1, "\u2026"},
        {"", 0, ""},
        {"Oslo", 0, ""},
    };
    for (const auto& c : cases) {
        const std::string shortened = daylit::ShortenedText(c.text, c.characters);
        EXPECT_EQ(shortened, c.shortened) << c.text;
        EXPECT_LE(daylit::CharacterCount(shortened), c.characters) << c.text;
    }
}
