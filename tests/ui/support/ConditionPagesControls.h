// The controls of the 「条件」 and 「ローマ字」 pages of the options dialog,
// found by their object names.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "support/Controls.h"
#include "ui/FmOption.h"

namespace kanaforge::test {

// Binds references to the widgets of two pages of an existing options dialog, so a test can click
// and read them without access to the dialog's members. It owns nothing and must not outlive the
// dialog. FormOptionControls finds the same PageControl1, so both can be used on one dialog
// together.
struct ConditionPagesControls {
    // Child matches the type as well as the name, so a check box turned into a radio button is no
    // longer found. One missing control ends the whole test program through qFatal, even if the
    // test at hand does not use it.
    explicit ConditionPagesControls(TFormOption& form)
        : PageControl1(Child<QTabWidget>(form, QStringLiteral("PageControl1"))),
          TabSheetConditions(Child<QWidget>(form, QStringLiteral("TabSheetConditions"))),
          CheckNovel(Child<QCheckBox>(form, QStringLiteral("CheckNovel"))),
          CheckExcludeListed(Child<QCheckBox>(form, QStringLiteral("CheckExcludeListed"))),
          CheckUnique(Child<QCheckBox>(form, QStringLiteral("CheckUnique"))),
          EditStartsWith(Child<QLineEdit>(form, QStringLiteral("EditStartsWith"))),
          EditEndsWith(Child<QLineEdit>(form, QStringLiteral("EditEndsWith"))),
          EditContains(Child<QLineEdit>(form, QStringLiteral("EditContains"))),
          EditExcludes(Child<QLineEdit>(form, QStringLiteral("EditExcludes"))),
          CheckNgWords(Child<QCheckBox>(form, QStringLiteral("CheckNgWords"))),
          MemoNgWords(Child<QPlainTextEdit>(form, QStringLiteral("MemoNgWords"))),
          TabSheetRomaji(Child<QWidget>(form, QStringLiteral("TabSheetRomaji"))),
          CheckRomajiColumn(Child<QCheckBox>(form, QStringLiteral("CheckRomajiColumn"))),
          RadioLongMacron(Child<QRadioButton>(form, QStringLiteral("RadioLongMacron"))),
          RadioLongOu(Child<QRadioButton>(form, QStringLiteral("RadioLongOu"))),
          RadioLongDouble(Child<QRadioButton>(form, QStringLiteral("RadioLongDouble"))),
          LblRomajiSample(Child<QLabel>(form, QStringLiteral("LblRomajiSample"))) {}

    // References are bound once, in the constructor; a dialog created later needs a new object of
    // this type.
    QTabWidget& PageControl1;
    QWidget& TabSheetConditions;
    QCheckBox& CheckNovel;
    QCheckBox& CheckExcludeListed;
    QCheckBox& CheckUnique;
    QLineEdit& EditStartsWith;
    QLineEdit& EditEndsWith;
    QLineEdit& EditContains;
    QLineEdit& EditExcludes;
    QCheckBox& CheckNgWords;
    QPlainTextEdit& MemoNgWords;
    QWidget& TabSheetRomaji;
    QCheckBox& CheckRomajiColumn;
    QRadioButton& RadioLongMacron;
    QRadioButton& RadioLongOu;
    QRadioButton& RadioLongDouble;
    QLabel& LblRomajiSample;
};

}  // namespace kanaforge::test
