// The controls of the main window and the settings dialog, found by their
// object names as the windows give them: tests reach them as a user's tool
// would, and the windows keep them to themselves.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QString>
#include <QSystemTrayIcon>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/global_keys.h"
#include "ui/components/bitmap_fill.h"
#include "ui/components/image_button.h"
#include "ui/components/pick_list.h"
#include "ui/components/radio_check_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/components/shortcut_edit.h"
#include "ui/components/spin_edit.h"
#include "ui/hit_list.h"
#include "ui/main_window.h"
#include "ui/settings_dialog.h"

namespace oramiq::testing {

// The control of that name and type; a name the window lacks ends the test
// run, as no test can go on without its control.
template <typename T>
T* Control(const QObject& window, const QString& name) {
    // findChild goes through the children at every depth and needs both the object name and the
    // type to fit, so a control of the right name but another class counts as missing. A subclass
    // of T fits too. The pointer is not const though the window is, which lets tests click and
    // type; the window tree keeps ownership, so callers must not delete it or hold it after the
    // window is gone.
    T* const found = window.findChild<T*>(name);
    if (found == nullptr) {
        std::fprintf(stderr, "no control named %s\n", qPrintable(name));
        // Aborting, where a test macro such as QFAIL would only return from the function it stands
        // in, also serves callers outside a test class, such as the x11_layout tool, and spares
        // every caller a null check.
        std::abort();
    }
    return found;
}

// ---- The main window ----
#define ORAMIQ_CONTROL(Type, Name, objectName) \
    inline Type* Name(const MainWindow& window) { return Control<Type>(window, QStringLiteral(objectName)); }
// Each entry becomes an inline function: the one for Script reads Control<RichTextPane>(window,
// "text") and returns a RichTextPane*. The string must be a literal, as QStringLiteral builds it
// at compile time, and must equal the object name set by the window; a mismatch compiles and shows
// only when the function is called. Background and HeaderStrip come again for the settings dialog
// below, told apart by the argument's type, which is why the macro is undefined and defined anew
// between the two lists.
ORAMIQ_CONTROL(BitmapFill, Background, "background")
ORAMIQ_CONTROL(BitmapFill, HeaderStrip, "headerStrip")
ORAMIQ_CONTROL(ImageButton, RollUpImg, "rollUp")
ORAMIQ_CONTROL(ImageButton, OnTopPressed, "onTop")
ORAMIQ_CONTROL(QLabel, BookCaption, "bookCaption")
ORAMIQ_CONTROL(QLabel, ChapterCaption, "chapterCaption")
ORAMIQ_CONTROL(QLabel, VersesCaption, "versesCaption")
ORAMIQ_CONTROL(QLabel, RefCaption, "referenceCaption")
ORAMIQ_CONTROL(QLabel, Head, "head")
ORAMIQ_CONTROL(QWidget, ResizeGrip, "resizeGrip")
ORAMIQ_CONTROL(ImageButton, CloseImg, "close")
ORAMIQ_CONTROL(ImageButton, FindBtn, "find")
ORAMIQ_CONTROL(ImageButton, SearchBtn, "search")
ORAMIQ_CONTROL(ImageButton, VersionLeft, "versionBarLeft")
ORAMIQ_CONTROL(ImageButton, ConfigImg, "settings")
ORAMIQ_CONTROL(ImageButton, HelpImg, "help")
ORAMIQ_CONTROL(ImageButton, VersionRight, "versionBarRight")
ORAMIQ_CONTROL(ImageButton, VersionCenter, "versionBarCenter")
ORAMIQ_CONTROL(QLabel, VersionLabel, "version")
ORAMIQ_CONTROL(ImageButton, MinImg, "hide")
ORAMIQ_CONTROL(RichTextPane, Script, "text")
ORAMIQ_CONTROL(SpinEdit, Chapter, "chapter")
ORAMIQ_CONTROL(SpinEdit, Verse1, "firstVerse")
ORAMIQ_CONTROL(SpinEdit, Verse2, "lastVerse")
ORAMIQ_CONTROL(HitList, FoundList, "hits")
ORAMIQ_CONTROL(QLabel, FoundCount, "hitCount")
ORAMIQ_CONTROL(QLineEdit, SearchStr, "phrase")
ORAMIQ_CONTROL(PickList, Book, "book")
ORAMIQ_CONTROL(QLineEdit, Ref, "reference")
ORAMIQ_CONTROL(QMenu, BibleVersionPopUp, "versionMenu")
ORAMIQ_CONTROL(QSystemTrayIcon, TrayIcon, "trayIcon")
ORAMIQ_CONTROL(QMenu, TrayMenu, "trayMenu")
ORAMIQ_CONTROL(QAction, HideRestore, "hideRestore")
ORAMIQ_CONTROL(QAction, CloseMenu, "closeProgram")
#undef ORAMIQ_CONTROL

// ---- The settings dialog ----
#define ORAMIQ_CONTROL(Type, Name, objectName) \
    inline Type* Name(const SettingsDialog& dialog) { return Control<Type>(dialog, QStringLiteral(objectName)); }
ORAMIQ_CONTROL(BitmapFill, Background, "background")
ORAMIQ_CONTROL(BitmapFill, HeaderStrip, "headerStrip")
ORAMIQ_CONTROL(QLabel, HeaderCaption, "headerCaption")
ORAMIQ_CONTROL(ImageButton, CloseBtn, "close")
ORAMIQ_CONTROL(RadioCheckList, Versions, "versions")
ORAMIQ_CONTROL(QLabel, CopyCaption, "copyCaption")
ORAMIQ_CONTROL(QLabel, KeysLabel, "keysCaption")
ORAMIQ_CONTROL(QLabel, LanguageLabel, "languageCaption")
ORAMIQ_CONTROL(QComboBox, LanguageChoice, "language")
ORAMIQ_CONTROL(QLabel, LanguageNote, "languageNote")
ORAMIQ_CONTROL(QScrollBar, Scroller, "scroller")
#undef ORAMIQ_CONTROL

// The system-wide keys' fields and their notes, in GlobalKey order.
inline std::array<ShortcutEdit*, kGlobalKeyCount> KeyFields(const SettingsDialog& dialog) {
    // The braces start the entries as null; the loop replaces each one or ends the run, so callers
    // get no null field.
    std::array<ShortcutEdit*, kGlobalKeyCount> fields{};
    // The number in the object name is the array index, counted from 0: the first field is
    // "keyField0".
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i)
        fields[i] = Control<ShortcutEdit>(dialog, QStringLiteral("keyField%1").arg(i));
    return fields;
}
inline std::array<QLabel*, kGlobalKeyCount> KeyTakenNotes(const SettingsDialog& dialog) {
    std::array<QLabel*, kGlobalKeyCount> notes{};
    // Same numbering as the key fields, so note i belongs to field i; x11_layout prints them as
    // pairs relying on this.
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i)
        notes[i] = Control<QLabel>(dialog, QStringLiteral("keyTakenNote%1").arg(i));
    return notes;
}

}  // namespace oramiq::testing
