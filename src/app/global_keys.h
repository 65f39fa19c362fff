// The program's four system-wide keys and how the settings file keeps them.
#pragma once

#include <array>
#include <cstdint>

namespace oramiq {

// A key combination as the settings file keeps it, the shortcut value of the
// Windows toolkit: the virtual-key code in the low 13 bits, Shift in bit 13,
// Ctrl in bit 14, Alt in bit 15.  0 is no key at all (the action is off).
using Shortcut = std::uint16_t;
inline constexpr Shortcut kShortcutKeyBits = 0x1FFF;
inline constexpr Shortcut kShortcutShift = 0x2000;
inline constexpr Shortcut kShortcutCtrl = 0x4000;
inline constexpr Shortcut kShortcutAlt = 0x8000;

// The actions, in the order the settings dialog lists them.
enum class GlobalKey { Help, Paste, Refresh, Prefs };
inline constexpr std::size_t kGlobalKeyCount = 4;

// One key per action: F1 help, F2 paste and look up, F5 rescan, F8 settings.
using GlobalKeys = std::array<Shortcut, kGlobalKeyCount>;
inline constexpr GlobalKeys kDefaultGlobalKeys{112, 113, 116, 119};

inline constexpr std::size_t Index(GlobalKey key) { return static_cast<std::size_t>(key); }

}  // namespace oramiq
