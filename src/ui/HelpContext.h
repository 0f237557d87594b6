// Help context numbers of the controls, and F1 context help.
#pragma once

class QWidget;

namespace kanaforge {

class Platform;
enum class HelpPlacement;

inline constexpr int HelpMainWindow = 10000;  // main window, FormInput, FormAbout
inline constexpr int HelpOptionDialog = 10020;
inline constexpr int HelpLengthPage = 10026;
inline constexpr int HelpMaxLengthPage = 10027;
inline constexpr int HelpConditionsPage = 10028;
inline constexpr int HelpRomajiPage = 10029;
inline constexpr int HelpInputFilePage = 10030;
inline constexpr int HelpListCreate = 10033;
inline constexpr int HelpListSelect = 10034;
inline constexpr int HelpMemoFileInfo = 10037;

// Kept in the dynamic property "helpContext".
void SetHelpContext(QWidget* control, int helpContext);
// The number of control or of its nearest enclosing control that has one;
// 0 when none has.
int HelpContextOf(const QWidget* control);

// F1 in window asks platform for the topic of the focused control (or of
// the window when nothing inside it has the focus).
void InstallContextHelp(QWidget* window, Platform& platform, HelpPlacement placement);

}  // namespace kanaforge
