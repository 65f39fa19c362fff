// The settings file's shortcut values (app/global_keys.h) as Qt keys and back.
#pragma once

#include <Qt>

#include "app/global_keys.h"

namespace oramiq {

struct QtShortcut {
    int Key = 0;  // a Qt::Key; 0 for no key (or one no hot key can be)
    Qt::KeyboardModifiers Modifiers;
};

QtShortcut ToQtShortcut(Shortcut shortcut);

// 0 when the key cannot be a system-wide key.
Shortcut FromQtShortcut(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace oramiq
