// A list whose entries each carry a radio button: at most one entry is
// ticked.  Clicking an entry's radio button, or Space on the current entry,
// ticks it and unticks the others; clicking the text beside the button only
// makes the entry current.
#pragma once

#include <QListWidget>

namespace oramiq {

class RadioCheckList : public QListWidget {
    Q_OBJECT

public:
    explicit RadioCheckList(QWidget* parent = nullptr);

    int CheckedIndex() const;  // -1 when no entry is ticked
    // Ticks the entry and unticks the others; an index outside the list
    // unticks them all.
    void SetChecked(int index);
    QString EntryText(int index) const;
    int EntryCount() const;
    void AddEntry(const QString& text);

    // Where an entry's radio button is drawn, in viewport coordinates.
    QRect RadioRect(int index) const;
    // The same for an entry whose row occupies itemRect.
    QRect RadioRectIn(const QRect& itemRect) const;

signals:
    // A mouse click in the list (reported at the release), or a change of
    // the current entry by the keyboard.  Changes made by the program are
    // not reported.
    void clicked();
    // The user ticked another entry (radio button or Space).
    void ticked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool TickAt(const QPoint& viewportPos);
    void UserTick(int index);
    void CurrentChanged();

    bool mouseHeld_ = false;    // a press in the list awaits its release
    bool keyHandling_ = false;  // a key press is being handled
};

}  // namespace oramiq
