/*
 * Creates the main window's controls and records where each laid-out one belongs. The widgets are
 * made as children of the window (the hit count inside the phrase field), so Qt deletes them, and
 * the struct just keeps plain pointers for the parts that wire them. Positions are given in the
 * coordinates of the 472 by 253 design, with anchors that tell the layout which edges a control
 * follows when the window grows. Creation order is also stacking order, and the keyboard and
 * naming steps read pointers set by the earlier ones. Captions and header are the exceptions to
 * fixed widths: they are refitted when texts or fonts change.
 */
#include "ui/main_window_controls.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPalette>
#include <algorithm>
#include <iterator>
#include <utility>

#include "ui/components/bitmap_fill.h"
#include "ui/components/eliding_label.h"
#include "ui/components/focus_mark.h"
#include "ui/components/image_button.h"
#include "ui/components/pick_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/components/spin_edit.h"
#include "ui/hit_list.h"
#include "ui/skin/skin.h"

namespace oramiq {
namespace {

QFont DesignFont() { return QFont("MS Sans Serif", 8); }

// The label belongs to its parent. Mouse events reach the label itself rather than passing through
// to what lies beneath.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return label;
}

}  // namespace

namespace {

// The captions of the look-up row as designed.
struct CaptionDesign {
    // A pointer to member lets one row say both where MakeCaptions stores its label and where
    // FitCaptions finds it again.
    QLabel* MainWindowControls::*Label;
    // Source text only: the macro marks it for translation, and the lookup happens in
    // MakeCaptions, once the program runs.
    const char* Text;
    // Also the least width: FitCaptions widens from this rectangle and does not go below it.
    QRect Designed;
};
// The gaps limit how far a caption can grow before it meets the next one: the second starts at 144
// and the third at 192, so it may go from 34 to 48 pixels.
const CaptionDesign kCaptions[] = {
    {&MainWindowControls::BookCaption, QT_TRANSLATE_NOOP("MainWindow", "Книга"), {5, 28, 34, 13}},
    {&MainWindowControls::ChapterCaption, QT_TRANSLATE_NOOP("MainWindow", "Глава"), {144, 28, 34, 13}},
    {&MainWindowControls::VersesCaption, QT_TRANSLATE_NOOP("MainWindow", "Стихи"), {192, 28, 35, 13}},
    {&MainWindowControls::RefCaption, QT_TRANSLATE_NOOP("MainWindow", "Ссылка"), {288, 28, 45, 13}},
};

}  // namespace

// The pointers hold no value until their step has run. SetUpKeyboard therefore has to follow the
// fields and buttons, and NameControls comes last because it also names the menus and the tray
// icon. Layout starts with the design size, against which the rectangles below are given.
MainWindowControls::MainWindowControls(QWidget* window) : Layout(kDesignClient) {
    // Graphic controls first, drawn in this order (a later one over an
    // earlier one), then the windowed ones over all of them.
    MakeHeader(window);
    MakeCaptions(window);
    MakeButtonsAndVersionBar(window);
    MakeFields(window);
    BibleVersionPopUp = new QMenu(window);
    SetUpKeyboard();
    new FocusMark(window);  // round the control that has the focus
    MakeTray(window);
    NameControls();
}

// Background and strip are made first, since a later sibling is stacked above an earlier one; made
// afterwards they would cover the buttons.
void MainWindowControls::MakeHeader(QWidget* window) {
    Background = new BitmapFill(window);
    Background->SetPixmap(BackgroundTile());
    Background->SetBorder(true);
    Layout.Add(Background, QRect(QPoint(0, 0), kDesignClient), AnchorAll);
    HeaderStrip = new BitmapFill(window);
    HeaderStrip->SetPixmap(HeaderTile());
    // One pixel is left free on both sides (1 + 470 = 471 of 472), so the background's border
    // stays visible beside the strip.
    Layout.Add(HeaderStrip, QRect(1, 0, 470, 22), AnchorLeft | AnchorTop | AnchorRight);
    RollUpImg = new ImageButton(RollUpButton(), window);
    // The three buttons at the right stand 18 pixels apart, at 417, 435 and 453, each 13 wide with
    // 5 between. All are anchored right, so they keep that spacing as the window widens.
    Layout.Add(RollUpImg, QRect(435, 3, 13, 15), AnchorTop | AnchorRight);
    OnTopPressed = new ImageButton(PinButton(), window);
    Layout.Add(OnTopPressed, QRect(10, 3, 13, 15));
    QFont headFont("Verdana", 10);
    headFont.setBold(true);
    Head = new ElidingLabel("Oramiq", window);
    Head->setFont(headFont);
    // The width of 80 is repeated as the lower limit in FitHead; change both together.
    Layout.Add(Head, QRect(27, 2, 80, 16));
    CloseImg = new ImageButton(CloseButton(), window);
    Layout.Add(CloseImg, QRect(453, 3, 13, 15), AnchorTop | AnchorRight);
    MinImg = new ImageButton(HideButton(), window);
    Layout.Add(MinImg, QRect(417, 3, 13, 15), AnchorTop | AnchorRight);
}

