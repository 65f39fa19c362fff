/*
 * Shows read-only text, either plain lines added one by one or a whole parsed rich document, and
 * lets the program search, select and highlight it. Paragraph and character defaults live in two
 * member formats, which later plain lines take on; changing the paragraph format also restyles
 * what is already shown. Positions are document positions throughout, one per character, so a
 * result of Find can go straight to SetSelection and then be highlighted. A highlight stores the
 * run's earlier format inside the new one, which is how ClearHighlights undoes it without a
 * separate list. The flag hasLines_ tells an untouched pane from one whose first line is empty.
 */
#include "ui/components/rich_text_pane.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/search/phrase_matcher.h"
#include "texts/windows1251.h"

namespace oramiq {

namespace {

constexpr qreal kHangingIndentPoints = 20;
// Pictures wider or taller than this (in pixels) are not shown.
constexpr int kMaxPictureSide = 8192;
// Points measured from where the first line starts, converted to pixels in SetDisplayFormat.
constexpr qreal kTabStopsPoints[] = {1, 20, 30};

// Paragraph and line separators as the pane's text shows them: one '\n'
// each, so that positions in the text are positions in the pane.
QString WithLineFeeds(QString text) {
    // Replaced one for one, so the length does not change.
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    }
    return text;
}

QStringList SplitLines(const QString& text) {
    QString normalised = text;
    // The pair must go first, or "\r\n" would turn into two line ends. "a\r\nb\rc" gives three
    // lines, and an empty text gives one empty line.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    return normalised.split(u'\n');
}

// The pane's characters as Windows-1251 bytes, one byte each; a character
// the code page lacks becomes NUL, which no phrase holds.
std::string ToWindows1251Bytes(QStringView text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        // One byte is written for each UTF-16 unit even when it has no code, so a byte offset in
        // the result is also a character offset in the text.
        const auto byte = CodePointToWindows1251(c.unicode());
        bytes += static_cast<char>(byte ? *byte : 0);
    }
    return bytes;
}

// The picture's image; a null one when it does not decode or claims a size
// beyond reason (then it is not decoded at all).
QImage DecodePicture(const rtf::Picture& picture) {
    // fromRawData does not copy, so the picture's data must stay alive while this function reads
    // it.
    const QByteArray data = QByteArray::fromRawData(picture.data.data(), static_cast<qsizetype>(picture.data.size()));
    for (const QByteArray& format :
         {QByteArray(picture.type == rtf::PictureType::Png ? "png" : "jpeg"), QByteArray()}) {
        // A fresh buffer for each attempt starts again at the first byte. The first attempt uses
        // the declared type; the second, with an empty format, lets Qt recognise the content,
        // which rescues a picture labelled with the wrong type.
        QBuffer buffer;
        buffer.setData(data);
        if (!buffer.open(QIODevice::ReadOnly)) return {};
        QImageReader reader(&buffer, format);
        // Read from the header before decoding, so a huge picture is refused without its memory
        // being allocated. The size can be invalid when the format does not tell it, hence the
        // second check on the decoded image.
        const QSize size = reader.size();
        if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)) return {};
        QImage image = reader.read();
        if (!image.isNull() && image.width() <= kMaxPictureSide && image.height() <= kMaxPictureSide) return image;
    }
    return {};
}

}  // namespace

RichTextPane::RichTextPane(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document()->setDocumentMargin(2);

    paragraphFormat_.setAlignment(Qt::AlignLeft);
    defaultCharFormat_.setFontFamilies(QStringList{font().family()});
    defaultCharFormat_.setFontPointSize(font().pointSizeF());
    KeepSelectionColours();
}

void RichTextPane::ClearText() {
    // Clearing removes the text, but the one empty paragraph left behind needs the pane's formats
    // again for the next line to start with them.
    clear();
    QTextCursor cursor(document());
    cursor.setBlockFormat(paragraphFormat_);
    cursor.setBlockCharFormat(defaultCharFormat_);
    cursor.setCharFormat(defaultCharFormat_);
    setTextCursor(cursor);
    hasLines_ = false;
}

void RichTextPane::AddLine(const QString& line) { InsertPlainText(line); }

QTextCharFormat RichTextPane::HeadingFormat(const QTextCharFormat& base) {
    QTextCharFormat format = base;
    format.setFontWeight(QFont::Bold);
    format.setForeground(QColor(0x99, 0x00, 0x00));
    return format;
}

