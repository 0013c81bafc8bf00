/*
 * Checks the form's decisions on plain values, with no window: zone picks and hint toggles change
 * the configuration record, and restoring turns a record back into form state. The other tests
 * cover the path, title and message texts.
 */
#include "FormLogic.h"
#include "IoError.h"
#include "ZoneList.h"

#include <gtest/gtest.h>

using namespace daylit;

TEST(ApplyZonePick, SetsTheRecordsZoneAndReturnsTheOffset) {
    TConfigRecord record;
    record.HintsOn = 1;
    // Non-zero bytes here would reveal a pick that resets more of the record than its zone.
    record.Reserved = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(ApplyZonePick(record, 12, "+00:00"), 0.0);
    EXPECT_EQ(record.ZoneIndex, 12);
    EXPECT_EQ(ZoneTextOf(record), "+00:00");
    EXPECT_EQ(record.HintsOn, 1);
    EXPECT_EQ(record.Reserved[7], 8);

    // The empty text holds no offset, so -0.5 (-12 / 24) has to come from position 24.
    EXPECT_DOUBLE_EQ(ApplyZonePick(record, 24, ""), -0.5);
    EXPECT_EQ(record.ZoneIndex, 24);
    EXPECT_EQ(ZoneTextOf(record), "");
}

TEST(ToggleHints, FlipsTheMarkAndTheRecordFollows) {
    TConfigRecord record;
    // The caller passes the current mark and must keep the returned one for the next toggle.
    bool checked = ToggleHints(record, false);
    EXPECT_TRUE(checked);
    EXPECT_EQ(record.HintsOn, 1);
    checked = ToggleHints(record, checked);
    EXPECT_FALSE(checked);
    EXPECT_EQ(record.HintsOn, 0);

    record.HintsOn = 7; // read as on; toggling writes a plain 0
    EXPECT_FALSE(ToggleHints(record, HintsOnOf(record)));
    EXPECT_EQ(record.HintsOn, 0);
}

TEST(RestoreFromRecord, SelectsTheStoredPositionOrNothing) {
    TConfigRecord record;
    record.HintsOn = 1;
    record.ZoneIndex = 2;
    TRestoredState state = RestoreFromRecord(record);
    EXPECT_TRUE(state.HintsChecked);
    EXPECT_EQ(state.Selection, 2);
    EXPECT_DOUBLE_EQ(state.ZoneOffset, 10.0 / 24);

    record.HintsOn = 0;
    // Position 30 selects nothing, yet the offset still gets a value, 13 / 24, so only Selection
    // tells that no zone was chosen.
    record.ZoneIndex = 30;
    state = RestoreFromRecord(record);
    EXPECT_FALSE(state.HintsChecked);
    EXPECT_EQ(state.Selection, NoZoneSelected);
    EXPECT_DOUBLE_EQ(state.ZoneOffset, 13.0 / 24);
}

TEST(FolderOf, KeepsTheTrailingSeparator) {
    EXPECT_EQ(FolderOf(L"C:\\Program Files\\Daylit\\Daylit.exe"), L"C:\\Program Files\\Daylit\\");
    EXPECT_EQ(FolderOf(L"\\\\server\\share\\Daylit.exe"), L"\\\\server\\share\\");
    EXPECT_EQ(FolderOf(L"Daylit.exe"), L"");
}

TEST(ProgramTitle, IsTheFileNameUpToItsFirstFullStopInCapitalisedForm) {
    EXPECT_EQ(ProgramTitle(L"C:\\Tools\\Daylit.exe"), L"Daylit");
    EXPECT_EQ(ProgramTitle(L"C:\\Tools\\DAYLIT.EXE"), L"Daylit");
    // The full stop in the folder name does not count; the one before "v2" ends the title. The
    // first letter keeps its case and the later ones become small, so "daylit" stays as it is and
    // "SunTimes" turns into "Suntimes".
    EXPECT_EQ(ProgramTitle(L"C:\\My.Tools\\daylit.v2.exe"), L"daylit");
    EXPECT_EQ(ProgramTitle(L"C:\\Tools\\SunTimes"), L"Suntimes");
}

TEST(AnsiFromWide, PassesAsciiAndMarksTheRest) {
    EXPECT_EQ(AnsiFromWide(L"+10:00"), "+10:00");
    // The degree sign is outside ASCII and becomes one question mark, so the text keeps its
    // length.
    EXPECT_EQ(AnsiFromWide(L"\u00b0x"), "?x");
}

TEST(ErrorBoxText, EndsTheErrorTextWithAFullStop) {
    EXPECT_EQ(ErrorBoxText("File access denied"), "File access denied.");
    EXPECT_EQ(ErrorBoxText(IoErrorText(32)), "I/O error 32.");
    EXPECT_EQ(ErrorBoxText("Already a sentence."), "Already a sentence.");
}