void MainWindowControls::MakeCaptions(QWidget* window) {
    const QFont verdana8("Verdana", 8);
    for (const CaptionDesign& c : kCaptions) {
        QLabel* label = MakeLabel(window, QCoreApplication::translate("MainWindow", c.Text), verdana8);
        Layout.Add(label, c.Designed);
        QPalette p = label->palette();
        // A label draws its text in the WindowText colour, so the button text colour is copied
        // into that role.
        p.setColor(QPalette::WindowText, p.color(QPalette::ButtonText));
        label->setPalette(p);
        this->*c.Label = label;
    }
    // Must follow the loop, because it reads the four label members that the loop fills.
    FitCaptions();
}

void MainWindowControls::MakeButtonsAndVersionBar(QWidget* window) {
    const QFont verdana8("Verdana", 8);
    ResizeGrip = new QWidget(window);
    ResizeGrip->setCursor(Qt::SizeFDiagCursor);
    // The grip ends at 471 by 252, one pixel inside the design's corner. It is a bare widget
    // without a picture, so the cursor is what shows it.
    Layout.Add(ResizeGrip, QRect(465, 246, 6, 6), AnchorRight | AnchorBottom);
    FindBtn = new ImageButton(FindButton(), window);
    Layout.Add(FindBtn, QRect(384, 44, 77, 25), AnchorTop | AnchorRight);
    SearchBtn = new ImageButton(SearchButton(), window);
    Layout.Add(SearchBtn, QRect(385, 73, 77, 25), AnchorTop | AnchorRight);
    VersionLeft = new ImageButton(VersionBarLeft(), window);
    Layout.Add(VersionLeft, QRect(5, 230, 10, 18), AnchorLeft | AnchorBottom);
    ConfigImg = new ImageButton(ConfigButton(), window);
    ConfigImg->setToolTip(QCoreApplication::translate("MainWindow", "Настройка программы"));
    Layout.Add(ConfigImg, QRect(382, 229, 40, 19), AnchorRight | AnchorBottom);
    HelpImg = new ImageButton(HelpButton(), window);
    HelpImg->setToolTip(QCoreApplication::translate("MainWindow", "Справка"));
    Layout.Add(HelpImg, QRect(426, 229, 40, 19), AnchorRight | AnchorBottom);
    VersionRight = new ImageButton(VersionBarRight(), window);
    Layout.Add(VersionRight, QRect(363, 230, 10, 18), AnchorRight | AnchorBottom);
    VersionCenter = new ImageButton(VersionBarCenter(), window);
    // The middle piece is anchored at both sides and its picture stretches with it, while the end
    // pieces keep their width. In the design it runs from 14 to 364 and overlaps the ends (5 to 15
    // and 363 to 373) by one pixel each, so no gap shows.
    VersionCenter->SetStretch(true);
    Layout.Add(VersionCenter, QRect(14, 230, 350, 18), AnchorLeft | AnchorRight | AnchorBottom);
    VersionLabel = new ElidingLabel(QCoreApplication::translate("MainWindow", "Синодальная Библия"), window);
    VersionLabel->setFont(verdana8);
    VersionLabel->setToolTip(QCoreApplication::translate("MainWindow", "Версия Библии"));
    VersionLabel->setMouseTracking(true);
    // Made after the bar's three pieces, so the name lies on top of them.
    Layout.Add(VersionLabel, QRect(10, 232, 354, 18), AnchorLeft | AnchorRight | AnchorBottom);
}

