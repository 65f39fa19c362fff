#include "engine/references/citation_reader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/numbering/numbering.h"
#include "engine/references/book_names.h"
#include "engine/references/chapter_of_two.h"
#include "engine/references/citation_grammar.h"
#include "engine/references/citation_resolution.h"
#include "engine/references/citation_text.h"
#include "engine/references/reference.h"

namespace oramiq {
namespace {

using citations::Body;
using citations::IsCyrillic;
using citations::IsDigit;
using citations::IsLetter;
using citations::IsUpperLetter;
using citations::Item;
using citations::kNameWindow;

// The key of a version's own name; none for a name with a number inside
// ("Псалом 151"), which would be read as a book and a chapter.
std::string OwnKey(std::string_view name) {
    for (std::size_t i = 1; i < name.size(); ++i)
        if (IsDigit(name[i])) return {};
    return BookNameKey(name);
}

}  // namespace

// One pass over one text: the text is scanned for the words that may begin a
// citation (citation_text.h), each is read by the grammar of a citation
// (citation_grammar.h), and the books its name may stand for are tried with
// the passages it names (citation_resolution.h): the book that has them is
// taken.
class CitationScan : citations::Grammar {
public:
    CitationScan(const CitationReader& reader, std::string_view text, const CitationLimits& limits)
        : Grammar(reader, text.substr(0, std::min(text.size(), limits.MaxTextBytes))),
          passages_(reader),
          maxPassages_(limits.MaxPassages) {}

    std::vector<CitedPassage> Run() {
        std::size_t i = 0;
        std::size_t nextDigit = FindDigit(0);
        std::size_t nextAnchor = FindAnchor(0);
        Citation citation;
        while (i < n_ && out_.size() < maxPassages_) {
            // Prose far before the next digit or chapter word holds no
            // citation.
            if (nextDigit < i) nextDigit = FindDigit(i);
            if (nextAnchor < i) nextAnchor = FindAnchor(i);
            if (nextDigit - i > kNameWindow + 1) {
                const std::size_t window = nextDigit == n_ ? n_ : nextDigit - kNameWindow - 1;
                if (nextAnchor < window) {
                    // Straight to the chapter word: its number stands next to it.
                    i = std::max(i, nextAnchor);
                } else {
                    if (nextDigit == n_) break;
                    i = window;
                    while (IsLetter(text_[i])) ++i;
                    continue;
                }
            }
            if (!IsLetter(text_[i])) {
                ++i;
                continue;
            }
            std::size_t wordEnd = i;
            while (wordEnd < n_ && IsLetter(text_[wordEnd])) ++wordEnd;
            std::size_t start = i;
            if (i == nextAnchor && TryChapterPhrase(i, wordEnd, start, citation)) {
                Resolve(*citation.books, citation.body, citation.latin, citation.ownName);
                consumed_ = citation.end;
                i = citation.end;
                continue;
            }
            // A name in small letters is read only right before its numbers.
            const bool closeToDigit = IsUpperLetter(text_[i]) ? nextDigit - i <= kNameWindow : nextDigit - wordEnd <= 3;
            nextDigit_ = nextDigit;
            if (closeToDigit && TryCitation(i, citation)) {
                Resolve(*citation.books, citation.body, citation.latin, citation.ownName);
                consumed_ = citation.end;
                i = citation.end;
                continue;
            }
            i = wordEnd;
        }
        if (out_.size() > maxPassages_) out_.resize(maxPassages_);
        return std::move(out_);
    }

private:
    // The numbering a citation of the book with this identity is written in
    // when it is not the version's: a name in Latin letters in a version
    // named in Cyrillic ones is English, numbered as the KJV, and a Russian
    // name in a version named in Latin letters is numbered as the Synodal
    // text.  Nothing for the version's own names and those in its letters,
    // when the version's numbering or the book is not known, or when both
    // numberings are one.
    const NumberingSystem* NamesNumbering(int identity, bool latin, bool ownName) const {
        const NumberingSystem* version = r_.Numbering();
        if (ownName || latin == r_.latinNames_ || version == nullptr || identity < 0) return nullptr;
        const NumberingSystem* cited =
            NumberingOfLanguage(latin ? CitationLanguage::English : CitationLanguage::Russian, identity);
        if (cited == nullptr || cited->ChapterCount(identity) == 0) return nullptr;
        return cited == version ? nullptr : cited;
    }

