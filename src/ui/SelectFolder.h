// Where the selection files live: the folder "Select" beside the
// executable, created when missing; or, when that one cannot be created or
// written (an installed program in a system folder), "Select" in the user's
// data folder.
#pragma once

#include <QString>

namespace kanaforge {

// Creates the folder it chooses. When neither can be created, the one beside
// the executable is returned all the same.
QString ChooseSelectFolder(const QString& exeFolder, const QString& dataFolder);

}  // namespace kanaforge
