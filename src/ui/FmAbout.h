// FormAbout: the program's name, subtitle and version.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kanaforge {

class Platform;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(Platform& platform, QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* Title = nullptr;
    QLabel* Subtitle = nullptr;
    QLabel* Version = nullptr;
    QPushButton* BtnOk = nullptr;
};

}  // namespace kanaforge
