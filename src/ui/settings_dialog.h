// The settings dialog: shows the options of the settings store as image
// check boxes, changes them there and lets the user pick the default
// version.  Frameless, moved by its own header strip.
#pragma once

#include <QLabel>
#include <QWidget>

#include "app/settings.h"

class QComboBox;

namespace oramiq {

class BitmapFill;
class ImageButton;
class MouseSignals;
class RadioCheckList;
class SettingsStore;
class ShortcutEdit;

class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(SettingsStore& settings, QWidget* parent = nullptr);

    // The options as the store holds them.
    const oramiq::Options& Options() const;

    // Setters: store the value and show the matching image; the first four
    // also write the options to the settings file at once.
    void SetRollUp(bool value);
    void SetAlwaysOnTop(bool value);
    void SetLiveControls(bool value);
    void SetLoadDefaultText(bool value);
    void SetNoNums(bool value);
    void SetAddQuotes(bool value);
    void SetAddReference(bool value);
    // "Показывать окно по F2": stores the value and shows it; saved with the
    // others when the dialog is hidden.
    void SetShowOnPaste(bool value);
    // The window's language ("ru", "en"; empty: the user's), written to the
    // settings file at once; the window speaks it from the next start.
    void SetLanguage(const std::string& language);

    // Shows the system-wide keys of the options in their fields.
    void ShowGlobalKeys();
    // Shows beside a key's field that another program holds it (or not).
    void ShowGlobalKeyTaken(GlobalKey key, bool taken);
    bool ShowsGlobalKeyTaken(GlobalKey key) const;

    // Writes the options; a failure shows the error box.  False on failure.
    bool SaveSettings();

    void SetStayOnTop(bool onTop);

    // While on, a save that fails as the one before it did shows no second
    // box (start-up saves three times in a row).
    void CollapseSaveErrors(bool on);

    // True when the box of that option shows ticked (for tests).
    bool ShowsTicked(const ImageButton* unticked) const;

    BitmapFill* LMDFill1;
    BitmapFill* LMDFill2;
    QLabel* Label7;
    ImageButton* CloseBtn;
    RadioCheckList* Versions;
    QLabel* Label2;
    // The check boxes: the unticked and the ticked image of each option.
    ImageButton* RunMinimized;
    ImageButton* RunMinimizedCheck;
    ImageButton* RunOnTop;
    ImageButton* RunOnTopCheck;
    ImageButton* LiveControls;
    ImageButton* LiveControlsCheck;
    ImageButton* DefaultVersion;
    ImageButton* DefaultVersionCheck;
    ImageButton* NoNums;
    ImageButton* NoNumsChecked;
    ImageButton* Quote;
    ImageButton* QuoteChecked;
    ImageButton* AddRef;
    ImageButton* AddRefChecked;
    // The system-wide keys: a field and a note per key, in GlobalKey order.
    QLabel* KeysLabel;
    ShortcutEdit* KeyFields[kGlobalKeyCount];
    QLabel* KeyTakenNotes[kGlobalKeyCount];
    ImageButton* ShowOnPaste;
    ImageButton* ShowOnPasteChecked;
    QLabel* ShowOnPasteLabel;  // names the paste key
    // The window's language: the user's, Russian or English.
    QLabel* LanguageLabel;
    QComboBox* LanguageChoice;
    QLabel* LanguageNote;

    bool HeaderDragging = false;
    int DragOriginX = 0, DragOriginY = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void VersionsClick();
    void KeyChosen(GlobalKey key, int qtKey, Qt::KeyboardModifiers modifiers);
    void ShowTick(ImageButton* unticked, ImageButton* ticked, bool value);
    // Every box and key field as the options are now.
    void ShowOptions();
    ImageButton* AddCheckBox(const QString& caption, QPoint captionAt, int uncheckedTop, int checkedTop,
                             ImageButton** checked, void (TForm2::*setter)(bool), QLabel** captionLabel = nullptr);
    // Sizes the key fields and their notes to what they show, and widens the
    // dialog when they need more room than it has.
    void LayOutKeyRows();
    void SetWidth(int width);

    QLabel* keyCaptions_[kGlobalKeyCount] = {};
    SettingsStore& settings_;
    bool shownOnce_ = false;
    bool collapseSaveErrors_ = false;
    QString lastSaveError_;
};

}  // namespace oramiq
