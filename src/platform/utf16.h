// Conversion between UTF-8 and the UTF-16 of the Windows API.  Malformed
// input becomes U+FFFD, as the system's own conversion does; nothing throws.
#pragma once

#include <string>
#include <string_view>

namespace oramiq {

std::string Utf16ToUtf8(std::wstring_view text);
std::wstring Utf8ToUtf16(std::string_view text);

}  // namespace oramiq