void RichTextPane::AddHeadingLine(const QString& line) {
    // A changed copy, so the lines after the heading keep the default format.
    const QTextCharFormat heading = HeadingFormat(defaultCharFormat_);
    InsertPlainText(line, &heading);
}

void RichTextPane::InsertPlainText(const QString& text, const QTextCharFormat* format) {
    const QTextCharFormat& charFormat = format != nullptr ? *format : defaultCharFormat_;
    // The user's selection is not moved by text appended after it.
    const QTextCursor selection = textCursor();
    // Saved as plain positions: text is only appended at the end, so they stay valid, whereas a
    // cursor standing at the end would be pushed along by the insertion.
    const int anchor = selection.anchor();
    const int position = selection.position();

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const QStringList lines = SplitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // isEmpty() alone is not enough: after AddLine("") the document is still empty, but
        // hasLines_ is set, so the next line rightly starts a second paragraph.
        if (i == 0 && !hasLines_ && document()->isEmpty()) {
            // The empty paragraph a cleared pane holds takes the first line.
            cursor.setBlockFormat(paragraphFormat_);
            cursor.setBlockCharFormat(charFormat);
        } else {
            cursor.insertBlock(paragraphFormat_, charFormat);
        }
        cursor.insertText(lines[i], charFormat);
    }
    cursor.endEditBlock();
    hasLines_ = true;

    const QTextCursor now = textCursor();
    if (now.anchor() != anchor || now.position() != position) {
        QTextCursor restored(document());
        // Anchor first, then position with KeepAnchor, which also keeps the direction of a
        // selection made backwards.
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
}

void RichTextPane::SetDisplayFormat() {
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignLeft);
    // The second and later lines start 20 points right of the first, which
    // starts at the left edge.
    format.setLeftMargin(PointsToPixels(kHangingIndentPoints));
    // The negative indent cancels the margin for the first line only. At 96 dpi, 20 points are
    // 26.7 pixels, so the first line starts at 0 and wrapped lines at 26.7.
    format.setTextIndent(-PointsToPixels(kHangingIndentPoints));
    QList<QTextOption::Tab> tabs;
    for (const qreal points : kTabStopsPoints)
        tabs.append(QTextOption::Tab(PointsToPixels(points), QTextOption::LeftTab));
    format.setTabPositions(tabs);
    paragraphFormat_ = format;
    ApplyParagraphFormatToAll();

    defaultCharFormat_.setForeground(QColor(Qt::black));
    // Merging a format that holds only the colour leaves fonts and weights alone. Headings already
    // in the pane turn black but stay bold; headings added later are dark red again.
    QTextCharFormat black;
    black.setForeground(QColor(Qt::black));
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(black);
    all.mergeBlockCharFormat(black);
}

void RichTextPane::SetQuotationFormat() {
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignLeft);
    format.setLeftMargin(0);
    format.setTextIndent(0);
    // This format sets no tab stops, so those of SetDisplayFormat are dropped along with its
    // indent. Character formats are not touched.
    paragraphFormat_ = format;
    ApplyParagraphFormatToAll();
}

void RichTextPane::ApplyParagraphFormatToAll() {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    // Replaces the whole paragraph format instead of merging, so nothing of the previous one
    // lingers.
    all.setBlockFormat(paragraphFormat_);
}

void RichTextPane::SetDefaultFont(const QFont& font) {
    defaultCharFormat_.setFontFamilies(QStringList{font.family()});
    // pointSizeF() is -1 for a font sized in pixels; such a font is stored by its pixel size, and
    // the point size is removed so that the two do not compete.
    if (font.pointSizeF() > 0) {
        defaultCharFormat_.setFontPointSize(font.pointSizeF());
    } else {
        defaultCharFormat_.clearProperty(QTextFormat::FontPointSize);
        defaultCharFormat_.setProperty(QTextFormat::FontPixelSize, font.pixelSize());
    }
    setFont(font);
    // Characters already shown keep the formats they were inserted with. An empty pane has none,
    // so its single paragraph is given the new font directly.
    if (document()->isEmpty()) {
        QTextCursor cursor(document());
        cursor.setBlockCharFormat(defaultCharFormat_);
    }
}

