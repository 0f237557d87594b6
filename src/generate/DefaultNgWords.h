// The unwanted words a name is checked against unless the user gives a list
// of their own: common vulgar Japanese words, in katakana.
#pragma once

#include <string>
#include <vector>

namespace kanaforge {

// Full-width katakana, Shift-JIS.
std::vector<std::string> DefaultNgWords();

}  // namespace kanaforge
