// The version in use: the file chosen, that file opened once and kept while
// it stays as it was, its book table and the numbering in force for it.
// Every reader of a version (a look-up, a search and its hits' verses, a
// switch, the versions read beside it, the command line's commands) takes
// the version from here, so that no file is read twice while it is
// unchanged.  The versions read beside the one in use and the one left by
// the last switch are kept with it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/numbering/version_numbering.h"
#include "engine/versions/open_version.h"
#include "engine/versions/passage_in_version.h"
#include "texts/book_table.h"
#include "texts/text_errors.h"
#include "texts/version_catalogue.h"

namespace oramiq {

class VersionInUse {
public:
    // The name of the numbering the settings give a version file; empty
    // when they give none.
    using NumberingNames = std::function<std::string(const std::filesystem::path& file)>;

    // `names`: the settings' numberings (none given: every version follows
    // the numbering its chapters tell); `caches`: where the versions read
    // keep their cache files.
    explicit VersionInUse(NumberingNames names = {}, CacheFolders caches = {});

    // The file of the version in use (a full path); empty before one is chosen.
    const std::filesystem::path& File() const { return file_; }

    // Chooses the version of `file`, read when it is first asked for.
    void Choose(const std::filesystem::path& file) { file_ = file; }

    // The version in use, opened; read afresh when its file changed.  Throws
    // IoError.
    std::shared_ptr<const OpenVersion> Open();

    // The books of the version in use as it was last opened; none before.
    const BookTable& Books() const { return books_; }

    // The numbering in force for a version: the one the settings name for
    // it, when they name a known one, else the one its chapters tell.
    VersionNumbering NumberingOf(const OpenVersion& version) const;
    // The same for a version file, read only when the settings name no known
    // system for it.  Throws IoError.
    VersionNumbering NumberingOf(const std::filesystem::path& file) const;
    const NumberingSystem* NumberingInForce(const OpenVersion& version) const { return NumberingOf(version).System; }

    // The version of another file (one to switch to, or to read beside the
    // one in use): the one kept, while its file is unchanged, else read.
    // The version in use stays.  Throws IoError.
    std::shared_ptr<const OpenVersion> Other(const std::filesystem::path& file);

    // The versions read beside the one in use, of `files` in their order:
    // those that cannot be read are left out.  Versions no longer read
    // beside it are let go.
    std::vector<std::shared_ptr<const OpenVersion>> Beside(std::span<const std::filesystem::path> files);

    // Makes an opened version (Other) the version in use.  The one left stays
    // kept, so that carrying a passage over, and a switch back, read neither
    // file again.
    void Use(std::shared_ptr<const OpenVersion> version);

    // What the passage on show in the version of `leftFile` (read with
    // `shownBooks`) becomes in the version in use, just switched to: the
    // version left is the one kept, and its passage is carried over without
    // the mapping when it can no longer be read.  Throws IoError when the
    // version in use cannot be read.
    SwitchAnswer PassageAfterSwitch(const PassageOnShow& shown, const BookTable& shownBooks,
                                    const std::filesystem::path& leftFile);

    // Every version kept is let go: the next reader reads its file afresh (a
    // rescan).
    void Drop();

private:
    std::string NamedFor(const std::filesystem::path& file) const { return names_ ? names_(file) : std::string(); }

    std::filesystem::path file_;
    NumberingNames names_;
    CacheFolders caches_;
    VersionKeeper keeper_;
    std::map<std::filesystem::path, VersionKeeper> beside_;
    BookTable books_;
    std::weak_ptr<const OpenVersion> booksOf_;  // the version books_ were taken from
};

// "No text was found" in the folders.
IoError NoVersionFound(const std::vector<std::filesystem::path>& dirs);

// The version a command names (`named`, UTF-8: a title, the name of a file
// of the folders or a path), or the first version of the folders when it
// names none, opened: only the version used is read whole.  What the scan
// of the folders could not read or skipped is in `scan`; the version keeps
// its cache files in `caches`.  Throws IoError when there is no such
// version, or none at all.
std::shared_ptr<const OpenVersion> OpenNamedVersion(const std::vector<std::filesystem::path>& dirs,
                                                    const std::optional<std::string>& named, VersionScan& scan,
                                                    const CacheFolders& caches = {});

}  // namespace oramiq
