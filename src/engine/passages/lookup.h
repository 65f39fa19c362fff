// The look-up: what the text of the reference field, a pasted clipboard or
// the command line asks to be shown, decided in one place for every caller.
// The window (the Find button, Enter, F1, F2, a reference handed over by a
// later start, a search hit) and oramiq-cli's lookup, quote and refs ask
// here and only present the answer.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/passages/passage_list.h"
#include "engine/passages/passage_retrieval.h"
#include "engine/references/citation_reader.h"

namespace oramiq {

class OpenVersion;

struct LookupRequest {
    // The reference text as typed or pasted (Windows-1251): the window's
    // CurrentRef, the command line's operand.
    std::string_view Text;

    // The passage the window's look-up row holds after the reference
    // field's reading (which the user may also have set by hand).  Without
    // one, the text's own passage is looked up (NotationPassage: a reference
    // without verses asks for its whole chapter).
    std::optional<CitedPassage> Selected;

    // Where the documents of the reserved words lie; without it the reserved
    // words are read as references like any other text.
    std::optional<std::filesystem::path> DocumentDir;

    // The numbering in force for the version (the one its settings name,
    // else the one its chapters tell), by which the two numbers of a chapter
    // in a citation are read; without it, the one its chapters tell.  Asked
    // only when the text is read as citations: finding a numbering costs
    // more than a look-up in the program's own notation.
    std::function<const NumberingSystem*()> Numbering = nullptr;

    // The documents the program carries built in, by file name ("Help.pvr"):
    // shown where DocumentDir holds no file of that name.
    std::function<bool(const std::string& fileName)> BuiltInDocument = nullptr;

    // The language the documents are read in (the window's, an ISO 639 code);
    // empty: the program's own.
    std::string DocumentLanguage = {};
};

struct LookupAnswer {
    enum class Kind {
        Passage,       // one passage of the program's notation: Passage.Lines
        Passages,      // citations as texts write them: Shown
        Document,      // a rich-text document: Document
        SystemReport,  // the report on the system
        Message,       // a verse that does not exist: Message, nothing shown
    };
    Kind What = Kind::Message;
    PassageLookup Passage;            // Passage
    std::vector<ShownPassage> Shown;  // Passages
    std::filesystem::path Document;   // Document: the file, or the built-in copy's name (FindDocument)
    bool DocumentBuiltIn = false;     // Document: the copy built into the program
    std::string Message;              // Message (Windows-1251)

    // Passage and Passages: the reference written back into the field, the
    // passage for the look-up row to show (within one chapter: the passage
    // looked up, its last verse lowered to the chapter's end; of a list, the
    // first passage's first chapter), and the passage title.
    std::string Reference;
    CitedPassage Selected;
    std::string Title;

    // The lines the pane shows for Passage and Passages, headings marked.
    std::vector<PaneLine> Lines() const;
};

// Which document answers a reserved word in `language`, and where it comes
// from: its file in `dir`, which overrides the copy built into the program,
// else that copy (`builtIn` says which there are; without it there are
// none).  Nothing when neither is there.  Where the document comes from, the
// one in `language` is taken when it is there: the name with the language
// before the extension (Help.en.pvr); else the one without (Help.pvr), which
// is in the program's own language.
struct DocumentPlace {
    std::filesystem::path Document;  // the file, or the built-in copy's name
    bool BuiltIn = false;
};
std::optional<DocumentPlace> FindDocument(ReservedWord word, const std::filesystem::path& dir,
                                          std::string_view language,
                                          const std::function<bool(const std::string& fileName)>& builtIn);

// Decides what the request shows and reads it from the open version.
LookupAnswer LookUp(const OpenVersion& version, const LookupRequest& request);

// The same with the version asked for only when the text needs it (a
// reserved word shows its document or the report without it).  `version`
// may throw IoError.
LookupAnswer LookUp(const std::function<std::shared_ptr<const OpenVersion>()>& version, const LookupRequest& request);

// The passages cited anywhere in a text (a copied page, a sermon), as far as
// the version has them, two numbers of a chapter read by `numbering` as
// LookupRequest::Numbering.  At most the reader's limit of text is read.
std::vector<CitedPassage> CitedPassages(const OpenVersion& version, std::string_view text,
                                        std::optional<const NumberingSystem*> numbering = std::nullopt);

// What F2 puts into the reference field for a copied text: the citations in
// it as one reference, or nothing when it cites none (the text is then pasted
// as it stands).  `numbering` as CitedPassages takes it.
std::optional<std::string> PastedReference(const OpenVersion& version, std::string_view copied,
                                           std::optional<const NumberingSystem*> numbering = std::nullopt);

// Whether the text asks the look-up for anything: a reserved word, a book
// the program's notation finds in it, or a passage the version has cited in
// it.  Any other text would only report a place under no book, which nobody
// asked for: F2 and a reference handed over from outside do not look it up.
bool AsksForAPassage(const OpenVersion& version, std::string_view text,
                     std::optional<const NumberingSystem*> numbering = std::nullopt);

}  // namespace oramiq