void RichTextPane::SelectAll() { selectAll(); }

int RichTextPane::SelectionStart() const { return textCursor().selectionStart(); }

int RichTextPane::SelectionLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextPane::SetSelection(int start, int length) {
    const int end = TextLength();
    const int from = std::clamp(start, 0, end);
    // The sum is made in long long, so a very large length cannot overflow. In a text of 100
    // characters, start 95 with length 10 selects 95 to 100; a negative length counts as 0.
    const int to = std::clamp(
        static_cast<int>(std::min<long long>(static_cast<long long>(from) + std::max(length, 0), end)), from, end);
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextPane::SelectedText() const { return WithLineFeeds(textCursor().selectedText()); }

QString RichTextPane::Text() const { return document()->toPlainText(); }

// The count includes the paragraph separator that ends the document, so an empty pane counts 1 and
// has length 0.
int RichTextPane::TextLength() const { return document()->characterCount() - 1; }

int RichTextPane::Find(const QString& phrase, int start, int length) const {
    if (phrase.isEmpty()) return -1;
    // The phrase is searched for in the code page's bytes. One that does not convert is reported
    // as not found.
    const Windows1251Conversion converted = Utf16ToWindows1251(std::u16string_view(
        reinterpret_cast<const char16_t*>(phrase.utf16()), static_cast<std::size_t>(phrase.size())));
    if (!converted.ok() || converted.text.empty()) return -1;

    // toPlainText() gives one character for each document position, so an offset in it is a cursor
    // position too.
    const QString text = Text();
    const int from = std::clamp(start, 0, static_cast<int>(text.size()));
    // A negative length means up to the end of the text; the sum is made in long long against
    // overflow.
    const long long wanted = length < 0 ? text.size() : static_cast<long long>(from) + length;
    const int to = static_cast<int>(std::min<long long>(wanted, text.size()));
    if (to <= from) return -1;

    const std::string range = ToWindows1251Bytes(QStringView(text).mid(from, to - from));
    const std::size_t found = PhraseMatcher(converted.text).Find(range);
    // The match is counted from the start of the range, so a hit at byte 3 of a range starting at
    // 10 is position 13.
    return found == std::string::npos ? -1 : from + static_cast<int>(found);
}

namespace {

// A highlighted run keeps the format it had before, so that the highlight
// can be taken back.
constexpr int kFormatBeforeHighlight = QTextFormat::UserProperty + 1;

struct Run {
    int Start, End;
    QTextCharFormat Format;
};

// The runs of one format within [start, end).
std::vector<Run> RunsWithin(const QTextDocument* document, int start, int end) {
    std::vector<Run> runs;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Runs that reach over the edge are cut to the range: a fragment from 5 to 15 in the
            // range 10 to 20 gives 10 to 15. Paragraph separators belong to no fragment, so they
            // are left out.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to) runs.push_back({from, to, fragment.charFormat()});
        }
    }
    return runs;
}

void SetRunFormat(QTextDocument* document, const Run& run, const QTextCharFormat& format) {
    QTextCursor cursor(document);
    cursor.setPosition(run.Start);
    cursor.setPosition(run.End, QTextCursor::KeepAnchor);
    // Sets the format outright instead of merging it, so a restored run also loses the stored
    // earlier format.
    cursor.setCharFormat(format);
}

}  // namespace

void RichTextPane::SetSelectionBoldNavy() {
    QTextCharFormat highlight;
    highlight.setFontWeight(QFont::Bold);
    highlight.setFontItalic(false);
    highlight.setFontUnderline(false);
    highlight.setFontStrikeOut(false);
    highlight.setForeground(QColor(0, 0, 128));
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return;
    // The runs are collected before the first is changed, because changing formats can split or
    // join the fragments being walked. The text keeps its length, so the collected positions stay
    // right.
    for (const Run& run : RunsWithin(document(), cursor.selectionStart(), cursor.selectionEnd())) {
        QTextCharFormat format = run.Format;
        format.merge(highlight);
        // Only the first highlight stores the earlier format. Highlighting the run again must not
        // overwrite it with an already navy one, or ClearHighlights would bring back the navy
        // text.
        if (!run.Format.hasProperty(kFormatBeforeHighlight))
            format.setProperty(kFormatBeforeHighlight, QVariant(static_cast<const QTextFormat&>(run.Format)));
        SetRunFormat(document(), run, format);
    }
}

