/*
 * Sets the default locale and installs Qt's own Japanese texts as two independent steps: when the
 * translation file is not found, the result is false but the locale stays changed.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kanaforge {

bool UsesJapaneseLocale(const QLocale& system) {
    return system.language() == QLocale::C || system.language() == QLocale::Japanese;
}

bool InstallJapaneseTexts(QCoreApplication& application, const QLocale& system) {
    if (UsesJapaneseLocale(system)) QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Owned by the application, so that it lives as long as the texts.
    auto* qtTexts = new QTranslator(&application);
    if (!qtTexts->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the empty translator would stay with the application until it ends.
        delete qtTexts;
        return false;
    }
    QCoreApplication::installTranslator(qtTexts);
    return true;
}

}  // namespace kanaforge
