// Where the selection files live: the folder "Select" beside the
// executable when it is already there and can be written (a portable copy);
// otherwise "Select" in the user's data folder.
#pragma once

#include <QString>

namespace kanaforge {

// Creates the folder in the data folder when it chooses that one. When that
// cannot be created, the path beside the executable is returned all the
// same, and not created.
QString ChooseSelectFolder(const QString& exeFolder, const QString& dataFolder);

}  // namespace kanaforge
