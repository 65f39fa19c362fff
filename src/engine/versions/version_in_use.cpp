/*
 * Keeps one chosen version file open for its readers, with its book table and numbering beside it.
 * Open and Use both refresh the book table, so it belongs to the version last opened or put in
 * use. Other versions are sought among those already kept before their files are read. A switch
 * calls Use first and PassageAfterSwitch afterwards, which finds the version left through the same
 * search.
 */
#include "engine/versions/version_in_use.h"

#include <algorithm>
#include <utility>

#include "texts/text_encoding.h"
#include "texts/text_errors.h"
#include "texts/version_file_encoding.h"
#include "texts/version_file_size.h"
#include "texts/windows1251.h"

namespace oramiq {

// The keeper is built from the member caches_, not from the parameter, which has been moved from
// by then; caches_ must therefore stay declared before keeper_.
VersionInUse::VersionInUse(NumberingNames names, CacheFolders caches)
    : names_(std::move(names)), caches_(std::move(caches)), keeper_(caches_) {}

std::shared_ptr<const OpenVersion> VersionInUse::Open() {
    std::shared_ptr<const OpenVersion> version = keeper_.Get(file_);
    // The table is copied only when the keeper hands out another version object. The weak pointer
    // keeps no old version alive, and once that version is gone it locks to null, which also
    // differs.
    if (booksOf_.lock() != version) {
        books_ = version->Books();
        booksOf_ = version;
    }
    return version;
}

VersionNumbering VersionInUse::NumberingOf(const OpenVersion& version) const {
    return oramiq::NumberingInForce(NamedFor(version.Path()), version);
}

VersionNumbering VersionInUse::NumberingOf(const std::filesystem::path& file) const {
    return ChooseNumbering(NamedFor(file), [&] { return ReadVersionNumbering(file); });
}

std::shared_ptr<const OpenVersion> VersionInUse::Other(const std::filesystem::path& file) {
    if (std::shared_ptr<const OpenVersion> kept = keeper_.Kept(file)) return kept;
    const auto beside = beside_.find(file);
    if (beside != beside_.end())
        if (std::shared_ptr<const OpenVersion> kept = beside->second.Kept(file)) return kept;
    // A version read here is not stored by this method, so it lives only as long as the callers
    // hold it.
    return OpenVersion::Open(file, caches_);
}

std::vector<std::shared_ptr<const OpenVersion>> VersionInUse::Beside(std::span<const std::filesystem::path> files) {
    // Keepers of files no longer listed go first, before any new file is read.
    std::erase_if(beside_,
                  [&](const auto& held) { return std::find(files.begin(), files.end(), held.first) == files.end(); });
    std::vector<std::shared_ptr<const OpenVersion>> opened;
    for (const std::filesystem::path& file : files) {
        try {
            std::shared_ptr<const OpenVersion> version = keeper_.Kept(file);
            // try_emplace makes a keeper only for a file that has none; an existing one answers
            // with what it holds. The version in use is taken from keeper_ and gets no second
            // keeper here.
            opened.push_back(version != nullptr ? version : beside_.try_emplace(file, caches_).first->second.Get(file));
        } catch (const IoError&) {
            beside_.erase(file);  // gone since the scan: read without it
        }
    }
    return opened;
}

void VersionInUse::Use(std::shared_ptr<const OpenVersion> version) {
    // Path and books are read before the last line moves the pointer away.
    file_ = version->Path();
    books_ = version->Books();
    booksOf_ = version;
    keeper_.Keep(std::move(version));
}

SwitchAnswer VersionInUse::PassageAfterSwitch(const PassageOnShow& shown, const BookTable& shownBooks,
                                              const std::filesystem::path& leftFile) {
    if (!CarriesOver(shown)) return {};
    const std::shared_ptr<const OpenVersion> to = Open();
    std::shared_ptr<const OpenVersion> left;
    try {
        left = Other(leftFile);
    } catch (const IoError&) {
        // Gone: carried over without the mapping.
    }
    std::optional<NumberedVersion> from;
    if (left != nullptr) from.emplace(NumberedVersion{*left, NumberingInForce(*left)});
    // A null `from` tells AnswerSwitch that the version left could not be read.
    return AnswerSwitch(shown, shownBooks, from ? &*from : nullptr, {*to, NumberingInForce(*to)});
}

// The chosen file and the book table stay, so the next Open reads the same file.
void VersionInUse::Drop() {
    keeper_.Drop();
    beside_.clear();
}

IoError NoVersionFound(const std::vector<std::filesystem::path>& dirs) {
    std::string where;
    // Folders a and b give «a», «b»: only the first goes without a comma.
    for (const auto& dir : dirs) where += (where.empty() ? "«" : ", «") + DisplayPath(dir) + "»";
    const char* const folders = dirs.size() == 1 ? "папка " : "папки ";
    return IoError("Не найдено ни одного текста! (" + std::string(folders) + where + ")");
}

std::shared_ptr<const OpenVersion> OpenNamedVersion(const std::vector<std::filesystem::path>& dirs,
                                                    const std::optional<std::string>& named, VersionScan& scan,
                                                    const CacheFolders& caches) {
    if (!named) {
        std::shared_ptr<const OpenVersion> version = OpenFirstVersion(dirs, scan, caches);
        if (version == nullptr) throw NoVersionFound(dirs);
        return version;
    }
    scan = ScanVersions(dirs);
    const std::string& text = *named;
    // Titles are compared in Windows-1251, so a name that does not convert skips them. A title
    // wins over a file name, and a file name over a path.
    const auto asTitle = Utf8ToWindows1251(text);
    if (asTitle.ok())
        for (const auto& v : scan.Versions)
            if (v.Title == asTitle.text) return OpenVersion::Open(v.Path(), caches);
    const auto asPath = std::filesystem::u8path(text);
    for (const auto& v : scan.Versions)
        if (v.FileName == asPath) return OpenVersion::Open(v.Path(), caches);
    std::error_code ec;
    // With the error code given, a path that cannot be examined counts as no file and leads to the
    // final message instead of a filesystem exception.
    if (std::filesystem::is_regular_file(asPath, ec)) {
        // Refused before its encoding is looked for through all of it.
        if (VersionFileTooLarge(asPath)) throw IoError(VersionFileTooLargeMessage(asPath));
        if (!HeldAsVersion(EncodingOfVersionFile(asPath))) throw IoError(Utf8VersionFileMessage(asPath));
        return OpenVersion::Open(asPath, caches);
    }
    throw IoError("Текст «" + text + "» не найден: нет версии с таким названием или файлом");
}

}  // namespace oramiq
