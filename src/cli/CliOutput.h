// Writing the result of a command: Shift-JIS lines as UTF-8 or raw, into a
// stream whose every write to its file is checked.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

namespace kanaforge::cli {

// Writes the text and a LF: the raw Shift-JIS bytes when rawShiftJis is set,
// otherwise UTF-8 (a character with no mapping becomes U+FFFD). Returns
// whether out is still good, so that a command stops at its first failed
// write.
bool WriteLine(std::ostream& out, std::string_view shiftJis, bool rawShiftJis);

// Many lines written as WriteLine writes them, the same bytes, gathered in a
// buffer of its own and handed to out a large piece at a time. In UTF-8 the
// full-width signs, hiragana and katakana (lead bytes 0x81..0x83) are looked
// up in a table built once from the codec; any other character goes through
// the codec itself.
class LineBuffer {
public:
    LineBuffer(std::ostream& out, bool rawShiftJis);
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    // Shift-JIS text in the output's form: raw, or as UTF-8.
    void AppendText(std::string_view shiftJis);
    // Bytes as they are.
    void AppendBytes(std::string_view bytes) { buffer_.append(bytes); }
    // Ends the line; hands the buffer to out once it is large. Returns
    // whether out is still good.
    bool EndLine();
    // Hands what is left to out; returns whether out is still good.
    bool Flush();

private:
    struct Utf8Character {
        std::array<char, 3> bytes{};
        std::uint8_t size = 0;
    };
    static constexpr unsigned FirstTableLead = 0x81;
    static constexpr unsigned TableLeads = 3;
    using Utf8Table = std::array<std::array<Utf8Character, 256>, TableLeads>;
    static const Utf8Table& KanaUtf8();

    void AppendUtf8(std::string_view shiftJis);

    std::ostream& out_;
    bool rawShiftJis_;
    const Utf8Table* table_ = nullptr;
    std::string buffer_;
};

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
    std::streamsize xsputn(const char_type* data, std::streamsize size) override;
    int sync() override;

private:
    bool WriteBuffered();
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    // Not cleared when made: a page of it is mapped only once output reaches it.
    std::unique_ptr<char[]> buffer_;
    std::error_code failure_;
};

}  // namespace kanaforge::cli
