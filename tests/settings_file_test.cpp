/*
 * Checks loading and saving of the 24-byte settings record against a disk kept in memory.
 * TMemoryFiles stands in for the file layer: a test puts bytes into Files or sets an error field,
 * calls LoadSettings or SaveSettings, then looks at the record, the stored bytes, the modes of
 * opening and the number of files still open. Failures reach the tests as TIoError, whose text
 * ErrorTextOf returns for comparison. The error fields stay set until a test clears them, so the
 * order of steps within a test matters.
 */
#include "IoError.h"
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

using namespace daylit;

namespace {

using TBytes = std::vector<std::uint8_t>;

// Files in memory, with the failures of a real disk on request.
class TMemoryFiles : public TFileLayer {
  public:
    std::map<std::wstring, TBytes> Files;
    std::uint32_t OpenError = 0; // operating-system error code of every open
    std::uint32_t ReadError = 0;
    std::uint32_t CloseError = 0;
    std::size_t WriteLimit = SIZE_MAX; // a full disk stores no more than this
    // Modes in the order of the calls, including opens that then fail, because Open records the
    // mode before it checks for errors.
    std::vector<TOpenMode> Opens;
    // Goes up when a TFile is built and down once when it is closed or destroyed; anything above
    // zero after an operation is a leaked file.
    int OpenFiles = 0;

    bool FileExists(const std::wstring& path) override { return Files.count(path) != 0; }

    std::unique_ptr<TOpenFile> Open(const std::wstring& path, TOpenMode mode) override {
        Opens.push_back(mode);
        if (OpenError != 0) {
            throw OsIoError(OpenError);
        }
        // Code 2 is the one whose text is "File not found". A missing file opened with
        // CreateIfMissing passes on to the lookup below.
        if (mode == TOpenMode::ExistingOnly && !FileExists(path)) {
            throw OsIoError(2);
        }
        // The lookup inserts an empty file when the path is missing, which is how creation works
        // here. TFile keeps a reference to the bytes; a std::map leaves it valid when other files
        // are added, but erasing this entry would break it.
        return std::make_unique<TFile>(*this, Files[path]);
    }

  private:
    class TFile : public TOpenFile {
      public:
        TFile(TMemoryFiles& owner, TBytes& bytes) : owner_(owner), bytes_(bytes) {
            ++owner_.OpenFiles;
        }
        ~TFile() override {
            // Counts down only if Close was never called, for instance when a read threw first;
            // otherwise the file would be counted off twice.
            if (open_) {
                --owner_.OpenFiles;
            }
        }
        std::size_t Read(std::span<std::uint8_t> into) override {
            if (owner_.ReadError != 0) {
                throw OsIoError(owner_.ReadError);
            }
            // The position never passes the end of the bytes, so the subtraction cannot wrap. At
            // the end the count is 0, which is how a reader learns that the file is exhausted.
            const std::size_t count = std::min(into.size(), bytes_.size() - position_);
            std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count,
                        into.begin());
            position_ += count;
            return count;
        }
        std::size_t Write(std::span<const std::uint8_t> from) override {
            // The limit holds for each call and shows as a short count, not an exception: with a
            // limit of 10, a 24-byte write stores 10 and returns 10.
            const std::size_t count = std::min(from.size(), owner_.WriteLimit);
            // The file grows when needed but is never cut, so bytes beyond the written part
            // survive.
            if (bytes_.size() < position_ + count) {
                bytes_.resize(position_ + count);
            }
            std::copy_n(from.begin(), count,
                        bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
            position_ += count;
            return count;
        }
        void Close() override {
            // The file counts as closed even when the close reports an error, so the flag and the
            // count change before the throw and the destructor then leaves the count alone.
            open_ = false;
            --owner_.OpenFiles;
            if (owner_.CloseError != 0) {
                throw OsIoError(owner_.CloseError);
            }
        }

      private:
        TMemoryFiles& owner_;
        TBytes& bytes_;
        std::size_t position_ = 0;
        bool open_ = true;
    };
};

const std::wstring Folder = L"C:\\Tools\\";
const std::wstring Path = L"C:\\Tools\\Daylit.cfg";

// Builds the expected file image: the flag in byte 0, the zone index in byte 4, the text length in
// byte 8 and the text from byte 9, all else zero. "+10:00" stores length 6 and fills bytes 9 to
// 14. The text may have at most 15 characters to stay within the 24 bytes.
TBytes RecordBytes(std::uint8_t hintsOn, std::uint8_t zoneIndex, const std::string& text) {
    TBytes bytes(24, 0);
    bytes[0] = hintsOn;
    bytes[4] = zoneIndex;
    bytes[8] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + 9);
    return bytes;
}

// Success gives "no error", so an operation that wrongly succeeds fails the comparison. Exceptions
// other than TIoError pass through to the test framework.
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
    // Ten bytes of 24: the length byte promises six characters but only the '+' is there. The
    // other 14 bytes of the record must stay zero.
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
    // The file exists, so the error can come only from OpenError and not from a missing path.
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

    files.WriteLimit = 10;
    EXPECT_EQ(ErrorTextOf([&] { SaveSettings(record, Folder, files); }), "Disk full");
    files.WriteLimit = SIZE_MAX;

    files.CloseError = 6;
    EXPECT_EQ(ErrorTextOf([&] { SaveSettings(record, Folder, files); }), "I/O error 6");
    EXPECT_EQ(ErrorTextOf([&] { LoadSettings(record, Folder, files); }), "I/O error 6");
    // One check covers the four failures above, as a file leaked by any of them would keep the
    // count above zero.
    EXPECT_EQ(files.OpenFiles, 0);
}
