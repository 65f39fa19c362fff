// The main window's controls: created on the window in their designed
// places, drawing order and tab order, with their looks and first content.
// The parts of the window (look-up view, search list, chrome, residency)
// wire them.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QWidget>

#include "ui/anchored_layout.h"

namespace oramiq {

class BitmapFill;
class HitList;
class ImageButton;
class PickList;
class RichTextPane;
class SpinEdit;

// The client area as designed; the window is never smaller than this.
inline constexpr QSize kDesignClient(472, 253);
inline constexpr int kMinimumWidth = 480;
inline constexpr int kMinimumHeight = 280;
inline constexpr int kHeaderHeight = 22;

// The text pane and the hit list as designed: the hit list is never
// narrower, and what it widens by the pane gives up.
inline constexpr QRect kFoundListDesign(377, 104, 92, 120);
inline constexpr QRect kScriptDesign(5, 104, 372, 120);

struct MainWindowControls {
    explicit MainWindowControls(QWidget* window);

    // The header label grows with its title, up to the buttons at the right.
    void FitHead();
    // The captions of the look-up row take the width of their text in their
    // font and language, at least the designed one.
    void FitCaptions();

    AnchoredLayout Layout;

    BitmapFill* Background;
    BitmapFill* HeaderStrip;
    ImageButton* RollUpImg;
    ImageButton* OnTopPressed;
    // The captions over the look-up row's fields.
    QLabel* BookCaption;
    QLabel* ChapterCaption;
    QLabel* VersesCaption;
    QLabel* RefCaption;
    QLabel* Head;
    QWidget* ResizeGrip;
    ImageButton* CloseImg;
    ImageButton* FindBtn;  // "открыть": looks the reference up
    ImageButton* SearchBtn;
    ImageButton* VersionLeft;
    ImageButton* ConfigImg;
    ImageButton* HelpImg;
    ImageButton* VersionRight;
    ImageButton* VersionCenter;
    QLabel* VersionLabel;
    ImageButton* MinImg;
    RichTextPane* Script;
    SpinEdit* Chapter;
    SpinEdit* Verse1;
    SpinEdit* Verse2;
    HitList* FoundList;
    QLabel* FoundCount;  // the number of hits, at the right end of SearchStr
    QLineEdit* SearchStr;
    PickList* Book;
    QLineEdit* Ref;
    QMenu* BibleVersionPopUp;
    QSystemTrayIcon* TrayIcon;
    QMenu* TrayMenu;
    QAction* HideRestore;
    QAction* TrayMenuSeparator;
    QAction* CloseMenu;

private:
    // The steps of the construction, in drawing order.
    void MakeHeader(QWidget* window);
    void MakeCaptions(QWidget* window);
    void MakeButtonsAndVersionBar(QWidget* window);
    void MakeFields(QWidget* window);
    // Tab reaches the buttons, every control that takes the focus has a
    // name a screen reader says, and Tab goes row by row.
    void SetUpKeyboard();
    void MakeTray(QWidget* window);
    // Every control has an object name, by which tools and tests find it.
    void NameControls();
};

}  // namespace oramiq
