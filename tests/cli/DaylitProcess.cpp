/*
 * Runs a program as a child process and returns its exit status and what it wrote. RunProgram does
 * the work: it redirects the three standard streams to files in a temporary folder, starts the
 * child, waits for it and reads the files back. The daylit runners and the SVG check go through
 * it. With files instead of pipes, a child with much output cannot block on a full pipe.
 */
#include "DaylitProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TTempFile::TTempFile(const std::string& name, const std::string& content) {
    std::string pattern = (std::filesystem::temp_directory_path() / "daylit-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the pattern then
    // holds the real folder name.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    Folder = pattern;
    FilePath = Folder + "/" + name;
    std::ofstream(FilePath, std::ios::binary) << content;
}

TTempFile::~TTempFile() {
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
}

std::string TTempFile::Content() const {
    return ReadAll(FilePath);
}

TDaylitRun RunDaylit(const std::vector<std::string>& arguments, const std::string& input,
                     const std::string& tz) {
    return RunProgram(DAYLIT_EXE, arguments, input, tz);
}

TDaylitRun RunDaylitWindowModel(const std::vector<std::string>& arguments, const std::string& input,
                                const std::string& tz) {
    std::vector<std::string> words = arguments;
    // The model goes after the action words ("now", "wait sunset") that lead the line.
    const auto options = std::find_if(
        words.begin(), words.end(), [](const std::string& word) { return word.starts_with("-"); });
    // Without an option word the search returns the end, and the model is appended.
    words.insert(options, {"--model", "window"});
    return RunProgram(DAYLIT_EXE, words, input, tz);
}

TDaylitRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input, const std::string& tz) {
    // The output files go in this object's folder too, so they vanish with it on return or on a
    // throw.
    TTempFile in("stdin", input);
    const std::string out = in.Path() + ".out";
    const std::string err = in.Path() + ".err";

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in words, so that vector must be complete before this loop
    // and stay unchanged until the spawn.
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        // Dropping the inherited TZ leaves the child exactly one. The "=" in the prefix keeps
        // other variables such as TZDIR.
        if (std::string(*entry).rfind("TZ=", 0) != 0) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("TZ=" + tz);
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.Path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns its error number and does not search PATH, so the program must be given
    // as a path.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int status = 0;
    waitpid(pid, &status, 0);

    TDaylitRun run;
    // A child ended by a signal gives -1, which no real exit status can equal.
    run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadAll(out);
    run.Err = ReadAll(err);
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Splits at "\n" alone, so lines that end in CRLF keep their "\r". A final line end adds no
    // empty line.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

nlohmann::json ParsedSvg(const std::string& svg) {
    TTempFile file("picture.svg", svg);
    const auto run =
        RunProgram(DAYLIT_SYSTEM_PYTHON, {DAYLIT_TEST_TOOLS "/check_svg.py", file.Path()});
    // The expectation lets the test go on, so the return below gives an empty object when the
    // checker failed and its output may not be JSON.
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    return run.ExitStatus == 0 ? nlohmann::json::parse(run.Out) : nlohmann::json::object();
}
