// The read-only text pane: passages, hit verses, quotations and documents.
// Positions are counted in the pane's own characters from 0, a paragraph
// break being one character; Text() gives paragraph breaks as '\n', so its
// indices are pane positions.
#pragma once

#include <QFont>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "rich_text/rtf_document.h"

namespace oramiq {

class RichTextPane : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextPane(QWidget* parent = nullptr);

    void ClearText();

    // Appends one paragraph (a line break inside the text starts another)
    // in the current paragraph format and the default character format.
    void AddLine(const QString& line);
    // A heading over verses (a passage's reference in a list, a chapter's
    // mark inside a range): a paragraph of its own in bold rubric red.
    void AddHeadingLine(const QString& line);

    // The lines added while one lives are laid out together when it ends,
    // instead of the pane laying itself out again after each: from the top,
    // as far as the pane shows them, and the rest while the program waits
    // for the user, as a pane given its whole text at once lays it out.
    class LineBatch {
    public:
        explicit LineBatch(RichTextPane& pane)
            : cursor_(pane.document()), layoutWasEnabled_(pane.document()->isLayoutEnabled()) {
            pane.document()->setLayoutEnabled(false);
            cursor_.beginEditBlock();
        }
        ~LineBatch() {
            cursor_.endEditBlock();
            cursor_.document()->setLayoutEnabled(layoutWasEnabled_);
        }
        LineBatch(const LineBatch&) = delete;
        LineBatch& operator=(const LineBatch&) = delete;

    private:
        QTextCursor cursor_;
        bool layoutWasEnabled_;
    };
    // The character format of headings.
    static QTextCharFormat HeadingFormat(const QTextCharFormat& base);

    // The passage layout, for what is added from now on and for the
    // paragraphs already there: black text, the verse number at the left and
    // every line of the verse text at 20 points (a hanging indent of 20
    // points, tab stops at 1, 20 and 30 points), aligned left.
    void SetDisplayFormat();
    // The quotation layout: no tab stops, no hanging indent.
    void SetQuotationFormat();

    // Name and size of text added later; also the pane's own font.
    void SetDefaultFont(const QFont& font);
    const QTextCharFormat& DefaultCharFormat() const { return defaultCharFormat_; }
    const QTextBlockFormat& ParagraphFormat() const { return paragraphFormat_; }

    void SelectAll();
    int SelectionStart() const;
    int SelectionLength() const;
    void SetSelection(int start, int length);
    QString SelectedText() const;
    QString Text() const;
    int TextLength() const;

    // First occurrence of the phrase lying wholly within [start,
    // start + length), without regard to case as the program compares
    // Windows-1251 text; -1 when there is none, when the phrase is empty
    // and when it has a character the code page lacks.
    int Find(const QString& phrase, int start, int length) const;

    // Bold alone (no italic, underline or strike-out) in navy on the
    // selection.
    void SetSelectionBoldNavy();
    // Gives every highlighted run back the format it had before.
    void ClearHighlights();

    // The selected text on the clipboard as plain text with '\n' breaks.
    void CopySelection();

    // Replaces the content by a rich-text document with its formatting and
    // pictures, the caret at its start.
    void ShowRichDocument(const rtf::Document& document);
    // Replaces the content by plain text, one paragraph a line, the caret at
    // its start.
    void ShowPlainText(const QString& text);

    // Points to the pane's pixels (the screen's logical resolution).
    qreal PointsToPixels(qreal points) const;

signals:
    // Every mouse button released over the pane, after its own handling.
    void mouseReleased(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyParagraphFormatToAll();
    void InsertPlainText(const QString& text, const QTextCharFormat* format = nullptr);
    void KeepSelectionColours();
    void InsertRichDocument(const rtf::Document& document);
    QTextBlockFormat ToBlockFormat(const rtf::ParagraphFormat& format) const;
    QTextCharFormat ToCharFormat(const rtf::CharFormat& format) const;
    void InsertPicture(QTextCursor& cursor, const rtf::Picture& picture);

    bool hasLines_ = false;  // a line was added since the pane was cleared
    QTextBlockFormat paragraphFormat_;
    QTextCharFormat defaultCharFormat_;
    int pictureCount_ = 0;  // names the pictures of loaded documents
};

}  // namespace oramiq
