// Hints of the form "short|long": the short part is the tooltip, the long
// part goes to the status bar while the mouse is over the control or the
// menu entry is highlighted. A hint without "|" is all long part.
#pragma once

#include <QString>

class QAction;
class QWidget;

namespace kanaforge {

QString HintShortPart(const QString& hint);
QString HintLongPart(const QString& hint);

// Gives a control its hint; the tooltip only where tooltips are on. The
// whole hint is kept in the property "hint".
void SetHint(QWidget* control, const QString& hint, bool tooltips);
void SetHint(QAction* entry, const QString& hint);
QString HintOf(const QWidget* control);
QString HintOf(const QAction* entry);

}  // namespace kanaforge
