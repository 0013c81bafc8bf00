// Lists of places: CSV fields, and the rows the reader makes of them.
#include "CsvText.h"
#include "PlacesFile.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace daylit;

// An empty field is still a field: "a,,b," gives four and an empty line gives one. Blanks around a
// field are dropped, but those inside its quotes stay. nullopt marks a malformed line: a quote
// left open, text after a closing quote, or a quote within a plain field.
TEST(SplitCsvLine, SplitsQuotedAndPlainFields) {
    using Fields = std::vector<std::string>;
    const struct {
        const char* line;
        std::optional<Fields> fields;
    } cases[] = {
        {"Sydney,-33.9,151", Fields{"Sydney", "-33.9", "151"}},
        {" Sydney , -33.9 ,151 ", Fields{"Sydney", "-33.9", "151"}},
        {"\"Hobart, Tasmania\",-42.9,147.3", Fields{"Hobart, Tasmania", "-42.9", "147.3"}},
        {"\"The \"\"Rock\"\"\",1,2", Fields{"The \"Rock\"", "1", "2"}},
        {" \" padded \" ,1", Fields{" padded ", "1"}},
        {"a,,b,", Fields{"a", "", "b", ""}},
        {"", Fields{""}},
        {"\"open,1,2", std::nullopt},
        {"\"closed\"x,1", std::nullopt},
        {"in\"side,1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCsvLine(c.line), c.fields) << c.line;
    }
}

// Blanks or tabs at either end need quotes because SplitCsvLine trims plain fields and would lose
// them; commas, quotes, CR and LF need them too.
TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Sydney", "Sydney"},
        {"", ""},
        {"33\u00B0 54.000'S", "33\u00B0 54.000'S"},
        {"Port Jackson", "Port Jackson"}, // a blank inside stays bare
        {"Hobart, Tasmania", "\"Hobart, Tasmania\""},
        {"The \"Rock\"", "\"The \"\"Rock\"\"\""},
        {" x", "\" x\""},
        {"x ", "\"x \""},
        {"x\t", "\"x\t\""},
        {"a\rb", "\"a\rb\""},
        {"a\nb", "\"a\nb\""},
        {"a\r\nb", "\"a\r\nb\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
    }
    // The two functions must undo each other: the text is written as "a ""b"", c" and read back as
    // one field, its comma not splitting it.
    EXPECT_EQ(SplitCsvLine(CsvField("a \"b\", c")), (std::vector<std::string>{"a \"b\", c"}));
}

