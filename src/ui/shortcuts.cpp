/*
 * Translates shortcut values between the settings file's bit layout and Qt's key and modifiers,
 * one flag at a time.
 */
#include "ui/shortcuts.h"

#include "platform_qt/global_hot_keys.h"

namespace oramiq {

QtShortcut ToQtShortcut(Shortcut shortcut) {
    QtShortcut qt;
    qt.Key = QtKeyOfVirtualKey(shortcut & kShortcutKeyBits);
    // Without a Qt key the modifiers are dropped too, giving the empty shortcut.
    if (qt.Key == 0) return {};
    if (shortcut & kShortcutShift) qt.Modifiers |= Qt::ShiftModifier;
    if (shortcut & kShortcutCtrl) qt.Modifiers |= Qt::ControlModifier;
    if (shortcut & kShortcutAlt) qt.Modifiers |= Qt::AltModifier;
    return qt;
}

Shortcut FromQtShortcut(int qtKey, Qt::KeyboardModifiers modifiers) {
    const int code = VirtualKeyOfQtKey(qtKey);
    if (code == 0) return 0;
    // The key code is the base value; the modifier flags are then or-ed into it.
    auto shortcut = static_cast<Shortcut>(code);
    if (modifiers & Qt::ShiftModifier) shortcut |= kShortcutShift;
    if (modifiers & Qt::ControlModifier) shortcut |= kShortcutCtrl;
    if (modifiers & Qt::AltModifier) shortcut |= kShortcutAlt;
    return shortcut;
}

}  // namespace oramiq
