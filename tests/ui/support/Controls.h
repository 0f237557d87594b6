// Controls of a window found by their object names, as a person finds them
// by what they show: the tests never reach into a window's members.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace kanaforge::test {

// Whether object belongs to window itself rather than to a dialog that
// window owns (a dialog may use the same object names).
inline bool OwnControl(const QObject* object, const QObject& window) {
    const QObject* at = object;
    for (; at != nullptr && at != &window; at = at->parent()) {
        if (qobject_cast<const QDialog*>(at) != nullptr) return false;
    }
    return at == &window;
}

// The control of window named name; a missing control is a fault in the
// test itself.
template <typename Control>
Control& Child(const QObject& window, const QString& name) {
    for (Control* found : window.findChildren<Control*>(name)) {
        if (OwnControl(found, window)) return *found;
    }
    qFatal("%s has no %s named %s", qPrintable(window.objectName()),
           Control::staticMetaObject.className(), qPrintable(name));
}

}  // namespace kanaforge::test
