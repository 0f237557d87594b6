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

// Each picture has its pixels for scale 1 and 2.
QIcon Picture(ToolPicture picture);
QIcon ProgramIcon();
// The title picture of 153 x 21 points, for the highest device pixel ratio
// of the screens, or for the one given.
QPixmap TitlePicture();
QPixmap TitlePicture(qreal devicePixelRatio);

}  // namespace kanaforge
