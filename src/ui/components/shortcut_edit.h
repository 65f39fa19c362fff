// A field that takes one key combination: the user presses it (with any of
// Shift, Ctrl and Alt) and the field shows it; Backspace or Delete alone
// leaves no key.  Tab and Shift+Tab move on as in any field.
#pragma once

#include <QLineEdit>

namespace oramiq {

class ShortcutEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit ShortcutEdit(QWidget* parent = nullptr);

    // Shows the combination; a key of 0 shows that there is none.
    void ShowKey(int qtKey, Qt::KeyboardModifiers modifiers);

    int Key() const { return key_; }
    Qt::KeyboardModifiers Modifiers() const { return modifiers_; }

    // The width at which the field shows its whole text without scrolling.
    int WidthShowingText() const;

    // The text of a combination as the field shows it ("Ctrl+Alt+F2", "нет").
    static QString KeyText(int qtKey, Qt::KeyboardModifiers modifiers);

signals:
    // The user pressed a combination, or cleared the field (key 0).
    void keyChosen(int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    int key_ = 0;
    Qt::KeyboardModifiers modifiers_;
};

}  // namespace oramiq
