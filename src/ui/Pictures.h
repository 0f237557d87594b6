// The pictures of the program: the tool bar's image list, the program's
// icon and the title picture of the about box.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kanaforge {

// Registers the pictures and help pages of the program's resources; the
// windows call it before they use them. Safe to call more than once.
void InitProgramResources();

// Positions in the tool bar's image list.
enum ToolPicture { PictureHelp = 0, PictureExit = 1, PictureExitPressed = 2, PictureRun = 3 };

QIcon Picture(ToolPicture picture);
QIcon ProgramIcon();
QPixmap TitlePicture();

}  // namespace kanaforge
