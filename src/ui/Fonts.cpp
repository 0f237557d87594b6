/*
 * Names the font families, registers substitutes for them and builds fonts from a family name. Qt
 * turns to a substitute when the named family is not installed.
 */
#include "ui/Fonts.h"

#include <QStringList>

namespace kanaforge {

QString PGothicFamily() { return QStringLiteral("ＭＳ Ｐゴシック"); }
QString GothicFamily() { return QStringLiteral("ＭＳ ゴシック"); }
QString MinchoFamily() { return QStringLiteral("ＭＳ 明朝"); }

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(PGothicFamily(), {QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(GothicFamily(), {QStringLiteral("Noto Sans Mono CJK JP")});
    QFont::insertSubstitutions(MinchoFamily(), {QStringLiteral("Noto Serif CJK JP")});
}

QFont PixelFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    // A size in pixels does not vary with the screen's DPI, as one in points would.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace kanaforge
