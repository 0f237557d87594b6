#include "ui/Platform.h"

#include <QRegularExpression>
#include <QStringList>

namespace kanaforge {

namespace {

// "*.TXT" gives "*.TXT *.txt", so that a case-sensitive native dialog finds
// files of either spelling too.
QString PatternsOf(const QString& patterns) {
    QStringList all;
    for (const QString& p : patterns.split(u';', Qt::SkipEmptyParts)) {
        // "*.*" means every file, also those without a dot in their name.
        const QString pattern =
            p.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*") : p.trimmed();
        for (const QString& variant : {pattern, pattern.toLower(), pattern.toUpper()}) {
            if (!all.contains(variant)) all << variant;
        }
    }
    return all.join(u' ');
}

}  // namespace

QString ToQtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList choices;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description may already show its pattern, "ﾃｷｽﾄﾌｧｲﾙ (*.txt)":
        // Qt takes the patterns from the last parentheses, so that part is
        // replaced by the real patterns.
        QString description = parts[i];
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
        choices << QStringLiteral("%1 (%2)").arg(description, PatternsOf(parts[i + 1]));
    }
    return choices.join(QStringLiteral(";;"));
}

}  // namespace kanaforge
