// Saving a file so that no failure damages it and nothing else is touched.
#pragma once

#include <string>
#include <string_view>

namespace kanaforge {

// Makes bytes the content of the file at path (a local 8-bit path), which is
// a regular file or a new name; throws FileError naming path otherwise.
//
// The bytes go to a new file beside the target, with an unpredictable name,
// the old file's owner (where the process may give it) and mode; once they
// are on disk, a rename puts the new file in the old one's place. Every
// failure removes the new file and leaves the old one as it was.
//
// Refused, with the cause in the FileError: a FIFO, device, socket or folder
// at path; a file with other hard links (the rename would split it from
// them, and writing it in place could not keep the old bytes safe on a
// failure half-way); a file the process may not write; and a final symbolic
// link unless both the link and the file it names belong to the process's
// user, since a link planted in a shared folder must not redirect the save.
// The folder is opened once and all the work is done relative to it.
void ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace kanaforge
