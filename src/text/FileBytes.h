// Reading a whole file as bytes, with a bound, so that a device or a pipe
// that never ends cannot take all memory. Saving goes through ReplaceFile
// (text/FileReplace.h).
#pragma once

#include <cstdint>
#include <string>

namespace kanaforge {

// The bytes of the file at path (a local 8-bit path). Throws FileError naming
// the file when it cannot be opened or read, or with EFBIG when it holds
// more than maxBytes, whatever its size claims. A pipe or a device is read
// as long as its bytes keep coming; one that gives nothing for two seconds
// (a FIFO without a writer) fails with ETIMEDOUT.
std::string ReadFileBytes(const std::string& path, std::uint64_t maxBytes);

}  // namespace kanaforge
