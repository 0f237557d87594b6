// The procedures with which every command refreshes the main window.
#pragma once

#include <QString>
#include <string>

#include "scan/StatusSink.h"

namespace kanaforge {

class TFormMain;
struct InputReport;

// Puts text into the status bar and repaints it at once; empty clears it.
void ShowStatus(TFormMain& form, const QString& text);
// The two lines of MemoFileInfo: the name parts of InputFileName (with
// InputFileNote after it in brackets) and SelectFileName.
void ShowFileInfo(TFormMain& form);
// How an input file was read, for the file information: its encoding, and
// the invalid sequences or the Ctrl+Z that ended the text when there were
// any, such as 「Shift-JIS、1234ﾊﾞｲﾄ目のCtrl+Zで終わり」.
QString InputReportNote(const InputReport& report);
// BtnSelect, MnuSelect, MnuEraseCreate: enabled exactly while ListCreate
// holds an entry.
void UpdateCreateCommands(TFormMain& form);
// The count in LblListSelect and the commands that need entries in
// ListSelect or a SelectFileName.
void UpdateSelectCommands(TFormMain& form);

// The name part of a path: everything after the last folder separator.
QString NamePart(const QString& path);

// Progress texts of the engine (Shift-JIS) into the status bar.
class StatusBarSink final : public StatusSink {
public:
    explicit StatusBarSink(TFormMain& form) : form_(form) {}
    void ShowStatus(const std::string& text) override;

private:
    TFormMain& form_;
};

}  // namespace kanaforge
