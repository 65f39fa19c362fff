// The passages a typed reference stands for in a version, by either reading
// of it (reference_reading.h): the notation's one passage, read as a fresh
// look-up row reads it (a reference without verses is the whole chapter), or
// the citation reader's passages.
#pragma once

#include <string_view>
#include <vector>

#include "engine/references/citation_reader.h"

namespace oramiq {

// Empty when the version has no such passage.
std::vector<CitedPassage> ReferencePassages(std::string_view reference, const CitationReader& reader);

}  // namespace oramiq