void RichTextPane::ClearHighlights() {
    for (const Run& run : RunsWithin(document(), 0, document()->characterCount())) {
        if (!run.Format.hasProperty(kFormatBeforeHighlight)) continue;
        // Read back as the plain QTextFormat it was stored as, then turned into a character
        // format.
        SetRunFormat(document(), run, run.Format.property(kFormatBeforeHighlight).value<QTextFormat>().toCharFormat());
    }
}

void RichTextPane::CopySelection() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(SelectedText());
}

void RichTextPane::ShowRichDocument(const rtf::Document& document) {
    ClearText();
    InsertRichDocument(document);
    // Set here because InsertRichDocument does not do it: a line added later starts its own
    // paragraph, even after a document without text.
    hasLines_ = true;
    SetSelection(0, 0);
}

void RichTextPane::ShowPlainText(const QString& text) {
    ClearText();
    // An empty text leaves hasLines_ false, so the next line added fills the first paragraph
    // instead of following a blank one.
    if (!text.isEmpty()) InsertPlainText(text);
    SetSelection(0, 0);
}

void RichTextPane::InsertRichDocument(const rtf::Document& document) {
    QTextCursor cursor(this->document());
    // One edit block groups the insertions, so the document is laid out once at the end and not
    // after each run.
    cursor.beginEditBlock();
    bool first = true;
    for (const rtf::Paragraph& paragraph : document.paragraphs) {
        const QTextBlockFormat blockFormat = ToBlockFormat(paragraph.format);
        const QTextCharFormat markFormat = ToCharFormat(paragraph.markFormat);
        if (first) {
            // The empty paragraph a cleared pane holds takes the first one.
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(markFormat);
            first = false;
        } else {
            // The paragraph is opened with its own formats before its runs are inserted, so one
            // without runs still appears as an empty line.
            cursor.insertBlock(blockFormat, markFormat);
        }
        for (const rtf::Run& run : paragraph.runs) {
            if (run.picture) {
                InsertPicture(cursor, *run.picture);
                continue;
            }
            QString text = QString::fromUtf16(run.text.data(), static_cast<qsizetype>(run.text.size()));
            text.replace(QChar(0x2028), QChar::LineSeparator);
            cursor.insertText(text, ToCharFormat(run.format));
        }
    }
    cursor.endEditBlock();
}

QTextBlockFormat RichTextPane::ToBlockFormat(const rtf::ParagraphFormat& format) const {
    QTextBlockFormat block;
    switch (format.alignment) {
        case rtf::Alignment::Left: block.setAlignment(Qt::AlignLeft); break;
        case rtf::Alignment::Center: block.setAlignment(Qt::AlignHCenter); break;
        case rtf::Alignment::Right: block.setAlignment(Qt::AlignRight); break;
        case rtf::Alignment::Justify: block.setAlignment(Qt::AlignJustify); break;
    }
    // A twip is a twentieth of a point: 720 twips are 36 points, or 48 pixels at 96 dpi.
    const auto pixels = [this](int twips) { return PointsToPixels(twips / 20.0); };
    block.setLeftMargin(pixels(format.leftIndent));
    block.setRightMargin(pixels(format.rightIndent));
    block.setTextIndent(pixels(format.firstLineIndent));
    block.setTopMargin(pixels(format.spaceBefore));
    block.setBottomMargin(pixels(format.spaceAfter));
    if (!format.tabStops.empty()) {
        // The document measures tab stops from the left edge of the text;
        // the pane from where the paragraph's first line starts.
        const int firstLineStart = format.leftIndent + format.firstLineIndent;
        QList<QTextOption::Tab> tabs;
        for (const int stop : format.tabStops) {
            // With a left indent of 720 and a first line indent of -360, the line starts at 360,
            // so a stop at 1440 becomes 1080 twips, or 72 pixels at 96 dpi. Stops at or before the
            // start would not be positive and are dropped.
            if (stop > firstLineStart)
                tabs.append(QTextOption::Tab(pixels(stop - firstLineStart), QTextOption::LeftTab));
        }
        block.setTabPositions(tabs);
    }
    return block;
}