namespace {

// The default zone of 60 minutes reads as +01:00, which no row in these lists names, so a row
// showing it must have fallen back to the zone passed in.
std::vector<TPlaceRow> ReadAll(const std::string& text, TZone zone = TZone{60}) {
    std::istringstream in(text);
    TPlacesReader reader(in, zone);
    std::vector<TPlaceRow> rows;
    TPlaceRow row;
    // Next returns true for a bad row too, with Place empty and Error set; false means the list
    // has ended.
    while (reader.Next(row)) {
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(TPlacesReader, ReadsRowsAndReportsEachBadRowWithItsLine) {
    // The byte order mark must be skipped, or the first column would not match "name".
    const auto rows = ReadAll("\xEF\xBB\xBFname,lat,lon,zone\r\n"
                              "Sydney,-33.9,151,+10:00\r\n"
                              "\r\n"
                              "London,51.5,-0.1,\r\n"
                              "Nowhere,95,0,+00:00\r\n"
                              "Short,1\r\n"
                              "\"Hobart, Tasmania\",-42.9,147.3,+10:00\r\n"
                              "Odd,1,2,+5\r\n"
                              ",1,2,\r\n"
                              "Bad,abc,2,\r\n"
                              "Far,1,181,\r\n");
    ASSERT_EQ(rows.size(), 9u);
    // ASSERT rather than EXPECT, since the lines below dereference Place and must not run when it
    // is empty.
    ASSERT_TRUE(rows[0].Place);
    EXPECT_EQ(rows[0].Line, 2);
    EXPECT_EQ(rows[0].Place->Name, "Sydney");
    EXPECT_EQ(rows[0].Place->LatitudeText, "-33.9");
    EXPECT_EQ(rows[0].Place->Latitude, -33.9);
    EXPECT_EQ(rows[0].Place->Zone.Name(), "+10:00");
    ASSERT_TRUE(rows[1].Place);
    EXPECT_EQ(rows[1].Line, 4);                      // the blank line 3 is skipped, yet counted
    EXPECT_EQ(rows[1].Place->Zone.Name(), "+01:00"); // no zone: the command's zone
    EXPECT_EQ(rows[1].Place->Longitude, -0.1);

    const struct {
        std::size_t index;
        int line;
        const char* reason;
    } errors[] = {{2, 5, "lat \"95\""},    {3, 6, "expected 4 fields"}, {5, 8, "zone \"+5\""},
                  {6, 9, "name is empty"}, {7, 10, "lat \"abc\""},      {8, 11, "lon \"181\""}};
    for (const auto& e : errors) {
        EXPECT_FALSE(rows[e.index].Place) << e.line;
        EXPECT_EQ(rows[e.index].Line, e.line);
        EXPECT_NE(rows[e.index].Error.find(e.reason), std::string::npos) << rows[e.index].Error;
    }
    // A good row after bad ones is still read, so a row's error does not end the list.
    ASSERT_TRUE(rows[4].Place);
    EXPECT_EQ(rows[4].Place->Name, "Hobart, Tasmania");
}

// Columns are found by header name in either case, and an unknown one such as "notes" is passed
// over.
TEST(TPlacesReader, TakesTheColumnsInAnyOrderWithoutAZone) {
    const auto rows = ReadAll("LON,Name,notes,LAT\n151,Sydney,harbour,-33.9\n");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0].Place);
    EXPECT_EQ(rows[0].Place->Name, "Sydney");
    EXPECT_EQ(rows[0].Place->Latitude, -33.9);
    EXPECT_EQ(rows[0].Place->Longitude, 151.0);
    EXPECT_EQ(rows[0].Place->Zone.Name(), "+01:00");
}

// The share of a list read so far, which a progress line shows: every byte up to the row given,
// header, line ends and blank lines included.
TEST(TPlacesReader, CountsTheBytesReadUpToEachRow) {
    const std::string header = "\xEF\xBB\xBFname,lat,lon\r\n";
    const std::string first = "A,1,2\r\n";
    // The blank line's two bytes are counted with the row after it, and the last row has no line
    // end to count. The totals run 0, 24 (17 + 7), then 31.
    const std::string rest = "\r\nB,3,4";
    std::istringstream in(header + first + rest);
    TPlacesReader reader(in, TZone{60});
    TPlaceRow row;
    EXPECT_EQ(reader.BytesRead(), 0u);
    ASSERT_TRUE(reader.Next(row));
    EXPECT_EQ(reader.BytesRead(), header.size() + first.size());
    ASSERT_TRUE(reader.Next(row));
    EXPECT_EQ(reader.BytesRead(), header.size() + first.size() + rest.size());
    EXPECT_FALSE(reader.Next(row));
    EXPECT_EQ(reader.BytesRead(), header.size() + first.size() + rest.size());
}

TEST(TPlacesReader, AHeaderWithoutTheNeededColumnsEndsTheList) {
    for (const char* text :
         {"name,lat\nA,1\n", "place,lat,lon\nA,1,2\n", "name,lat,lat,lon\n", "\"name,lat,lon\n"}) {
        const auto rows = ReadAll(text);
        ASSERT_EQ(rows.size(), 1u) << text;
        EXPECT_EQ(rows[0].Line, 1);
        EXPECT_FALSE(rows[0].Place);
        EXPECT_NE(rows[0].Error.find("header"), std::string::npos) << rows[0].Error;
    }
    // An empty list is reported on the line where its header should have been.
    const struct {
        const char* text;
        int line;
    } empties[] = {{"", 1}, {"\n  \n", 3}};
    for (const auto& e : empties) {
        const auto rows = ReadAll(e.text);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FALSE(rows[0].Place);
        EXPECT_EQ(rows[0].Line, e.line) << e.text;
        EXPECT_NE(rows[0].Error.find("empty"), std::string::npos) << rows[0].Error;
    }
    // A valid header with no rows under it is an empty result, not an error.
    EXPECT_TRUE(ReadAll("name,lat,lon\n").empty());
}
