#include "app/window_language.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace oramiq {
namespace {

std::string Lowercase(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool Offered(std::string_view language) {
    return std::find(std::begin(kWindowLanguages), std::end(kWindowLanguages), language) != std::end(kWindowLanguages);
}

}  // namespace

std::string WindowLanguage(std::string_view chosen, std::string_view userLanguage) {
    if (const std::string named = Lowercase(chosen); Offered(named)) return named;
    const std::string user = Lowercase(userLanguage);
    if (user.empty()) return std::string(kWindowLanguages[0]);
    return Offered(user) ? user : "en";
}

std::filesystem::path DocumentInLanguage(const std::filesystem::path& file, std::string_view language,
                                         const std::function<bool(const std::string&)>& exists) {
    if (language.empty() || language == kWindowLanguages[0]) return file;
    std::filesystem::path translated = file;
    translated.replace_extension(std::filesystem::path(std::string(language) + file.extension().string()));
    return exists(translated.string()) ? translated : file;
}

std::filesystem::path DocumentInLanguage(const std::filesystem::path& file, std::string_view language) {
    return DocumentInLanguage(file, language, [](const std::string& name) {
        std::error_code ec;
        return std::filesystem::is_regular_file(name, ec);
    });
}

}  // namespace oramiq
