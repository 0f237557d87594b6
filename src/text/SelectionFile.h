// Selection files (.sel): the extraction list stored as Shift-JIS text, one
// entry per line, every line ended by CR LF. Entries are bytes; nothing is
// converted or validated in either direction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanaforge {

// The lines of a selection file's bytes. A line ends at CR LF, at a lone CR
// or at a lone LF; a last line without an end counts; an empty line is an
// empty entry; a NUL byte ends the text.
std::vector<std::string> ParseSelectionText(std::string_view bytes);

// The bytes of a selection file: every entry followed by CR LF. No entries
// give no bytes.
std::string FormatSelectionText(const std::vector<std::string>& entries);

// The largest selection file read: far beyond any list a person keeps, and
// a bound for a device or pipe that never ends.
inline constexpr std::uint64_t MaxSelectionFileBytes = 64 << 20;

// Reads the selection file at path (a local 8-bit path) and returns its
// lines. Throws FileError naming the file when it cannot be read, or with
// EFBIG when it holds more than MaxSelectionFileBytes.
std::vector<std::string> ReadSelectionFile(const std::string& path);

// Writes entries to the selection file at path, replacing it as ReplaceFile
// does: a failed save leaves the previous file as it was. Throws FileError
// naming the file when it cannot be written.
void WriteSelectionFile(const std::string& path, const std::vector<std::string>& entries);

}  // namespace kanaforge
