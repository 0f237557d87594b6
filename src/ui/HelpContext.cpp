/*
 * Stores help numbers on widgets and looks them up from the focused control outwards when F1 is
 * pressed. A number set on a page thus serves the controls inside it that have none of their own.
 */
#include "ui/HelpContext.h"

#include <QApplication>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

#include "ui/Platform.h"

namespace kanaforge {

namespace {
const char* const kHelpContextProperty = "helpContext";
}

void SetHelpContext(QWidget* control, int helpContext) {
    control->setProperty(kHelpContextProperty, helpContext);
}

int HelpContextOf(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        // A missing property reads as 0, so 0 cannot serve as a real help number.
        const int number = w->property(kHelpContextProperty).toInt();
        if (number != 0) return number;
    }
    return 0;
}

void InstallContextHelp(QWidget* window, Platform& platform, HelpPlacement placement) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    // The platform is captured by reference and must outlive the window.
    QObject::connect(shortcut, &QShortcut::activated, window, [window, &platform, placement] {
        QWidget* focused = window->focusWidget();
        QWidget* anchor = focused != nullptr ? focused : window;
        const int number = HelpContextOf(anchor);
        if (number != 0) platform.ShowHelpTopic(number, anchor, placement);
    });
}

}  // namespace kanaforge
