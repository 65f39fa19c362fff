/*
 * Wraps a SWORD manager set to plain text and walks a module verse by verse in the order of its
 * versification. Each raw entry goes through PrepareRawEntry, then SWORD's renderer, then
 * CleanVerseText, so that note places and entities outlast the rendering. The lists it builds are
 * positional: chapter c and verse v stand at c - 1 and v - 1, with empty texts for verses that
 * have none. The manager is shared by all calls, and reading moves the module's own key.
 */
#include "import/sword_source.h"

#include <cctype>
#include <cstring>

#include <markupfiltmgr.h>
#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <swversion.h>
#include <versekey.h>
#include <versificationmgr.h>

#include "import/verse_text.h"

namespace oramiq {
namespace {

bool SameNameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string Text(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

class SwordSource final : public BibleSource {
public:
    SwordSource() {
        sword::SWLog::getSystemLog()->setLogLevel(sword::SWLog::LOG_ERROR);
        // The manager takes over the filter manager and deletes it, hence the bare new.
        manager_ = std::make_unique<sword::SWMgr>(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
        for (const char* option : {"Footnotes", "Cross-references", "Strong's Numbers", "Morphological Tags",
                                   "Headings", "Words of Christ in Red", "Lemmas", "Morpheme Segmentation", "Glosses",
                                   "Enumerations", "Transliterated Forms", "Transliteration"})
            manager_->setGlobalOption(option, "Off");
        manager_->setGlobalOption("Textual Variants", "Primary Reading");
    }

    std::vector<ModuleInfo> ListBibles() override {
        std::vector<ModuleInfo> out;
        for (const auto& [name, module] : manager_->Modules)
            if (IsBible(*module)) out.push_back(Info(*module));
        return out;
    }

    // Nothing comes back when no Bible has the name. A module that is found but cannot be walked
    // by verse gives its Info with no books.
    std::optional<ModuleText> ReadBible(std::string_view name) override {
        sword::SWModule* module = Find(name);
        if (module == nullptr) return std::nullopt;
        ModuleText text;
        text.Info = Info(*module);

        // createKey hands over a new key of the module's own kind, which carries its
        // versification.
        std::unique_ptr<sword::SWKey> ownKey(module->createKey());
        auto* key = dynamic_cast<sword::VerseKey*>(ownKey.get());
        if (key == nullptr) return text;  // not verse-keyed: no Bible text
        // With normalizing on, SWORD could move a position it holds to be out of range to another
        // verse, and the text would land in the wrong place.
        key->setAutoNormalize(false);
        key->setIntros(false);
        const sword::VersificationMgr::System* system =
            sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(key->getVersificationSystem());
        if (system == nullptr) return text;
        const int oldTestamentBooks = system->getBMAX()[0];
        std::unique_ptr<sword::SWKey> previous(module->createKey());

        for (int b = 0; b < system->getBookCount(); ++b) {
            const sword::VersificationMgr::Book* book = system->getBook(b);
            // SWORD counts books from 1 within each testament, while b runs through both. With 39
            // books in the first, b = 38 is testament 1, book 39, and b = 39 is testament 2, book
            // 1.
            const char testament = b < oldTestamentBooks ? 1 : 2;
            const char bookInTestament = static_cast<char>(b < oldTestamentBooks ? b + 1 : b - oldTestamentBooks + 1);
            ModuleBookText bookText;
            bookText.Book = {Text(book->getOSISName()), Text(book->getLongName())};
            bool any = false;
            for (int c = 1; c <= book->getChapterMax(); ++c) {
                std::vector<std::string> verses;
                // Starts empty in each chapter, so a chapter's first verse is never taken as
                // linked to the chapter before.
                std::string previousRaw;
                for (int v = 1; v <= book->getVerseMax(c); ++v) {
                    // From the widest part to the narrowest: SWORD's setters put the narrower
                    // parts back to their start.
                    key->setTestament(testament);
                    key->setBook(bookInTestament);
                    key->setChapter(c);
                    key->setVerse(v);
                    module->setKey(*key);
                    std::string raw = module->getRawEntry();
                    const bool has = !raw.empty();
                    std::string verse;
                    // A verse linked to the one before it shares its entry: the
                    // text stands once, at the first verse.  (Only an entry
                    // equal to the one before can be linked to it.)
                    const bool linked = has && raw == previousRaw && module->isLinked(previous.get(), key);
                    if (has && !linked) {
                        const std::string prepared = PrepareRawEntry(raw);
                        verse = CleanVerseText(module->renderText(prepared.c_str()).c_str());
                    }
                    // Counts raw entries, so a book whose entries hold nothing but notes is still
                    // kept.
                    any = any || has;
                    // Must follow the isLinked test, which needs the key of the verse before.
                    previous->copyFrom(*key);
                    previousRaw = std::move(raw);
                    // Empty and linked verses are added too; leaving one out would shift the
                    // numbers of those after it.
                    verses.push_back(std::move(verse));
                }
                bookText.Chapters.push_back(std::move(verses));
            }
            if (any) text.Books.push_back(std::move(bookText));
        }
        return text;
    }

    std::string LibraryVersion() const override {
        return std::string("SWORD ") + sword::SWVersion::currentVersion.getText();
    }

private:
    static bool IsBible(const sword::SWModule& module) {
        return std::strcmp(module.getType(), sword::SWMgr::MODTYPE_BIBLES) == 0;
    }

    static ModuleInfo Info(const sword::SWModule& module) {
        return {Text(module.getName()), Text(module.getDescription()), Text(module.getLanguage())};
    }

    // An exact name decides alone: if it belongs to a module that is no Bible, no other spelling
    // is tried. The pointer belongs to the manager.
    sword::SWModule* Find(std::string_view name) {
        sword::SWModule* exact = manager_->getModule(std::string(name).c_str());
        if (exact != nullptr) return IsBible(*exact) ? exact : nullptr;
        for (const auto& [moduleName, module] : manager_->Modules)
            if (SameNameNoCase(moduleName.c_str(), name) && IsBible(*module)) return module;
        return nullptr;
    }

    std::unique_ptr<sword::SWMgr> manager_;
};

}  // namespace

std::unique_ptr<BibleSource> MakeSwordSource() { return std::make_unique<SwordSource>(); }

}  // namespace oramiq
