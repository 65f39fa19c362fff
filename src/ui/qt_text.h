// Conversion between the program's Windows-1251 text and Qt's Unicode, made
// only here, at the edge of the window code.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "texts/readable_text.h"
#include "texts/windows1251.h"

namespace oramiq {

inline QString ToQt(std::string_view windows1251) {
    const std::u16string u16 = Windows1251ToUtf16(windows1251);
    return QString::fromUtf16(u16.data(), static_cast<qsizetype>(u16.size()));
}

// Exact conversion; fails on characters the code page lacks.
inline Windows1251Conversion FromQt(const QString& text) {
    return Utf16ToWindows1251(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

// For text that is only being looked at (the reference while it is typed):
// a character the code page lacks becomes 0x98, the one byte the code page
// leaves undefined, which no book name, digit or separator holds.
inline std::string FromQtLossy(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        const auto byte = CodePointToWindows1251(c.unicode());
        out += static_cast<char>(byte ? *byte : 0x98);
    }
    return out;
}

// The text of a reference (typed, pasted or copied): characters the code
// page lacks but that stand for one it has (thin spaces, minus sign, figure
// dash...) read as that one, anything else as 0x98 (texts/readable_text.h).
inline std::string FromQtReference(const QString& text) {
    return ReadableWindows1251(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

inline QString PathToQt(const std::filesystem::path& path) {
    const auto u8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(u8.data()), static_cast<qsizetype>(u8.size()));
}

}  // namespace oramiq
