#include "ui/components/shortcut_edit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStyle>
#include <QStyleOptionFrame>

namespace oramiq {
namespace {

constexpr Qt::KeyboardModifiers kUsedModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// Keys the field leaves to the window: Tab moves the focus, and Esc alone,
// which would take the key from every program, is no key to choose.
bool PassedOn(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab ||
           (event.key() == Qt::Key_Escape && (event.modifiers() & kUsedModifiers) == Qt::NoModifier);
}

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock ||
           key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_unknown || key == 0;
}

}  // namespace

ShortcutEdit::ShortcutEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    setToolTip(
        QCoreApplication::translate("ShortcutEdit", "Нажмите сочетание клавиш; Backspace или Delete — без клавиши"));
    ShowKey(0, {});
}

QString ShortcutEdit::KeyText(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey == 0) return QCoreApplication::translate("ShortcutEdit", "нет");
    return QKeySequence(QKeyCombination(modifiers & kUsedModifiers, static_cast<Qt::Key>(qtKey)))
        .toString(QKeySequence::NativeText);
}

int ShortcutEdit::WidthShowingText() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = width() - style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width();
    const QMargins margins = textMargins();
    // The text, the caret after it, and the field's own margin of two
    // pixels each side.
    constexpr int kOwnMargins = 2 * 2;
    return fontMetrics().horizontalAdvance(text()) + 1 + kOwnMargins + frame + margins.left() + margins.right();
}

void ShortcutEdit::ShowKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    key_ = qtKey;
    modifiers_ = qtKey == 0 ? Qt::KeyboardModifiers() : modifiers & kUsedModifiers;
    setText(KeyText(key_, modifiers_));
    home(false);  // a text that once scrolled shows from its start
}

bool ShortcutEdit::event(QEvent* event) {
    // The field takes every key combination, those the window would use as
    // shortcuts too; Tab still moves the focus, and Esc goes to the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!PassedOn(*key)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void ShortcutEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & kUsedModifiers;
    if (PassedOn(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (IsModifierKey(key) || event->isAutoRepeat()) return;
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && modifiers == Qt::NoModifier) {
        ShowKey(0, {});
        emit keyChosen(0, {});
        return;
    }
    ShowKey(key, modifiers);
    emit keyChosen(key, modifiers);
}

}  // namespace oramiq
