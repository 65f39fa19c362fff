// Parallel reading in the text pane: the passages of the version in use in
// the first column, the same passages of the versions chosen to read beside
// it in the next ones, each under its version's title, verse against verse
// (engine/passages/parallel_passages.h).  The version bar's menu «Читать рядом»
// chooses them; the settings keep the choice.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/passages/lookup.h"
#include "engine/versions/open_version.h"
#include "engine/versions/version_in_use.h"
#include "texts/version_catalogue.h"

namespace oramiq {

class RichTextPane;
class SettingsStore;

class ParallelPane : public QObject {
    Q_OBJECT

public:
    // `settings`: the options in use, where the choice is kept;
    // `version`: the version in use, whose item the menu offers not, and
    // which keeps the versions read beside it;
    // `changed`: runs after the user changed the choice.
    ParallelPane(SettingsStore& settings, VersionInUse& version, std::function<void()> changed,
                 QObject* parent = nullptr);

    // Appends «Читать рядом» to the version menu, which holds an item for
    // each version of the catalogue and nothing else (a rescan empties it):
    // one item for each version, captioned alike; nothing with a single
    // version.
    void AddMenu(QMenu* versionMenu, const std::vector<VersionEntry>& catalogue);

    // The look-up's passages beside the chosen versions, in place of what the
    // pane shows, when the options choose any that can be read; otherwise the
    // pane is left alone.  Either way the answer is noted as the one on show.
    // `catalogue` is the installed versions.  Throws IoError when the
    // version in use cannot be read.
    void Show(RichTextPane& pane, const LookupAnswer& answer, const std::vector<VersionEntry>& catalogue);

    // The pane still shows the look-up noted last, by `reference`, as it
    // was shown.
    bool StillShown(const RichTextPane& pane, const std::string& reference) const;

    // Whether a position of the pane belongs to the version in use: anywhere
    // when the pane holds no parallel passages, else in the first column
    // below the titles.
    static bool InCurrentVersion(const RichTextPane& pane, int position);

    // The selected text of the version in use alone, one paragraph a line:
    // the pane's selection as it is when it holds no parallel passages.
    static QString CurrentVersionSelection(const RichTextPane& pane);

    // The menu, for tests: the versions' items, then the one that turns
    // parallel reading off.
    QMenu* Menu() const { return menu_; }

private:
    void UpdateMenu();

    SettingsStore& settings_;
    VersionInUse& version_;
    std::function<void()> changed_;
    QPointer<QMenu> menu_;
    std::vector<VersionEntry> catalogue_;
    std::string shownReference_;
    QString shownText_;
};

}  // namespace oramiq
