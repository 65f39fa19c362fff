// What the core reports as values (a failure, a place that does not exist, a
// note on a passage carried into another version), worded in the window's
// language.  In Russian the words are the core's own, letter for letter; the
// console programs print the core's.
#pragma once

#include <QString>
#include <exception>
#include <filesystem>

#include "engine/numbering/passage_mapping.h"
#include "engine/passages/passage_retrieval.h"
#include "engine/search/phrase_search.h"
#include "engine/versions/version_switch.h"
#include "texts/text_errors.h"

namespace oramiq {

// An error escaping an action or a reader: a file's failure, a text that is
// no number, a fixed text of the core; anything else as it was worded.
QString FailureText(const std::exception& error);

QString FileFailureText(const FileFailure& failure);

// "Бытие 51:1 не существует!" of a look-up that found nothing.
QString MissingVerseText(const PassageLookup& lookup);

// The line the pane shows when the version switched to lacks the passage on
// show; `title` is that version's.
QString CarriedMissingText(const CarriedPassage& carried, const QString& title);

// The note under a passage carried into the version titled `title`.
QString MappingNoteText(MappingLack lack, const QString& title);

// A version file left out because it is written in UTF-8.
QString Utf8VersionFileText(const std::filesystem::path& file);

// A search ended by a malformed chapter marker.
QString SearchErrorText(const PhraseSearch& search);

// A search phrase holding a character the texts' code page lacks: the
// message, or empty when the code page holds it all.
QString UnsearchablePhraseText(const QString& phrase);

// "1 стих", "3 стиха", "25 стихов".
QString HitCountCaption(std::size_t hits);

// What the hit list holds: its exact hits as HitCountCaption counts them,
// or, when near matches follow them, both kinds ("0 точных, 50 похожих").
QString HitListCountCaption(std::size_t exact, std::size_t similar);

}  // namespace oramiq
