#include "ui/Hints.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace kanaforge {

namespace {
const char* const kHintProperty = "hint";
}

QString HintShortPart(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

QString HintLongPart(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetHint(QWidget* control, const QString& hint, bool tooltips) {
    control->setProperty(kHintProperty, hint);
    control->setToolTip(tooltips ? HintShortPart(hint) : QString());
    // QWidget sends its status tip to the main window's status bar when the
    // mouse enters it, and an empty one when the mouse leaves.
    control->setStatusTip(HintLongPart(hint));
}

void SetHint(QAction* entry, const QString& hint) {
    entry->setProperty(kHintProperty, hint);
    // Menus show the status tip while the entry is highlighted.
    entry->setStatusTip(HintLongPart(hint));
}

QString HintOf(const QWidget* control) { return control->property(kHintProperty).toString(); }

QString HintOf(const QAction* entry) { return entry->property(kHintProperty).toString(); }

}  // namespace kanaforge
