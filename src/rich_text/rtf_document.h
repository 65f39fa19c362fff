// A rich-text document as the reader hands it to the text pane: paragraphs
// of formatted runs, some of which are pictures.  No toolkit types: the pane
// turns this into its own document, tests look at it directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oramiq::rtf {

// Lengths are in twips (1/20 of a point), as the format writes them.
enum class Alignment { Left, Center, Right, Justify };

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;         // twips
    int rightIndent = 0;        // twips
    int firstLineIndent = 0;    // twips, relative to the left indent; negative hangs
    int spaceBefore = 0;        // twips
    int spaceAfter = 0;         // twips
    std::vector<int> tabStops;  // \txN: twips from the left edge of the text, in order of writing

    bool operator==(const ParagraphFormat&) const = default;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

struct CharFormat {
    std::string fontName;  // UTF-8; empty when the document names no font
    int fontSize = 24;     // half-points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::optional<Rgb> colour;     // none: the reader's default colour
    std::optional<Rgb> highlight;  // none: no background

    bool operator==(const CharFormat&) const = default;
};

enum class PictureType { Png, Jpeg };

struct Picture {
    PictureType type = PictureType::Png;
    std::string data;    // the picture file's bytes
    int width = 0;       // \picw: in pixels for PNG and JPEG; 0 when not given
    int height = 0;      // \pich
    int goalWidth = 0;   // \picwgoal: the wanted width in twips; 0 when not given
    int goalHeight = 0;  // \pichgoal
    int scaleX = 100;    // \picscalex, percent
    int scaleY = 100;    // \picscaley, percent
};

// A stretch of text in one format, or one picture (then `text` is empty).
// Inside the text a tab is '\t' and a line break that does not end the
// paragraph is U+2028.
struct Run {
    CharFormat format;
    std::u16string text;
    std::optional<Picture> picture;
};

struct Paragraph {
    ParagraphFormat format;
    CharFormat markFormat;  // the format of the paragraph mark: the height of an empty paragraph
    std::vector<Run> runs;
};

struct Document {
    std::vector<Paragraph> paragraphs;
};

}  // namespace oramiq::rtf
