// The fonts of the windows, by the names the program's look is designed
// with. They are mapped to the CJK fonts installed with the program.
#pragma once

#include <QFont>
#include <QString>

namespace kanaforge {

QString PGothicFamily();  // "ＭＳ Ｐゴシック"
QString GothicFamily();   // "ＭＳ ゴシック", monospace
QString MinchoFamily();   // "ＭＳ 明朝"

// Maps the three names to Noto Sans CJK JP, Noto Sans Mono CJK JP and
// Noto Serif CJK JP; safe to call more than once.
void InstallFontSubstitutions();

QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

}  // namespace kanaforge
