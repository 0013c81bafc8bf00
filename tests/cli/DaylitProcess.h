// Runs the built daylit command as a separate process, the way a user or a script does.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

struct TDaylitRun {
    int ExitStatus = -1;
    std::string Out;
    std::string Err;
};

// Runs a program with the arguments, feeding input on standard input. The environment is the
// test's own, with TZ set as given so that defaults do not depend on the machine.
TDaylitRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input = "", const std::string& tz = "UTC0");

// Runs the built daylit command in the same way, with the arguments exactly as given: on its
// default model unless they choose one.
TDaylitRun RunDaylit(const std::vector<std::string>& arguments, const std::string& input = "",
                     const std::string& tz = "UTC0");

// Runs it on the window model, for the tests of that model's own layout and results.
TDaylitRun RunDaylitWindowModel(const std::vector<std::string>& arguments,
                                const std::string& input = "", const std::string& tz = "UTC0");

// A file in a fresh temporary folder that is removed with this object.
class TTempFile {
  public:
    explicit TTempFile(const std::string& name, const std::string& content = "");
    ~TTempFile();
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    const std::string& Path() const { return FilePath; }
    std::string Content() const;

  private:
    std::string Folder;
    std::string FilePath;
};

// The text split into its lines, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// What an XML parser finds in the SVG (check_svg.py): its size, texts, paths by class and the
// titles of its circles; fails the test when it rejects the document.
nlohmann::json ParsedSvg(const std::string& svg);