void MainWindowControls::MakeFields(QWidget* window) {
    const QFont verdana8("Verdana", 8);
    const QFont tahoma8("Tahoma", 8);
    Script = new RichTextPane(window);
    Script->setFont(verdana8);
    Script->SetDefaultFont(verdana8);
    // With this policy Qt leaves the context menu request to the parent widget instead of opening
    // the pane's own menu.
    Script->setContextMenuPolicy(Qt::NoContextMenu);
    Layout.Add(Script, kScriptDesign, AnchorAll);
    Chapter = new SpinEdit(window);
    Verse1 = new SpinEdit(window);
    Verse2 = new SpinEdit(window);
    // Neighbouring fields share a pixel column: this one ends at 193 and the next starts at 192,
    // and so on to the reference field at 286. Moving one means moving the rest.
    Layout.Add(Chapter, QRect(145, 44, 48, 21));
    Layout.Add(Verse1, QRect(192, 44, 48, 21));
    Layout.Add(Verse2, QRect(239, 44, 48, 21));
    for (SpinEdit* s : {Chapter, Verse1, Verse2}) s->setFont(tahoma8);
    FoundList = new HitList(window);
    FoundList->setFont(DesignFont());
    // The list begins at 377, where the text pane ends (5 + 372). It follows the right edge with
    // its width kept, so extra window width goes to the pane.
    Layout.Add(FoundList, kFoundListDesign, AnchorTop | AnchorRight | AnchorBottom);
    SearchStr = new QLineEdit(window);
    SearchStr->setFont(tahoma8);
    SearchStr->setPlaceholderText(QCoreApplication::translate("MainWindow", "Фраза для поиска, от трёх знаков"));
    Layout.Add(SearchStr, QRect(5, 74, 371, 21), AnchorLeft | AnchorTop | AnchorRight);
    // A child of the phrase field, not of the window, and not entered in Layout, so the anchors do
    // not place it. Being transparent to the mouse, it lets clicks on the number reach the field.
    FoundCount = new QLabel(SearchStr);
    FoundCount->setAttribute(Qt::WA_TransparentForMouseEvents);
    FoundCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QPalette p = FoundCount->palette();
        p.setColor(QPalette::WindowText, QColor(96, 96, 96));
        FoundCount->setPalette(p);
    }
    // A child hidden explicitly stays hidden when its parent is shown, so no empty count appears
    // before a search.
    FoundCount->hide();
    Book = new PickList(window);
    Layout.Add(Book, QRect(5, 44, 138, 21));
    Ref = new QLineEdit(window);
    // Anchored left and right, this field takes up the extra width of its row. Its right edge,
    // 376, matches that of the phrase field below.
    Layout.Add(Ref, QRect(286, 44, 90, 21), AnchorLeft | AnchorTop | AnchorRight);
}

void MainWindowControls::SetUpKeyboard() {
    // Keyboard use: the buttons and the version bar are reached by Tab (a
    // click leaves the focus where it was), and every control that takes
    // the focus has a name a screen reader can say.
    for (ImageButton* b : {OnTopPressed, MinImg, RollUpImg, CloseImg, FindBtn, SearchBtn, ConfigImg, HelpImg})
        b->setFocusPolicy(Qt::TabFocus);
    // The version name is a label, which takes no focus by default, so it needs the policy as well
    // before its place in the tab order has an effect.
    VersionLabel->setFocusPolicy(Qt::TabFocus);
    const std::pair<QWidget*, const char*> names[] = {
        {Book, QT_TRANSLATE_NOOP("MainWindow", "Книга")},
        {Chapter, QT_TRANSLATE_NOOP("MainWindow", "Глава")},
        {Verse1, QT_TRANSLATE_NOOP("MainWindow", "Первый стих")},
        {Verse2, QT_TRANSLATE_NOOP("MainWindow", "Последний стих")},
        {Ref, QT_TRANSLATE_NOOP("MainWindow", "Ссылка")},
        {FindBtn, QT_TRANSLATE_NOOP("MainWindow", "Открыть")},
        {SearchStr, QT_TRANSLATE_NOOP("MainWindow", "Фраза для поиска")},
        {SearchBtn, QT_TRANSLATE_NOOP("MainWindow", "Поиск")},
        {Script, QT_TRANSLATE_NOOP("MainWindow", "Текст")},
        {FoundList, QT_TRANSLATE_NOOP("MainWindow", "Найденные стихи")},
        {VersionLabel, QT_TRANSLATE_NOOP("MainWindow", "Версия Библии")},
        {ConfigImg, QT_TRANSLATE_NOOP("MainWindow", "Настройка программы")},
        {HelpImg, QT_TRANSLATE_NOOP("MainWindow", "Справка")},
        {OnTopPressed, QT_TRANSLATE_NOOP("MainWindow", "Поверх всех окон")},
        {MinImg, QT_TRANSLATE_NOOP("MainWindow", "Скрыть")},
        {RollUpImg, QT_TRANSLATE_NOOP("MainWindow", "Свернуть до заголовка")},
        {CloseImg, QT_TRANSLATE_NOOP("MainWindow", "Закрыть программу")},
    };
    // The table holds marked source texts; they are translated here, in the language installed
    // when the window is made.
    for (const auto& [control, name] : names)
        control->setAccessibleName(QCoreApplication::translate("MainWindow", name));
    OnTopPressed->SetChecked(false);

    // Tab goes row by row, left to right, from the look-up row down to the
    // version bar, then along the header.
    QWidget* const tabOrder[] = {Book,      Chapter,      Verse1, Verse2,    Ref,          FindBtn,
                                 SearchStr, SearchBtn,    Script, FoundList, VersionLabel, ConfigImg,
                                 HelpImg,   OnTopPressed, MinImg, RollUpImg, CloseImg};
    // Each call puts one control directly after its predecessor, so the chain has to be built from
    // front to back: 17 entries give 16 links, starting at index 1.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    Book->setFocus();  // where the window starts, not on a header button
}

