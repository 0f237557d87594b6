// Whole files as bytes: reading one, and saving one so that a failed save
// leaves the previous file as it was. Every file the program writes is saved
// this way.
#pragma once

#include <string>
#include <string_view>

namespace kanaforge {

// The bytes of the file at path (a local 8-bit path). Throws FileError naming
// the file when it cannot be opened or read.
std::string ReadFileBytes(const std::string& path);

// Writes bytes to the file at path, replacing it. The bytes go to a
// temporary file in the same folder first, which is renamed over path only
// when all of them are on disk; a symbolic link is followed and the old
// file's permissions are kept. Throws FileError naming the file when it
// cannot be written.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace kanaforge
