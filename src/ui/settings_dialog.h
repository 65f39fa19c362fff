// The settings dialog: shows the options of the settings store as image
// check boxes, one table of them, changes them there and lets the user pick
// the default version, the system-wide keys and the window's language.
// Frameless, moved by its own header strip.
#pragma once

#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

#include "app/settings.h"

class QComboBox;
class QScrollBar;

namespace oramiq {

class BitmapFill;
class ImageButton;
class MouseSignals;
class RadioCheckList;
class SettingsStore;
class ShortcutEdit;

// One option shown as an image check box: the unticked and the ticked
// image (one of them visible) and the caption beside them.
struct OptionBox {
    bool oramiq::Options::*Option;
    ImageButton* Unticked;
    ImageButton* Ticked;
    QLabel* Caption;
    bool SavesAtOnce;  // a change writes the settings file at once
};

class SettingsDialog : public QWidget {
    Q_OBJECT

public:
    explicit SettingsDialog(SettingsStore& settings, QWidget* parent = nullptr);

    // The options as the store holds them.
    const oramiq::Options& Options() const;

    // Stores one option shown as a check box and shows it there; the options
    // that save at once also write the settings file.
    void SetOption(bool oramiq::Options::*option, bool value);
    // The window's language ("ru", "en"; empty: the user's), written to the
    // settings file at once; the window speaks it from the next start.
    void SetLanguage(const std::string& language);

    // The check box of an option, and whether it shows ticked.
    const OptionBox& Box(bool oramiq::Options::*option) const;
    bool ShowsTicked(bool oramiq::Options::*option) const;
    // Every check box, from the top down.
    const std::vector<OptionBox>& Boxes() const { return boxes_; }

    // Shows the system-wide keys of the options in their fields.
    void ShowGlobalKeys();
    // Shows beside a key's field that another program holds it (or not).
    void ShowGlobalKeyTaken(GlobalKey key, bool taken);
    bool ShowsGlobalKeyTaken(GlobalKey key) const;

    // Writes the options; a failure shows the error box.  False on failure.
    bool SaveSettings();

    void SetStayOnTop(bool onTop);

    // Lays the dialog out for a screen of this usable area: in one column
    // when it is tall enough, else with the system-wide keys and the
    // language beside the options' part, in a second column; when that is
    // too large as well, in one column as low as the screen, which scrolls
    // under the header strip.
    void FitScreen(const QRect& available);
    bool InTwoColumns() const { return twoColumns_; }
    bool Scrolls() const { return scrolledHeight_ > 0; }

    // The versions to choose the default from: whether they are listed, and
    // one more listed.
    bool ListsVersions() const;
    void AddVersion(const QString& title);

private:
    // The controls have object names, by which tools and tests find them.
    BitmapFill* Background;
    BitmapFill* HeaderStrip;  // the dialog is dragged by it and its caption
    QLabel* HeaderCaption;
    ImageButton* CloseBtn;
    RadioCheckList* Versions;
    QLabel* CopyCaption;  // over the options of the quotation copy
    // The system-wide keys: a field and a note per key, in GlobalKey order.
    QLabel* KeysLabel;
    ShortcutEdit* KeyFields[kGlobalKeyCount];
    QLabel* KeyTakenNotes[kGlobalKeyCount];
    // The window's language: the user's, Russian or English.
    QLabel* LanguageLabel;
    QComboBox* LanguageChoice;
    QLabel* LanguageNote;
    // The scroll bar of the column that scrolls, hidden while all shows.
    QScrollBar* Scroller;
    // A drag of the dialog by its header under way, from where it began.
    bool HeaderDragging = false;
    int DragOriginX = 0, DragOriginY = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void VersionsClick();
    void KeyChosen(GlobalKey key, int qtKey, Qt::KeyboardModifiers modifiers);
    static void ShowTick(const OptionBox& box, bool value);
    // Every box and key field as the options are now.
    void ShowOptions();
    // The header strip with its caption and close button; it drags the dialog.
    void MakeHeader();
    // The check boxes of the option table, with their captions.
    void AddCheckBoxes();
    // A caption, a field and a note for each system-wide key.
    void MakeKeyRows();
    // The choice of the window's language.
    void MakeLanguageRow();
    // Tab goes from the top down, column by column, the close button last.
    void SetTabOrder();
    // The controls below the options' part: the system-wide keys, the box
    // of the window shown on the paste key, the language.
    std::vector<QWidget*> LowerRows() const;
    // The width of the options' part with what its captions need.
    int FirstColumnWidth() const;
    // The controls in one column or two, from the top down.
    void ArrangeColumns(bool twoColumns);
    // Every control below the header strip.
    std::vector<QWidget*> BodyControls() const;
    // Scrolls the controls so that the column shows from `top` down.
    void ScrollTo(int top);
    // Scrolls the control that took the focus into sight.
    void ShowFocused(QWidget* control);
    // Sizes the key fields and their notes to what they show, and widens the
    // dialog when they need more room than it has.
    void LayOutKeyRows();
    // The dialog's width for its controls (the scroll bar comes beside),
    // its height as the arrangement has it.
    void SetWidth(int width);

    std::vector<OptionBox> boxes_;
    QLabel* keyCaptions_[kGlobalKeyCount] = {};
    SettingsStore& settings_;
    bool shownOnce_ = false;
    bool twoColumns_ = false;
    QPoint lowerShift_;       // how far the lower rows stand from their place in one column
    int scrolledHeight_ = 0;  // the height of a dialog that scrolls; 0 while all shows
    int scrollTop_ = 0;
};

}  // namespace oramiq
