/*
 * Answers what is typed in the reference field: a reserved word with a report or a document, other
 * text with one passage, a list of passages or a message. Reserved words are tried first, since
 * they need no version; then the reading chosen for the text decides between the field's own
 * notation and citations. The same citation reading also serves pasted text and the test whether a
 * text asks for a passage at all.
 */
#include "engine/passages/lookup.h"

#include <algorithm>
#include <system_error>

#include "engine/references/reference.h"
#include "engine/references/reference_reading.h"
#include "engine/versions/open_version.h"

namespace oramiq {
namespace {

// Needs answer.Shown filled with at least one passage, since the reference, the title and the
// selection are all taken from it.
void AnswerPassages(const OpenVersion& version, LookupAnswer& answer) {
    const BookTable& books = version.Books();
    answer.What = LookupAnswer::Kind::Passages;
    answer.Reference = ShownListReference(books, answer.Shown);
    answer.Title = ShownTitle(books, answer.Shown);
    // The row shows the first passage (its first chapter), the titles the
    // whole list.
    const CitedPassage& first = answer.Shown.front().Passage;
    // The selection stays within one chapter: 3:21-4:5 selects from 3:21 to the last verse of
    // chapter 3.
    const int last = first.CrossesChapters() ? version.VerseCount(first.Book, first.Chapter) : first.Verse2;
    answer.Selected = {first.Book, first.Chapter, first.Verse1, first.Chapter, last};
}

// The answer to a reserved word, when the text is one whose answer needs
// no version.
std::optional<LookupAnswer> ReservedWordAnswer(const LookupRequest& request) {
    // Without a document folder no word is reserved, and the text is read as a reference.
    if (!request.DocumentDir) return std::nullopt;
    LookupAnswer answer;
    const ReservedWord word = ClassifyReservedWord(request.Text);
    if (word == ReservedWord::Ver) {
        answer.What = LookupAnswer::Kind::SystemReport;
        return answer;
    }
    if (word == ReservedWord::None) return std::nullopt;
    // A word whose document is missing is read as a reference.
    const std::optional<DocumentPlace> place =
        FindDocument(word, *request.DocumentDir, request.DocumentLanguage, request.BuiltInDocument);
    if (!place) return std::nullopt;
    answer.What = LookupAnswer::Kind::Document;
    answer.Document = place->Document;
    answer.DocumentBuiltIn = place->BuiltIn;
    return answer;
}

// The version's reader by the numbering in force, when the caller knows it.
const CitationReader& ReaderOf(const OpenVersion& version, const std::function<const NumberingSystem*()>& numbering) {
    return version.Citations(NumberingInForce(version, numbering));
}

}  // namespace

std::optional<DocumentPlace> FindDocument(ReservedWord word, const std::filesystem::path& dir,
                                          std::string_view language,
                                          const std::function<bool(const std::string& fileName)>& builtIn) {
    const std::string name = DocumentFileName(word);
    if (name.empty()) return std::nullopt;
    std::string translated;
    if (!language.empty()) {
        const std::size_t dot = name.rfind('.');
        // The language goes before the extension: "Help.pvr" with "en" becomes "Help.en.pvr".
        translated = name.substr(0, dot) + '.' + std::string(language) + name.substr(dot);
    }
    std::error_code ec;
    // The plain name decides where the document comes from, the folder before the built-in ones;
    // the translation is then looked for in that same place only. The error code keeps a folder
    // that cannot be read from throwing: it counts as having no document.
    if (std::filesystem::exists(dir / name, ec)) {
        if (!translated.empty() && std::filesystem::is_regular_file(dir / translated, ec))
            return DocumentPlace{dir / translated, false};
        return DocumentPlace{dir / name, false};
    }
    if (builtIn && builtIn(name))
        return DocumentPlace{!translated.empty() && builtIn(translated) ? translated : name, true};
    return std::nullopt;
}

std::vector<PaneLine> LookupAnswer::Lines() const {
    // The two passage kinds keep their lines in different members; the other kinds have no lines
    // here.
    if (What == Kind::Passages) return PassageLines(Shown);
    std::vector<PaneLine> lines;
    if (What == Kind::Passage)
        for (const std::string& line : Passage.Lines) lines.push_back({line, false});
    return lines;
}

LookupAnswer LookUp(const std::function<std::shared_ptr<const OpenVersion>()>& version, const LookupRequest& request) {
    if (std::optional<LookupAnswer> answer = ReservedWordAnswer(request)) return std::move(*answer);
    // The version is asked for only when no reserved word has answered, so those answers do not
    // wait for one to be opened. The pointer returned lives until the look-up is done, and must
    // not be null.
    return LookUp(*version(), request);
}

LookupAnswer LookUp(const OpenVersion& version, const LookupRequest& request) {
    if (std::optional<LookupAnswer> answer = ReservedWordAnswer(request)) return std::move(*answer);
    LookupAnswer answer;

    // Text the reference field's own reading does not read whole, or whose
    // passage it does not find, is read as citations.
    // (The citation reader is prepared only for such text.)
    const ReferenceReading reading =
        ChooseReading(request.Text, version.Books(), version.Contents(),
                      [&]() -> const CitationReader& { return ReaderOf(version, request.Numbering); });
    if (!reading.Notation) {
        answer.Shown = LookupPassages(version, reading.Passages, request.Numbering);
        AnswerPassages(version, answer);
        return answer;
    }

    // A selection given with the request goes before the typed passage.
    answer.Selected = request.Selected ? *request.Selected : NotationPassage(reading.Typed);
    // A reference into the answer, so that shortening the passage below also shortens the
    // selection.
    CitedPassage& asked = answer.Selected;
    answer.Passage = LookupPassage(version, asked.Book, asked.Chapter, asked.Verse1, asked.Verse2, request.Numbering);
    if (!answer.Passage.Found) {
        answer.What = LookupAnswer::Kind::Message;
        answer.Message = answer.Passage.Message;
        return answer;
    }
    answer.What = LookupAnswer::Kind::Passage;
    // When verses 20-40 are asked for and the passage found ends at 25, the selection ends at 25
    // too.
    asked.Verse2 = std::min(asked.Verse2, answer.Passage.Verse2);
    answer.Reference = answer.Passage.CanonicalRef;
    return answer;
}

std::vector<CitedPassage> CitedPassages(const OpenVersion& version, std::string_view text,
                                        std::optional<const NumberingSystem*> numbering) {
    // Two kinds of "none" differ here: an absent `numbering` means the version's closest system,
    // while a null pointer inside it means reading with no numbering.
    return version.Citations(numbering ? *numbering : NumberingInForce(version, nullptr)).Read(text);
}

std::optional<std::string> PastedReference(const OpenVersion& version, std::string_view copied,
                                           std::optional<const NumberingSystem*> numbering) {
    const std::vector<CitedPassage> passages = CitedPassages(version, copied, numbering);
    if (passages.empty()) return std::nullopt;
    return PassageListReference(version.Books(), passages);
}

bool AsksForAPassage(const OpenVersion& version, std::string_view text,
                     std::optional<const NumberingSystem*> numbering) {
    // From the cheapest test to the dearest: the citation reader, which may have to be made first,
    // is used only when the word and the plain reference both fail. A reserved word counts even if
    // its document does not exist.
    if (ClassifyReservedWord(text) != ReservedWord::None) return true;
    if (ParseReference(text, version.Books()).Book != -1) return true;
    return !CitedPassages(version, text, numbering).empty();
}

}  // namespace oramiq
