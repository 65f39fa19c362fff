/*
 * Answers what a passage of one version becomes in another. Switching first tries to map the
 * reference through both numberings and falls back to the same book, chapter and verses; the other
 * two functions turn a reference or a look-up's answer into cited passages, then map or align
 * those.
 */
#include "engine/versions/passage_in_version.h"

#include "engine/passages/passage_retrieval.h"
#include "engine/references/reference_reading.h"
#include "engine/versions/open_version.h"
#include "texts/text_errors.h"

namespace oramiq {

bool CarriesOver(const PassageOnShow& shown) {
    return shown.Book != 0 && !shown.Reference.empty() && ClassifyReservedWord(shown.Reference) == ReservedWord::None;
}

SwitchAnswer AnswerSwitch(const PassageOnShow& shown, const BookTable& shownBooks, const NumberedVersion* left,
                          const NumberedVersion& to) {
    SwitchAnswer answer;
    if (!CarriesOver(shown)) return answer;
    if (left != nullptr) {
        try {
            // Built from the books the passage was shown with, not the left version's own, so the
            // reference is read as it was on show.
            MappedVersion from(shownBooks, left->Version.Contents(), left->Numbering);
            from.Reader = &left->Version.Citations(left->Numbering);
            answer.Mapped = CarryReference(shown.Reference, from, MappedVersion(to), to.Version.Title());
        } catch (const IoError&) {
            answer.Mapped = {};  // carried over without the mapping, which says what went wrong
        }
        if (answer.Mapped.Carried) {
            answer.What = SwitchAnswer::Kind::Mapped;
            return answer;
        }
    }
    // Reached with no left version, after a failed read, or when the mapping carried nothing. It
    // stands outside the try, so an IoError thrown here reaches the caller.
    answer.Carried = CarryPassageOver(shownBooks, shown.Book, shown.Chapter, shown.Verse1, shown.Verse2,
                                      shown.Reference, to.Version);
    answer.What = SwitchAnswer::Kind::Carried;
    return answer;
}

ReferenceInVersion MapReference(std::string_view reference, const NumberedVersion& from, const NumberedVersion& to) {
    ReferenceInVersion mapped;
    const std::vector<CitedPassage> passages = ReferencePassages(reference, from.Version.Citations(from.Numbering));
    // With no passage read, Mapping and Note stay empty and Read alone tells the caller why.
    mapped.Read = !passages.empty();
    if (!mapped.Read) return mapped;
    mapped.Mapping = MapPassages(passages, MappedVersion(from), MappedVersion(to));
    mapped.Note = MappingNote(mapped.Mapping, to.Version.Title());
    return mapped;
}

ParallelPassages PassagesBeside(const LookupAnswer& answer, const NumberedVersion& current,
                                std::span<const NumberedVersion> others) {
    if (others.empty()) return {};
    const std::vector<CitedPassage> passages = AnsweredPassages(answer);
    if (passages.empty()) return {};
    return AlignPassages(current, passages, others);
}

}  // namespace oramiq
