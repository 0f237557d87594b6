// FormAbout: the program's name, subtitle and version. Its controls (object
// names Panel1, ProgramIcon, Title, Subtitle, Version, BtnOk) are its own.
#pragma once

#include <QDialog>

namespace kanaforge {

class Platform;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(Platform& platform, QWidget* parent = nullptr);
};

}  // namespace kanaforge
