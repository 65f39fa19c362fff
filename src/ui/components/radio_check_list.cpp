/*
 * Keeps a tick per row as item data and has a delegate draw it as a radio button beside the text.
 * The delegate and the hit test both take the button's place from RadioRectIn, so what is drawn
 * and what reacts to a click stay the same area. User ticks by mouse or Space meet in UserTick,
 * which emits ticked, while SetChecked changes the data silently. The clicked signal is separate:
 * two flags tell a mouse press and a key press in progress from changes made by the program.
 */
#include "ui/components/radio_check_list.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace oramiq {

namespace {

constexpr int kCheckedRole = Qt::UserRole + 1;
constexpr int kRadioMargin = 2;   // left of the radio button
constexpr int kRadioSpacing = 4;  // between the button and the text

QSize RadioSize(const QWidget* widget) {
    const QStyle* style = widget->style();
    return {style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget),
            style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, widget)};
}

// Draws each entry as a radio button followed by its text; the selection
// highlight covers the text only.
class RadioDelegate : public QStyledItemDelegate {
public:
    explicit RadioDelegate(RadioCheckList* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect radio = list_->RadioRectIn(option.rect);

        QStyleOptionViewItem text = option;
        initStyleOption(&text, index);
        // QRect::right() is the last pixel inside, hence the + 1. With a 13-pixel button in a row
        // starting at 0, the button covers 2 to 14 and the text starts at 19.
        text.rect.setLeft(radio.right() + 1 + kRadioSpacing);
        const QWidget* widget = option.widget ? option.widget : list_;
        QStyle* style = widget->style();
        style->drawControl(QStyle::CE_ItemViewItem, &text, painter, widget);

        QStyleOptionButton button;
        button.rect = radio;
        button.palette = option.palette;
        button.state = QStyle::State_None;
        if (option.state & QStyle::State_Enabled) button.state |= QStyle::State_Enabled;
        button.state |= index.data(kCheckedRole).toBool() ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &button, painter, widget);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QSize radio = RadioSize(list_);
        // The same three widths that paint puts before the text, 2 + 13 + 4 = 19 for a 13-pixel
        // button; without them long entries would be cut off.
        size.rwidth() += kRadioMargin + radio.width() + kRadioSpacing;
        size.setHeight(std::max(size.height(), radio.height() + 2));
        return size;
    }

private:
    RadioCheckList* list_;
};

}  // namespace

RadioCheckList::RadioCheckList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new RadioDelegate(this));
    connect(this, &QListWidget::currentRowChanged, this, &RadioCheckList::CurrentChanged);
}

int RadioCheckList::CheckedIndex() const {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(kCheckedRole).toBool()) return row;
    }
    return -1;
}

void RadioCheckList::SetChecked(int index) {
    // Writing each row, not just the new one, is what keeps at most one entry ticked; -1 matches
    // no row and so clears them.
    for (int row = 0; row < count(); ++row) item(row)->setData(kCheckedRole, row == index);
}

QString RadioCheckList::EntryText(int index) const {
    // item() gives null for an index outside the list, which becomes an empty string.
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

int RadioCheckList::EntryCount() const { return count(); }

void RadioCheckList::AddEntry(const QString& text) {
    auto* entry = new QListWidgetItem(text);
    entry->setData(kCheckedRole, false);
    addItem(entry);
}

QRect RadioCheckList::RadioRectIn(const QRect& itemRect) const {
    const QSize size = RadioSize(this);
    // Centred in the row's height: a 13-pixel button in a 20-pixel row starts (20 - 13) / 2 = 3
    // pixels below its top.
    return {itemRect.left() + kRadioMargin, itemRect.top() + (itemRect.height() - size.height()) / 2, size.width(),
            size.height()};
}

QRect RadioCheckList::RadioRect(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? RadioRectIn(visualItemRect(entry)) : QRect();
}

bool RadioCheckList::TickAt(const QPoint& viewportPos) {
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid()) return false;
    // For right and middle presses this is not reached; a left press on the text fails here and
    // leaves the tick alone.
    if (!RadioRect(index.row()).contains(viewportPos)) return false;
    UserTick(index.row());
    return true;
}

void RadioCheckList::UserTick(int index) {
    if (index == CheckedIndex()) return;  // a ticked entry stays ticked
    SetChecked(index);
    emit ticked(index);
}

void RadioCheckList::mousePressEvent(QMouseEvent* event) {
    mouseHeld_ = true;
    // The tick comes before the base class moves the current row, so a slot on ticked should use
    // the index it is given, not currentRow().
    if (event->button() == Qt::LeftButton) TickAt(event->position().toPoint());
    QListWidget::mousePressEvent(event);
}

void RadioCheckList::mouseDoubleClickEvent(QMouseEvent* event) {
    mouseHeld_ = true;
    if (event->button() == Qt::LeftButton) TickAt(event->position().toPoint());
    QListWidget::mouseDoubleClickEvent(event);
}

void RadioCheckList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // A release without a press in the list is not a click. With two buttons held, the first
    // release reports and the second finds the flag cleared.
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    emit clicked();
}

void RadioCheckList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // With no current entry Space does nothing, but it is still accepted and does not reach
        // the base class.
        if (currentRow() >= 0) UserTick(currentRow());
        event->accept();
        return;
    }
    // The base class moves the current row inside this call, so CurrentChanged runs while the flag
    // is set and can tell the keyboard from the program.
    keyHandling_ = true;
    QListWidget::keyPressEvent(event);
    keyHandling_ = false;
}

void RadioCheckList::CurrentChanged() {
    // A click reports itself when the button is released.
    if (keyHandling_ && !mouseHeld_) emit clicked();
}

}  // namespace oramiq