// The icon does not take ownership of its context menu, so the menu is given the window as parent.
// Nothing is shown or connected here: a tray icon stays invisible until it is told to show, and
// the two actions do nothing until they are wired.
void MainWindowControls::MakeTray(QWidget* window) {
    TrayMenu = new QMenu(window);
    HideRestore = TrayMenu->addAction(QCoreApplication::translate("MainWindow", "Восстановить/Скрыть"));
    QFont bold = HideRestore->font();
    bold.setBold(true);  // the default item
    HideRestore->setFont(bold);
    TrayMenu->setDefaultAction(HideRestore);
    TrayMenuSeparator = TrayMenu->addSeparator();
    CloseMenu = TrayMenu->addAction(QCoreApplication::translate("MainWindow", "Закрыть"));
    TrayIcon = new QSystemTrayIcon(QIcon(TrayIconImage()), window);
    TrayIcon->setToolTip("Oramiq");
    TrayIcon->setContextMenu(TrayMenu);
}

void MainWindowControls::NameControls() {
    // Typed as QObject because the list mixes widgets with menus, actions and the tray icon. Names
    // must stay distinct, or a search by name could return the wrong object; a new control needs a
    // row here.
    const std::pair<QObject*, const char*> names[] = {
        {Background, "background"},
        {HeaderStrip, "headerStrip"},
        {RollUpImg, "rollUp"},
        {OnTopPressed, "onTop"},
        {BookCaption, "bookCaption"},
        {ChapterCaption, "chapterCaption"},
        {VersesCaption, "versesCaption"},
        {RefCaption, "referenceCaption"},
        {Head, "head"},
        {ResizeGrip, "resizeGrip"},
        {CloseImg, "close"},
        {FindBtn, "find"},
        {SearchBtn, "search"},
        {VersionLeft, "versionBarLeft"},
        {ConfigImg, "settings"},
        {HelpImg, "help"},
        {VersionRight, "versionBarRight"},
        {VersionCenter, "versionBarCenter"},
        {VersionLabel, "version"},
        {MinImg, "hide"},
        {Script, "text"},
        {Chapter, "chapter"},
        {Verse1, "firstVerse"},
        {Verse2, "lastVerse"},
        {FoundList, "hits"},
        {FoundCount, "hitCount"},
        {SearchStr, "phrase"},
        {Book, "book"},
        {Ref, "reference"},
        {BibleVersionPopUp, "versionMenu"},
        {TrayIcon, "trayIcon"},
        {TrayMenu, "trayMenu"},
        {HideRestore, "hideRestore"},
        {TrayMenuSeparator, "trayMenuSeparator"},
        {CloseMenu, "closeProgram"},
    };
    for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));
}

void MainWindowControls::FitCaptions() {
    for (const CaptionDesign& c : kCaptions) {
        const QLabel* label = this->*c.Label;
        // Starts from the designed rectangle, not the present one, so a caption shrinks again
        // after a shorter text. If the second caption's text needs 50 pixels, max(34, 50) gives
        // 50; if it needs 30, it stays at 34. The left edge does not move.
        QRect r = c.Designed;
        r.setWidth(std::max(r.width(), label->sizeHint().width()));
        Layout.Redesign(label, r);
    }
}

void MainWindowControls::FitHead() {
    // The title gets the width it asks for, at least 80, but stops 4 pixels before MinImg. At the
    // design size the room is 417 - 27 - 4 = 386: a hint of 120 gives 120, a hint of 30 gives 80,
    // and a hint of 500 gives 386, with the text shortened to fit. The room is applied last, so it
    // wins over the minimum.
    Head->resize(std::min(std::max(Head->sizeHint().width(), 80), MinImg->x() - Head->x() - 4), Head->height());
}

}  // namespace oramiq
