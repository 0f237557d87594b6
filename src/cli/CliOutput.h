// Writing the result of a command: Shift-JIS lines as UTF-8 or raw, into a
// stream whose every write to its file is checked.
#pragma once

#include <ostream>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <vector>

namespace kanaforge::cli {

// Writes the text and a LF: the raw Shift-JIS bytes when rawShiftJis is set,
// otherwise UTF-8 (a character with no mapping becomes U+FFFD). Returns
// whether out is still good, so that a command stops at its first failed
// write.
bool WriteLine(std::ostream& out, std::string_view shiftJis, bool rawShiftJis);

// A stream buffer that writes to a file descriptor through a buffer of its
// own. The first failed write is remembered; from then on the stream is bad
// and nothing more is written. A descriptor in non-blocking mode is waited
// for. The descriptor is not closed.
class FileOutput final : public std::streambuf {
public:
    explicit FileOutput(int fd);
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;
    ~FileOutput() override;

    // Why the first failed write failed; empty while every write succeeded.
    std::error_code Failure() const { return failure_; }

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    bool WriteBuffered();
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    std::vector<char> buffer_;
    std::error_code failure_;
};

}  // namespace kanaforge::cli
