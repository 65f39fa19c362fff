#include "ui/components/rich_text_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <string>

#include "engine/phrase_matcher.h"
#include "texts/windows1251.h"

namespace oramiq {

namespace {

constexpr qreal kHangingIndentPoints = 20;
constexpr qreal kTabStopsPoints[] = {1, 20, 30};

// Paragraph and line separators as the pane's text shows them: one '\n'
// each, so that positions in the text are positions in the pane.
QString WithLineFeeds(QString text) {
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    }
    return text;
}

QStringList SplitLines(const QString& text) {
    QString normalised = text;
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
        const auto byte = CodePointToWindows1251(c.unicode());
        bytes += static_cast<char>(byte ? *byte : 0);
    }
    return bytes;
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
    clear();
    QTextCursor cursor(document());
    cursor.setBlockFormat(paragraphFormat_);
    cursor.setBlockCharFormat(defaultCharFormat_);
    cursor.setCharFormat(defaultCharFormat_);
    setTextCursor(cursor);
    hasLines_ = false;
}

void RichTextPane::AddLine(const QString& line) {
    InsertPlainText(line);
}

void RichTextPane::InsertPlainText(const QString& text) {
    // The user's selection is not moved by text appended after it.
    const QTextCursor selection = textCursor();
    const int anchor = selection.anchor();
    const int position = selection.position();

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const QStringList lines = SplitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0 && !hasLines_ && document()->isEmpty()) {
            // The empty paragraph a cleared pane holds takes the first line.
            cursor.setBlockFormat(paragraphFormat_);
            cursor.setBlockCharFormat(defaultCharFormat_);
        } else {
            cursor.insertBlock(paragraphFormat_, defaultCharFormat_);
        }
        cursor.insertText(lines[i], defaultCharFormat_);
    }
    cursor.endEditBlock();
    hasLines_ = true;

    const QTextCursor now = textCursor();
    if (now.anchor() != anchor || now.position() != position) {
        QTextCursor restored(document());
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
    format.setTextIndent(-PointsToPixels(kHangingIndentPoints));
    QList<QTextOption::Tab> tabs;
    for (const qreal points : kTabStopsPoints) tabs.append(QTextOption::Tab(PointsToPixels(points), QTextOption::LeftTab));
    format.setTabPositions(tabs);
    paragraphFormat_ = format;
    ApplyParagraphFormatToAll();

    defaultCharFormat_.setForeground(QColor(Qt::black));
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
    paragraphFormat_ = format;
    ApplyParagraphFormatToAll();
}

void RichTextPane::ApplyParagraphFormatToAll() {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.setBlockFormat(paragraphFormat_);
}

void RichTextPane::SetDefaultFont(const QFont& font) {
    defaultCharFormat_.setFontFamilies(QStringList{font.family()});
    if (font.pointSizeF() > 0) {
        defaultCharFormat_.setFontPointSize(font.pointSizeF());
    } else {
        defaultCharFormat_.clearProperty(QTextFormat::FontPointSize);
        defaultCharFormat_.setProperty(QTextFormat::FontPixelSize, font.pixelSize());
    }
    setFont(font);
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
    const int to = std::clamp(static_cast<int>(std::min<long long>(static_cast<long long>(from) + std::max(length, 0), end)), from, end);
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextPane::SelectedText() const { return WithLineFeeds(textCursor().selectedText()); }

QString RichTextPane::Text() const { return document()->toPlainText(); }

int RichTextPane::TextLength() const { return document()->characterCount() - 1; }

int RichTextPane::Find(const QString& phrase, int start, int length) const {
    if (phrase.isEmpty()) return -1;
    const Windows1251Conversion converted = Utf16ToWindows1251(
        std::u16string_view(reinterpret_cast<const char16_t*>(phrase.utf16()), static_cast<std::size_t>(phrase.size())));
    if (!converted.ok() || converted.text.empty()) return -1;

    const QString text = Text();
    const int from = std::clamp(start, 0, static_cast<int>(text.size()));
    const long long wanted = length < 0 ? text.size() : static_cast<long long>(from) + length;
    const int to = static_cast<int>(std::min<long long>(wanted, text.size()));
    if (to <= from) return -1;

    const std::string range = ToWindows1251Bytes(QStringView(text).mid(from, to - from));
    const std::size_t found = PhraseMatcher(converted.text).Find(range);
    return found == std::string::npos ? -1 : from + static_cast<int>(found);
}

void RichTextPane::SetSelectionBoldNavy() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    format.setForeground(QColor(0, 0, 128));
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) cursor.mergeCharFormat(format);
}

void RichTextPane::CopySelection() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(SelectedText());
}

bool RichTextPane::LoadDocumentFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Не удаётся открыть файл «%1».").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = QStringLiteral("Не удаётся прочитать файл «%1».").arg(QDir::toNativeSeparators(path));
        return false;
    }

    // Rich-text documents will be read here when the pane is out of
    // plain-text mode; until then every file is shown as plain text.
    const std::u16string decoded =
        Windows1251ToUtf16(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QString text = QString::fromUtf16(decoded.data(), static_cast<qsizetype>(decoded.size()));
    // A final line break ends the last line rather than starting another.
    if (text.endsWith(QStringLiteral("\r\n"))) {
        text.chop(2);
    } else if (text.endsWith(u'\n') || text.endsWith(u'\r')) {
        text.chop(1);
    }

    ClearText();
    if (!text.isEmpty()) InsertPlainText(text);
    SetSelection(0, 0);
    return true;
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
    emit mouseReleased(button);
}

void RichTextPane::contextMenuEvent(QContextMenuEvent* event) {
    // The right button belongs to the program (it copies a quotation); the
    // pane has no menu of its own.
    event->accept();
}

void RichTextPane::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) KeepSelectionColours();
}

void RichTextPane::KeepSelectionColours() {
    // The selection keeps its colours while the pane has no focus, so a
    // selection made before a right click stays on show.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setBrush(QPalette::Inactive, role, colours.brush(QPalette::Active, role));
    }
    if (colours != palette()) setPalette(colours);
}

}  // namespace oramiq