QTextCharFormat RichTextPane::ToCharFormat(const rtf::CharFormat& format) const {
    QTextCharFormat chars;
    if (!format.fontName.empty()) {
        chars.setFontFamilies(
            QStringList{QString::fromUtf8(format.fontName.data(), static_cast<qsizetype>(format.fontName.size()))});
    } else if (defaultCharFormat_.hasProperty(QTextFormat::FontFamilies)) {
        // A run that names no font takes the pane's own family.
        chars.setFontFamilies(defaultCharFormat_.fontFamilies().toStringList());
    }
    // The size comes in half points: 24 is 12 points.
    chars.setFontPointSize(format.fontSize / 2.0);
    chars.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(format.italic);
    chars.setFontUnderline(format.underline);
    chars.setFontStrikeOut(format.strike);
    if (format.colour) {
        chars.setForeground(QColor(format.colour->red, format.colour->green, format.colour->blue));
    } else {
        // Set outright, so uncoloured text is black whatever the palette's text colour is.
        chars.setForeground(QColor(Qt::black));
    }
    if (format.highlight) {
        chars.setBackground(QColor(format.highlight->red, format.highlight->green, format.highlight->blue));
    }
    return chars;
}

void RichTextPane::InsertPicture(QTextCursor& cursor, const rtf::Picture& picture) {
    const QImage image = DecodePicture(picture);
    // A picture that cannot be shown is skipped, and the text around it closes up. Past this point
    // the image's sides are at least 1, so the divisions below are sound.
    if (image.isNull()) return;

    // The wanted size: in twips when given, else the picture's pixels, scaled.
    qreal width = picture.goalWidth > 0 ? PointsToPixels(picture.goalWidth / 20.0) : image.width();
    qreal height = picture.goalHeight > 0 ? PointsToPixels(picture.goalHeight / 20.0) : image.height();
    // With only one side given, the other follows the image's proportions: a 200x100 image with a
    // goal width of 1500 twips is 100 pixels wide at 96 dpi, so 50 high.
    if (picture.goalWidth > 0 && picture.goalHeight <= 0) height = width * image.height() / image.width();
    if (picture.goalHeight > 0 && picture.goalWidth <= 0) width = height * image.width() / image.height();
    // The scales are percentages, so 100 pixels at 50 become 50. The lower bound of 1 keeps a zero
    // or negative scale from giving an empty picture.
    width = std::clamp(width * picture.scaleX / 100.0, 1.0, static_cast<qreal>(kMaxPictureSide));
    height = std::clamp(height * picture.scaleY / 100.0, 1.0, static_cast<qreal>(kMaxPictureSide));

    // The counter gives each inserted picture a name of its own, so one never replaces another's
    // image in the document. The image is registered under that name before the text refers to it.
    const QUrl name(QStringLiteral("oramiq-picture:%1").arg(++pictureCount_));
    document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat imageFormat;
    imageFormat.setName(name.toString());
    imageFormat.setWidth(width);
    imageFormat.setHeight(height);
    cursor.insertImage(imageFormat);
}

qreal RichTextPane::PointsToPixels(qreal points) const { return points * logicalDpiX() / 72.0; }

void RichTextPane::mousePressEvent(QMouseEvent* event) {
    QTextEdit::mousePressEvent(event);
    // Every button's press is ours, so that its release comes back here.
    event->accept();
}

void RichTextPane::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    QTextEdit::mouseReleaseEvent(event);
    // Emitted after the base class has finished, so a slot that reads the selection sees its final
    // state.
    emit mouseReleased(button);
}

void RichTextPane::contextMenuEvent(QContextMenuEvent* event) {
    // The right button belongs to the program (it copies a quotation); the
    // pane has no menu of its own.
    event->accept();
}

void RichTextPane::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    // The theme or the program may have brought back a separate inactive selection colour, so it
    // is overwritten again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) KeepSelectionColours();
}

void RichTextPane::KeepSelectionColours() {
    // The selection keeps its colours while the pane has no focus, so a
    // selection made before a right click stays on show.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setBrush(QPalette::Inactive, role, colours.brush(QPalette::Active, role));
    }
    // setPalette() causes another PaletteChange, which leads back here through changeEvent;
    // setting it only when something differs ends that loop.
    if (colours != palette()) setPalette(colours);
}

}  // namespace oramiq
