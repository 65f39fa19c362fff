// One of the program's documents shown in a text pane from where it lies: a
// file beside the program, or a copy built in (its resource path).
#pragma once

#include <QString>

#include "ui/components/rich_text_pane.h"

namespace oramiq {

// Shows the document at `path` in `pane` (ReadProgramDocument tells what it
// holds).  False, with a message for the user naming the file, when it
// cannot be read, is too large or is a broken rich-text document; the pane
// is then left as it was.
bool ShowDocumentFile(RichTextPane& pane, const QString& path, QString* error);

}  // namespace oramiq