    // `latin`: the book is named in Latin letters; `ownName`: by the
    // version's own name or abbreviation.
    void Resolve(const CitationReader::Candidates& candidates, const Body& body, bool latin, bool ownName) {
        const bool singleNumber = !body.items.front().Verses;
        std::vector<CitedPassage> best;
        std::array<int, 4> bestScore{-1, -1, -1, -1};
        for (std::uint8_t book : candidates.Books) {
            const bool oneChapter = r_.Contents().HasOneChapter(book);
            const int identity = r_.identity_[book];
            // Of the passages given in two numberings, those of the version's;
            // a bracket whose chapter is no such pair holds further passages.
            const std::vector<Item>* items = &body.items;
            const NumberingSystem* names = NamesNumbering(identity, latin, ownName);
            std::vector<Item> both;
            if (!body.otherItems.empty()) {
                const NumberingSystem* greek = NumberingOfLanguage(CitationLanguage::Russian);
                const int first = body.items.front().C1, other = body.otherItems.front().C1;
                if (first != other && ChapterOfTwo(identity, first, other, greek)) {
                    names = nullptr;
                    if (ChapterOfTwo(identity, first, other, r_.Numbering()) == other) items = &body.otherItems;
                } else {
                    both = body.items;
                    both.insert(both.end(), body.otherItems.begin(), body.otherItems.end());
                    items = &both;
                }
            }
            std::vector<CitedPassage> passages;
            bool firstFound = false;
            for (std::size_t i = 0; i < items->size(); ++i) {
                if (auto p = passages_.ResolveItem(book, (*items)[i], oneChapter, names)) {
                    passages.push_back(*p);
                    if (i == 0) firstFound = true;
                }
            }
            if (passages.empty()) continue;
            const bool deutero = identity >= 0 && KnownBooks()[static_cast<std::size_t>(identity)].Deuterocanonical;
            const std::array<int, 4> score{firstFound ? 1 : 0, static_cast<int>(passages.size()),
                                           singleNumber && oneChapter ? 1 : 0, deutero ? 0 : 1};
            if (score > bestScore) {
                bestScore = score;
                best = std::move(passages);
            }
        }
        for (const CitedPassage& p : best) {
            if (out_.size() >= maxPassages_) break;
            out_.push_back(p);
        }
    }

    citations::Resolution passages_;
    std::size_t maxPassages_;
    std::vector<CitedPassage> out_;
};

CitationReader::CitationReader(const BookTable& books, const VersionContents& contents,
                               const NumberingSystem* numbering)
    : books_(books), contents_(contents), numbering_(numbering), identity_(IdentifyVersionBooks(books)) {
    // The letters the version names its books in: Latin unless most names
    // hold Cyrillic ones.
    int cyrillic = 0, latin = 0;
    for (int n : books.Books()) {
        bool any = false;
        for (char c : books.Entry(n).Name) any = any || IsCyrillic(c);
        ++(any ? cyrillic : latin);
    }
    latinNames_ = latin >= cyrillic;
    // The version's own abbreviations and names first, then every name the
    // program knows for the version's books, then the beginnings (three
    // letters or more) of their full names.
    for (int n : books.Books()) {
        AddKey(OwnKey(books.Entry(n).Abbrev), n, 0);
        AddKey(OwnKey(books.Entry(n).Name), n, 0);
    }
    std::vector<std::vector<int>> byIdentity(KnownBooks().size());
    for (int n : books.Books())
        if (identity_[static_cast<std::size_t>(n)] >= 0)
            byIdentity[static_cast<std::size_t>(identity_[static_cast<std::size_t>(n)])].push_back(n);
    for (const KnownBookKey& k : KnownBookKeys())
        for (int n : byIdentity[static_cast<std::size_t>(k.Identity)]) AddKey(k.Key, n, 1);
    auto addPrefixes = [&](const std::string& key, int n) {
        const std::size_t digits = !key.empty() && IsDigit(key[0]) ? 1 : 0;
        for (std::size_t length = digits + 3; length < key.size(); ++length) AddKey(key.substr(0, length), n, 2);
    };
    for (int n : books.Books()) addPrefixes(OwnKey(books.Entry(n).Name), n);
    for (const KnownBookKey& k : KnownBookKeys())
        if (k.FullName)
            for (int n : byIdentity[static_cast<std::size_t>(k.Identity)]) addPrefixes(k.Key, n);
    for (const auto& [key, candidates] : keys_)
        if (key.size() > 1 && IsDigit(key[0])) numberedNames_.insert(key.substr(1));
    for (const KnownBookKey& k : KnownBookKeys())
        if (k.Key.size() > 1 && IsDigit(k.Key[0])) numberedNames_.insert(k.Key.substr(1));
}

void CitationReader::AddKey(const std::string& key, int book, std::uint8_t rank) {
    if (key.empty() || book < 1 || book > BookTable::kSlots) return;
    if (key.size() == 1 || (key.size() == 2 && IsDigit(key[0]))) return;  // one letter names nothing
    Candidates& c = keys_[key];
    if (rank < c.Rank) {
        c.Rank = rank;
        c.Books.assign(1, static_cast<std::uint8_t>(book));
    } else if (rank == c.Rank && std::find(c.Books.begin(), c.Books.end(), book) == c.Books.end()) {
        c.Books.push_back(static_cast<std::uint8_t>(book));
    }
}

const CitationReader::Candidates* CitationReader::Find(std::string_view key) const {
    const auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

std::vector<CitedPassage> CitationReader::Read(std::string_view text, const CitationLimits& limits) const {
    return CitationScan(*this, text, limits).Run();
}

std::vector<int> CitationReader::BooksNamed(std::string_view name) const {
    const Candidates* c = Find(BookNameKey(name));
    if (c == nullptr) return {};
    return {c->Books.begin(), c->Books.end()};
}

}  // namespace oramiq
