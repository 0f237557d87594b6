// Running kanaforge-cli in tests: in-process through RunCli, and as a
// program of its own (for what only a process shows: its arguments as the
// bytes exec gives, standard input, signals).
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kanaforge::cli::test {

// The fixture file of tests/data with this name.
std::string Fixture(const char* name);

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// RunCli in-process with string streams.
CliRun RunInProcess(const std::vector<std::string>& args);

// The lines of text, without their LF.
std::vector<std::string> Lines(const std::string& text);

struct ProgramRun {
    bool exited = false;  // ended by exit(), with exitCode
    int exitCode = -1;
    int signal = 0;  // otherwise the signal that ended it
    std::string out;
    std::string err;
};

struct ProgramOptions {
    std::string input;                  // written to its standard input
    std::string folder;                 // its working folder, when not empty
    std::string outputFile;             // its standard output instead of a pipe, when not empty
    bool ignoreBrokenPipe = false;      // start it with SIGPIPE ignored
    bool closeOutputAfterLine = false;  // stop reading its output after one line
    std::chrono::milliseconds interruptAfter{0};  // send it SIGINT this long after its start
};

// Runs the built kanaforge-cli with args and waits for its end. Fails the
// test and kills it when it has not ended after a minute.
ProgramRun RunProgram(const std::vector<std::string>& args, const ProgramOptions& options = {});

// A new empty folder under the system's temporary folder, removed with all
// its files at the end of the scope.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return path_; }
    // Copies the file at from into the folder under name; returns its path.
    std::string CopyIn(const std::string& from, const std::string& name) const;

private:
    std::string path_;
};

}  // namespace kanaforge::cli::test
