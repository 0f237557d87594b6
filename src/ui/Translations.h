// Japanese for the parts of the window that Qt itself writes: the buttons
// and labels of its dialogs, and the dates and sizes of its file dialogs.
#pragma once

class QCoreApplication;
class QLocale;

namespace kanaforge {

// Whether Qt's own texts follow Japanese under this system locale: under
// Japanese and under the bare C locale (which would show English), not
// under a language the user chose.
bool UsesJapaneseLocale(const QLocale& system);

// Installs Qt's Japanese translation into application, when it is
// installed, and makes Japanese the default locale where
// UsesJapaneseLocale says so. Returns whether the translation was found.
bool InstallJapaneseTexts(QCoreApplication& application, const QLocale& system);

}  // namespace kanaforge
