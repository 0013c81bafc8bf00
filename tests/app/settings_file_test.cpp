/*
 * Exercises loading and saving a 24-byte settings record against a set of files held in memory.
 * Each test starts from a fresh fixture, puts bytes or an injected error into the files, runs a
 * load or save, and then inspects the stored bytes, the recorded open modes and the count of files
 * still open. Failures arrive as TIoError and are compared by their text. Expected contents are
 * laid out by hand, so the record's encoder is not used to check itself in the save tests.
 */
#include "IoError.h"
#include "MemoryFiles.h"
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

using namespace daylit;

namespace {

const std::wstring Folder = L"C:\\Tools\\";
const std::wstring Path = L"C:\\Tools\\Daylit.cfg";

// Lays out the record by position: hints in byte 0, zone in byte 4, text length in byte 8, text
// from byte 9, zeros elsewhere. For "+10:00" byte 8 is 6 and the text fills bytes 9 to 14. The
// text must not exceed 15 characters, since 9 + 15 = 24 and the copy has no check.
TBytes RecordBytes(std::uint8_t hintsOn, std::uint8_t zoneIndex, const std::string& text) {
    TBytes bytes(24, 0);
    bytes[0] = hintsOn;
    bytes[4] = zoneIndex;
    bytes[8] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + 9);
    return bytes;
}

// An operation that does not throw yields "no error", so a failure that should have happened shows
// up as a text mismatch. Exceptions of other types pass through and fail the test.
std::string ErrorTextOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const TIoError& error) {
        return error.what();
    }
    return "no error";
}

class SettingsFileTest : public ::testing::Test {
  protected:
    TMemoryFiles files;
    TConfigRecord record;
};

} // namespace

TEST_F(SettingsFileTest, LivesBesideTheExecutable) {
    EXPECT_EQ(SettingsPath(Folder), Path);
    EXPECT_FALSE(SettingsFileExists(Folder, files));
    files.Files[Path] = {};
    EXPECT_TRUE(SettingsFileExists(Folder, files));
}

TEST_F(SettingsFileTest, LoadsTheFirst24BytesOfAnExistingFileOpenedForWritingToo) {
    TBytes content = RecordBytes(1, 2, "+10:00");
    // Sixteen bytes of 0xEE follow the record, and loading must ignore them.
    content.resize(40, 0xEE);
    files.Files[Path] = content;
    LoadSettings(record, Folder, files);
    EXPECT_EQ(record.HintsOn, 1);
    EXPECT_EQ(record.ZoneIndex, 2);
    EXPECT_EQ(ZoneTextOf(record), "+10:00");
    EXPECT_EQ(files.Opens, std::vector{TOpenMode::ExistingOnly});
    EXPECT_EQ(files.OpenFiles, 0);
}

TEST_F(SettingsFileTest, AShortFileLeavesItsBytesAtTheStartOfTheRecord) {
    // The length byte promises six characters but one follows, so the file ends 14 bytes short of
    // a record.
    files.Files[Path] = {1, 0, 0, 0, 2, 0, 0, 0, 6, '+'};
    EXPECT_EQ(ErrorTextOf([&] { LoadSettings(record, Folder, files); }), "Read beyond end of file");
    TBytes expected(24, 0);
    std::copy(files.Files[Path].begin(), files.Files[Path].end(), expected.begin());
    const TConfigBytes loaded = EncodeConfigRecord(record);
    EXPECT_EQ(TBytes(loaded.begin(), loaded.end()), expected);
    EXPECT_EQ(files.OpenFiles, 0);

    // The next save writes the whole record.
    SaveSettings(record, Folder, files);
    EXPECT_EQ(files.Files[Path], expected);
}

TEST_F(SettingsFileTest, AnEmptyFileFailsAndLeavesTheRecordZero) {
    files.Files[Path] = {};
    EXPECT_EQ(ErrorTextOf([&] { LoadSettings(record, Folder, files); }), "Read beyond end of file");
    EXPECT_EQ(record, TConfigRecord{});
}

TEST_F(SettingsFileTest, SavingCreatesAMissingFileWithExactly24Bytes) {
    record.ZoneIndex = 2;
    SetZoneText(record, "+10:00");
    SaveSettings(record, Folder, files);
    EXPECT_EQ(files.Files[Path], RecordBytes(0, 2, "+10:00"));
    EXPECT_EQ(files.Opens, std::vector{TOpenMode::CreateIfMissing});
    EXPECT_EQ(files.OpenFiles, 0);
}

TEST_F(SettingsFileTest, SavingKeepsTheBytesAfterTheRecord) {
    TBytes content = RecordBytes(1, 2, "+10:00");
    content.resize(40, 0xEE);
    files.Files[Path] = content;
    record.ZoneIndex = 12;
    SetZoneText(record, "+00:00");
    SaveSettings(record, Folder, files);
    // The hints byte goes from 1 to 0 because the record was never loaded: a save replaces all 24
    // bytes and merges nothing.
    TBytes expected = RecordBytes(0, 12, "+00:00");
    expected.resize(40, 0xEE);
    EXPECT_EQ(files.Files[Path], expected);
}

TEST_F(SettingsFileTest, OperatingSystemErrorsBecomeTheirTexts) {
    const struct {
        std::uint32_t code;
        const char* text;
    } cases[] = {{2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
                 {5, "File access denied"}, {32, "I/O error 32"},    {112, "I/O error 112"}};
    // The file is valid, so the injected open error is the one cause of each failure.
    files.Files[Path] = RecordBytes(0, 2, "+10:00");
    for (const auto& c : cases) {
        files.OpenError = c.code;
        EXPECT_EQ(ErrorTextOf([&] { LoadSettings(record, Folder, files); }), c.text) << c.code;
        EXPECT_EQ(ErrorTextOf([&] { SaveSettings(record, Folder, files); }), c.text) << c.code;
    }
    EXPECT_EQ(files.Files[Path], RecordBytes(0, 2, "+10:00"));
    EXPECT_EQ(record, TConfigRecord{});
}

TEST_F(SettingsFileTest, FailedReadsWritesAndClosesAreReportedAndCloseTheFile) {
    files.Files[Path] = RecordBytes(1, 2, "+10:00");
    files.ReadError = 33;
    EXPECT_EQ(ErrorTextOf([&] { LoadSettings(record, Folder, files); }), "I/O error 33");
    files.ReadError = 0;

    // Ten bytes are fewer than the record's 24, so the write stops part way.
    files.WriteLimit = 10;
    EXPECT_EQ(ErrorTextOf([&] { SaveSettings(record, Folder, files); }), "Disk full");
    files.WriteLimit = SIZE_MAX;

    files.CloseError = 6;
    EXPECT_EQ(ErrorTextOf([&] { SaveSettings(record, Folder, files); }), "I/O error 6");
    EXPECT_EQ(ErrorTextOf([&] { LoadSettings(record, Folder, files); }), "I/O error 6");
    // One check covers the four failed calls above: a file left open by one of them would keep the
    // count above zero.
    EXPECT_EQ(files.OpenFiles, 0);
}
