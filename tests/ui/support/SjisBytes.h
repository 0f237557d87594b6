// Shift-JIS bytes written as text in the tests, and back, through the
// program's own display codec.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/DisplayText.h"

namespace kanaforge::test {

// The Shift-JIS bytes of text; text without a Shift-JIS form is a fault in
// the test itself.
inline std::string Sjis(const QString& text) {
    const std::optional<std::string> bytes = DisplayToSjis(text);
    if (!bytes) qFatal("no Shift-JIS form: %s", qPrintable(text));
    return *bytes;
}

inline std::vector<std::string> SjisAll(const QStringList& texts) {
    std::vector<std::string> all;
    for (const QString& text : texts) all.push_back(Sjis(text));
    return all;
}

inline QString Shown(std::string_view sjis) { return SjisToDisplay(sjis); }

inline QStringList ShownAll(const std::vector<std::string>& entries) {
    QStringList texts;
    for (const std::string& entry : entries) texts << Shown(entry);
    return texts;
}

}  // namespace kanaforge::test
