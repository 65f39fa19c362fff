/*
 * Builds a frameless settings window out of controls placed at fixed pixel positions and keeps
 * them in step with the settings store. A click or a chosen key goes to the store first, and the
 * controls are then redrawn from what the store holds, also when it signals a change made
 * elsewhere. The layout starts as one column; FitScreen may move the lower rows into a second
 * column or make the column scroll. lowerShift_, scrollTop_ and scrolledHeight_ record how the
 * present positions and size differ from that start, so that each step can be undone. The
 * constructor has to make the controls before any layout runs, because the layout methods go
 * through all the rows.
 */
#include "ui/settings_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/window_language.h"
#include "ui/components/app_title.h"
#include "ui/components/bitmap_fill.h"
#include "ui/components/focus_mark.h"
#include "ui/components/image_button.h"
#include "ui/components/mouse_signals.h"
#include "ui/components/radio_check_list.h"
#include "ui/components/screen_placement.h"
#include "ui/components/shortcut_edit.h"
#include "ui/failure_text.h"
#include "ui/qt_text.h"
#include "ui/settings_store.h"
#include "ui/shortcuts.h"
#include "ui/skin/skin.h"

namespace oramiq {
namespace {

// The options' part of the dialog, 397 pixels high and at least 300 wide,
// and, below it, the system-wide keys and the window's language.  On a
// screen too low for that the lower rows stand beside the options' part, in
// a second column, from the height of the first box on.
constexpr int kHeight = 580;
// The height of the window in two columns; the lower rows then stand beside the options' part
// instead of below it.
constexpr int kDesignHeight = 397;
// The top of the first lower row in one column, and the limit by which LowerRows sorts the check
// boxes: a box at 371 stays with the options' part, one at 523 belongs to the lower rows.
constexpr int kLowerTop = 402;
// Moving to the second column lifts the lower rows by 402 - 36 = 366 pixels, so the first key
// field goes from 424 to 58.
constexpr int kSecondColumnTop = 36;
constexpr int kDesignWidth = 300;
constexpr int kHeaderHeight = 22;
// The least left edge and width of the key fields; LayOutKeyRows moves and widens them when a
// caption or a key text needs more.
constexpr int kKeyFieldLeft = 180;
constexpr int kKeyFieldWidth = 76;

// The options shown as check boxes, from the top down: the option (which
// names its key in the settings file), its caption and where it stands, the
// top of its unticked image (the ticked one, two pixels taller, stands two
// higher) and whether a change writes the settings file at once.  The dialog
// makes, shows, changes and saves every box from this table.
struct OptionDesign {
    // A pointer to member, so that one pair of click handlers can read and write whichever option
    // a row names.
    bool Options::*Option;
    const char* Caption;
    QPoint CaptionAt;
    int Top;
    bool SavesAtOnce;
};

// LowerRows pairs this table with boxes_ by index, so both must keep the same order and length.
// The captions are marked for translation here and looked up when the labels are made.
const OptionDesign kOptionDesigns[] = {
    {&Options::RollUp, QT_TRANSLATE_NOOP("SettingsDialog", "Запускать в свернутом виде"), {30, 36}, 36, true},
    {&Options::AlwaysOnTop, QT_TRANSLATE_NOOP("SettingsDialog", "Запускать поверх всех окон"), {30, 66}, 66, true},
    {&Options::LiveControls, QT_TRANSLATE_NOOP("SettingsDialog", "«Живое» управление"), {30, 94}, 94, true},
    {&Options::LoadDefaultText, QT_TRANSLATE_NOOP("SettingsDialog", "Текст по умолчанию"), {31, 122}, 122, true},
    {&Options::NoNums, QT_TRANSLATE_NOOP("SettingsDialog", "Убирать разбиение на стихи"), {31, 310}, 311, false},
    {&Options::AddQuotes, QT_TRANSLATE_NOOP("SettingsDialog", "Брать текст в кавычки"), {31, 340}, 341, false},
    {&Options::AddReference,
     QT_TRANSLATE_NOOP("SettingsDialog", "Добавлять ссылку в конец цитаты"),
     {31, 370},
     371,
     false},
    // Its caption names the paste key as the options have it.
    {&Options::ShowOnPaste, QT_TRANSLATE_NOOP("SettingsDialog", "Показывать окно по F2"), {31, 522}, 523, false},
};

// The font of the list, the key fields and the language row.
QFont SmallFont() {
    QFont f("Tahoma");
    // Sized in pixels, as the geometry is, so that the text keeps its proportion to the fixed
    // rows.
    f.setPixelSize(11);
    return f;
}

QFont CaptionFont() {
    QFont f("Verdana");
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

}  // namespace

// The header comes first because Qt stacks later children above earlier ones: the background must
// lie under everything. The rows follow, then their layout, tab order and names, and the options
// are shown last, when each control they touch exists.
SettingsDialog::SettingsDialog(SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), settings_(settings) {
    setWindowTitle(QCoreApplication::translate("SettingsDialog", "Настройка"));
    setWindowIcon(QIcon(TrayIconImage()));
    setFixedSize(300, kHeight);

    MakeHeader();
    AddCheckBoxes();
    Versions = new RadioCheckList(this);
    Versions->setFont(SmallFont());
    Versions->setGeometry(5, 147, 290, 126);
    connect(Versions, &RadioCheckList::clicked, this, &SettingsDialog::VersionsClick);
    connect(Versions, &RadioCheckList::ticked, this, &SettingsDialog::VersionsClick);  // Space ticks too

    CopyCaption = new QLabel(QCoreApplication::translate("SettingsDialog", "При копировании текста в буфер"), this);
    CopyCaption->setFont(CaptionFont());
    CopyCaption->setGeometry(6, 280, 247, 16);
    // A translated caption may be longer than the 247 pixels planned, so the label grows to its
    // text but never shrinks below the plan.
    CopyCaption->resize(std::max(247, CopyCaption->sizeHint().width()), 16);

    MakeKeyRows();
    MakeLanguageRow();
    LayOutKeyRows();

    // Keyboard use: every control that takes the focus has a name a screen
    // reader says.
    CloseBtn->setFocusPolicy(Qt::TabFocus);
    CloseBtn->setAccessibleName(QCoreApplication::translate("SettingsDialog", "Закрыть настройку"));
    Versions->setAccessibleName(QCoreApplication::translate("SettingsDialog", "Текст по умолчанию: версия Библии"));
    SetTabOrder();
    new FocusMark(this);  // round the control that has the focus
    const std::pair<QObject*, const char*> names[] = {
        {Background, "background"},       {HeaderStrip, "headerStrip"},
        {HeaderCaption, "headerCaption"}, {CloseBtn, "close"},
        {Versions, "versions"},           {CopyCaption, "copyCaption"},
        {KeysLabel, "keysCaption"},       {LanguageLabel, "languageCaption"},
        {LanguageChoice, "language"},     {LanguageNote, "languageNote"},
        {Scroller, "scroller"},
    };
    for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i) {
        KeyFields[i]->setObjectName(QStringLiteral("keyField%1").arg(i));
        KeyTakenNotes[i]->setObjectName(QStringLiteral("keyTakenNote%1").arg(i));
    }
    // The signal covers the whole application, so ShowFocused itself sorts out controls of other
    // windows and a null one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ShowFocused(now); });
    // A first fit, so that the dialog has a usable layout before it is shown; showEvent fits it
    // again to the screen it appears on.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) FitScreen(screen->availableGeometry());

    // The boxes and fields show the options however they change.
    ShowOptions();
    connect(&settings_, &SettingsStore::Changed, this, [this] { ShowOptions(); });
}

void SettingsDialog::MakeHeader() {
    Background = new BitmapFill(this);
    Background->SetPixmap(BackgroundTile());
    Background->SetBorder(true);
    Background->setGeometry(0, 0, 300, kHeight);
    HeaderStrip = new BitmapFill(this);
    HeaderStrip->SetPixmap(HeaderTile());
    HeaderStrip->setGeometry(1, 0, 298, 22);
    HeaderCaption = new QLabel(QCoreApplication::translate("SettingsDialog", "Настройка"), this);
    HeaderCaption->setFont(CaptionFont());
    HeaderCaption->setGeometry(5, 2, 80, 16);
    HeaderCaption->resize(std::max(80, HeaderCaption->sizeHint().width()), 16);
    CloseBtn = new ImageButton(CloseButton(), this);
    CloseBtn->move(281, 4);
    Scroller = new QScrollBar(Qt::Vertical, this);
    Scroller->setSingleStep(24);
    Scroller->hide();
    // Scrolling by bar, wheel or focus sets the bar's value, and this connection moves the
    // controls; the bar and the column thus stay in step.
    connect(Scroller, &QScrollBar::valueChanged, this, &SettingsDialog::ScrollTo);

    connect(CloseBtn, &ImageButton::clicked, this, &QWidget::hide);
    // The dialog is dragged by its header strip and caption.
    for (QWidget* header : {static_cast<QWidget*>(HeaderStrip), static_cast<QWidget*>(HeaderCaption)}) {
        auto* mouse = new MouseSignals(header);
        // The press point is kept for the whole drag. The header moves along with the window, so
        // each move shifts the window by the difference from that point: pressed at x 10 and now
        // at 14, it goes 4 pixels right.
        connect(mouse, &MouseSignals::pressed, this, [this](Qt::MouseButton, QPoint p) {
            HeaderDragging = true;
            DragOriginX = p.x();
            DragOriginY = p.y();
        });
        connect(mouse, &MouseSignals::moved, this, [this](QPoint p) {
            if (HeaderDragging) move(x() + p.x() - DragOriginX, y() + p.y() - DragOriginY);
        });
        connect(mouse, &MouseSignals::released, this, [this](Qt::MouseButton, QPoint) { HeaderDragging = false; });
    }
}

void SettingsDialog::MakeKeyRows() {
    KeysLabel = new QLabel(QCoreApplication::translate("SettingsDialog", "Клавиши во всех программах"), this);
    KeysLabel->setFont(CaptionFont());
    KeysLabel->setGeometry(6, 402, 280, 16);
    const char* const keyCaptions[kGlobalKeyCount] = {
        QT_TRANSLATE_NOOP("SettingsDialog", "Справка"), QT_TRANSLATE_NOOP("SettingsDialog", "Вставить ссылку"),
        QT_TRANSLATE_NOOP("SettingsDialog", "Перечитать тексты"), QT_TRANSLATE_NOOP("SettingsDialog", "Окно настроек")};
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i) {
        // Rows are 24 pixels apart: the first stands at 424, the fourth at 496, which leaves the
        // place at 522 to the check box below them.
        const int top = 424 + static_cast<int>(i) * 24;
        auto* caption = new QLabel(QCoreApplication::translate("SettingsDialog", keyCaptions[i]), this);
        caption->setFont(CaptionFont());
        caption->setGeometry(31, top + 2, 146, 16);
        // Kept because LayOutKeyRows measures these captions and LowerRows moves them with their
        // fields.
        keyCaptions_[i] = caption;
        KeyFields[i] = new ShortcutEdit(this);
        KeyFields[i]->setFont(SmallFont());
        // The left edge and width are provisional, as LayOutKeyRows sets them anew; the top and
        // height given here remain.
        KeyFields[i]->setGeometry(kKeyFieldLeft, top, kKeyFieldWidth, 20);
        KeyFields[i]->setAccessibleName(
            QCoreApplication::translate("SettingsDialog", "Клавиша во всех программах: %1").arg(caption->text()));
        KeyTakenNotes[i] = new QLabel(QCoreApplication::translate("SettingsDialog", "занята"), this);
        KeyTakenNotes[i]->setFont(SmallFont());
        KeyTakenNotes[i]->setGeometry(259, top, 39, 20);
        KeyTakenNotes[i]->setToolTip(QCoreApplication::translate(
            "SettingsDialog", "Эту клавишу держит другая программа: Oramiq её не получает"));
        QPalette red = KeyTakenNotes[i]->palette();
        red.setColor(QPalette::WindowText, QColor(192, 0, 0));
        KeyTakenNotes[i]->setPalette(red);
        KeyTakenNotes[i]->hide();
        // The row number is the key's number, so the captions above must stand in the order of
        // GlobalKey. The handler captures the key by value, one for each row.
        const auto key = static_cast<GlobalKey>(i);
        connect(KeyFields[i], &ShortcutEdit::keyChosen, this,
                [this, key](int qtKey, Qt::KeyboardModifiers modifiers) { KeyChosen(key, qtKey, modifiers); });
    }
    KeysLabel->resize(std::max(KeysLabel->width(), KeysLabel->sizeHint().width()), KeysLabel->height());
}

// Each entry carries its language code as item data. The code, not the name shown, goes to the
// store and is what ShowOptions looks for, so the names can be translated freely.
void SettingsDialog::MakeLanguageRow() {
    LanguageLabel = new QLabel(QCoreApplication::translate("SettingsDialog", "Язык окна"), this);
    LanguageLabel->setFont(CaptionFont());
    LanguageLabel->move(6, 552);
    LanguageLabel->resize(LanguageLabel->sizeHint().width(), 16);
    LanguageChoice = new QComboBox(this);
    LanguageChoice->setFont(SmallFont());
    LanguageChoice->addItem(QCoreApplication::translate("SettingsDialog", "Как в системе"), QString());
    for (const OfferedLanguage& language : kWindowLanguages)
        LanguageChoice->addItem(
            QCoreApplication::translate("SettingsDialog", language.Name),
            QString::fromLatin1(language.Code.data(), static_cast<qsizetype>(language.Code.size())));
    // Each control of this row is placed from the right edge of the one before, so the row adapts
    // to the length of the translated texts.
    LanguageChoice->setGeometry(LanguageLabel->geometry().right() + 8, 550, LanguageChoice->sizeHint().width(), 20);
    LanguageNote = new QLabel(QCoreApplication::translate("SettingsDialog", "с нового запуска"), this);
    LanguageNote->setFont(SmallFont());
    LanguageNote->setGeometry(LanguageChoice->geometry().right() + 5, 550, LanguageNote->sizeHint().width(), 20);
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so ShowOptions can
    // select an entry without storing it again.
    connect(LanguageChoice, &QComboBox::activated, this,
            [this](int index) { SetLanguage(LanguageChoice->itemData(index).toString().toStdString()); });
}

// Each box is two image buttons, of which one is visible. A click on the unticked image sets the
// option and a click on the ticked one clears it, so neither handler has to ask for the present
// value.
void SettingsDialog::AddCheckBoxes() {
    for (const OptionDesign& design : kOptionDesigns) {
        auto* label = new QLabel(QCoreApplication::translate("SettingsDialog", design.Caption), this);
        label->setFont(CaptionFont());
        label->move(design.CaptionAt);
        label->resize(label->sizeHint());
        auto* unticked = new ImageButton(CheckBoxUnticked(), this);
        unticked->move(6, design.Top);
        auto* ticked = new ImageButton(CheckBoxTicked(), this);
        ticked->move(6, design.Top - 2);
        // All boxes start unticked; ShowOptions at the end of the constructor shows the real
        // values.
        ticked->hide();
        // Both images take the focus and carry the caption's name, since either may be the visible
        // one; Tab passes over the hidden one.
        for (ImageButton* box : {unticked, ticked}) {
            box->setFocusPolicy(Qt::TabFocus);
            box->setAccessibleName(label->text());
        }
        unticked->SetChecked(false);
        ticked->SetChecked(true);
        const auto option = design.Option;
        connect(unticked, &ImageButton::clicked, this, [this, option] { SetOption(option, true); });
        connect(ticked, &ImageButton::clicked, this, [this, option] { SetOption(option, false); });
        // A left click on the caption flips the option as a click on its box does.
        auto* captionMouse = new MouseSignals(label);
        // A release outside the caption changes nothing, so a press can be taken back by moving
        // off it. The value is read at the moment of release, not when the handler is made.
        connect(captionMouse, &MouseSignals::released, this, [this, label, option](Qt::MouseButton button, QPoint at) {
            if (button == Qt::LeftButton && label->rect().contains(at)) SetOption(option, !(Options().*option));
        });
        boxes_.push_back({option, unticked, ticked, label, design.SavesAtOnce});
    }
}

// Collects the rows, sorts them by column and then by top, and chains them in that order. It has
// to run again whenever the columns change, as ArrangeColumns does.
void SettingsDialog::SetTabOrder() {
    // Each row by its column and its top: a box's two images, the list of
    // versions, a key field.
    const std::vector<QWidget*> lower = LowerRows();
    const auto at = [&](const QWidget* control) {
        const bool second = twoColumns_ && std::find(lower.begin(), lower.end(), control) != lower.end();
        // Pairs compare by column first: in two columns the key field at 58 comes after the box at
        // 371, while in one column the tops alone decide.
        return std::pair(second ? 1 : 0, control->y());
    };
    std::vector<std::pair<std::pair<int, int>, std::vector<QWidget*>>> rows;
    // Both images go into the chain next to each other, so the box keeps its place in the order
    // whichever of them is visible.
    for (const OptionBox& box : boxes_) rows.push_back({at(box.Unticked), {box.Unticked, box.Ticked}});
    rows.push_back({at(Versions), {Versions}});
    for (ShortcutEdit* field : KeyFields) rows.push_back({at(field), {field}});
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* previous = nullptr;
    for (const auto& row : rows)
        for (QWidget* control : row.second) {
            if (previous != nullptr) QWidget::setTabOrder(previous, control);
            previous = control;
        }
    QWidget::setTabOrder(previous, CloseBtn);
}

// Throws for an option that has no row in the table, so callers may pass just those that have one.
// The reference stays valid because boxes_ is filled once, during construction.
const OptionBox& SettingsDialog::Box(bool oramiq::Options::*option) const {
    for (const OptionBox& box : boxes_)
        if (box.Option == option) return box;
    throw std::logic_error("no check box shows this option");
}

// Asks isHidden and not isVisible, because the latter is false for both images while the dialog
// itself is not shown.
bool SettingsDialog::ShowsTicked(bool oramiq::Options::*option) const { return Box(option).Unticked->isHidden(); }

void SettingsDialog::ShowTick(const OptionBox& box, bool value) {
    // The focus on the box stays on it as it changes picture.
    const bool focused = box.Unticked->hasFocus() || box.Ticked->hasFocus();
    box.Ticked->setVisible(value);
    box.Unticked->setVisible(!value);
    if (focused) (value ? box.Ticked : box.Unticked)->setFocus(Qt::OtherFocusReason);
}

// The store is changed before the picture and the file, so that a save writes the new value.
// Options that don't save at once reach the file when the dialog is hidden or closed.
void SettingsDialog::SetOption(bool oramiq::Options::*option, bool value) {
    const OptionBox& box = Box(option);
    settings_.Set(option, value);
    ShowTick(box, value);
    if (box.SavesAtOnce) SaveSettings();
}

void SettingsDialog::SetLanguage(const std::string& language) {
    settings_.Change([&](oramiq::Options& options) { options.Language = language; });
    SaveSettings();
}

const Options& SettingsDialog::Options() const { return settings_.Options(); }

void SettingsDialog::ShowOptions() {
    // The type is qualified because within the class the plain name finds the method Options.
    const oramiq::Options& o = settings_.Options();
    for (const OptionBox& box : boxes_) ShowTick(box, o.*box.Option);
    // The stored code is trimmed and lowered before the search, so " RU" finds the entry "ru". A
    // code not in the list gives -1, and the first entry, the system's language, is shown without
    // changing the store.
    const int language = LanguageChoice->findData(QString::fromStdString(o.Language).trimmed().toLower());
    LanguageChoice->setCurrentIndex(language >= 0 ? language : 0);
    ShowGlobalKeys();
}

// Fills the fields from the store, then rewords the caption that names the paste key. Both can
// change the width needed, which is why the layout runs last.
void SettingsDialog::ShowGlobalKeys() {
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i) {
        const QtShortcut key = ToQtShortcut(Options().GlobalKeys()[i]);
        KeyFields[i]->ShowKey(key.Key, key.Modifiers);
    }
    const ShortcutEdit* paste = KeyFields[Index(GlobalKey::Paste)];
    QLabel* showOnPaste = Box(&Options::ShowOnPaste).Caption;
    // A field with no key has nothing to name, so the caption then speaks of pasting a reference;
    // with F2 in the field it names F2.
    showOnPaste->setText(
        paste->Key() == 0 ? QCoreApplication::translate("SettingsDialog", "Показывать окно при вставке ссылки")
                          : QCoreApplication::translate("SettingsDialog", "Показывать окно по %1").arg(paste->text()));
    showOnPaste->resize(showOnPaste->sizeHint());
    LayOutKeyRows();
}

// Lists what moves to the second column together. A new control below the options' part must be
// added here, or it stays behind when the columns change.
std::vector<QWidget*> SettingsDialog::LowerRows() const {
    std::vector<QWidget*> lower = {KeysLabel, LanguageLabel, LanguageChoice, LanguageNote};
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i)
        lower.insert(lower.end(), {keyCaptions_[i], KeyFields[i], KeyTakenNotes[i]});
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (kOptionDesigns[i].Top >= kLowerTop)
            lower.insert(lower.end(), {boxes_[i].Unticked, boxes_[i].Ticked, boxes_[i].Caption});
    return lower;
}

// Measures the direct child labels outside the lower rows, and the list of versions. The list ends
// at 294, so the design width of 300 holds until a caption ends beyond 297; one ending at 310
// gives 313.
int SettingsDialog::FirstColumnWidth() const {
    const std::vector<QWidget*> lower = LowerRows();
    int right = Versions->geometry().right();
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (std::find(lower.begin(), lower.end(), label) == lower.end())
            right = std::max(right, label->geometry().right());
    return std::max(kDesignWidth, right + 3);
}

// Returns to an unscrolled layout first, then tries one column, two columns and at last a
// scrolling one. With 560 pixels of height the 580 of one column don't fit but the 397 of two do;
// with 360 neither fits and the column scrolls.
void SettingsDialog::FitScreen(const QRect& available) {
    Scroller->setValue(0);
    // The bar signals just when its value changes, so this makes sure that the controls are back
    // in place; it does nothing when they are.
    ScrollTo(0);
    scrolledHeight_ = 0;
    Scroller->hide();
    ArrangeColumns(kHeight > available.height());
    LayOutKeyRows();  // and with it the size, when the column scrolled before
    if (!twoColumns_ || (height() <= available.height() && width() <= available.width())) return;
    // Neither fits: one column, as low as the screen, that scrolls.
    ArrangeColumns(false);
    // At least 66 pixels, so that some of the column shows under the header even on a tiny screen.
    // At a height of 360 the bar runs from 0 to 220 and a page is 338.
    scrolledHeight_ = std::max(available.height(), 3 * kHeaderHeight);
    Scroller->setRange(0, kHeight - scrolledHeight_);
    Scroller->setPageStep(scrolledHeight_ - kHeaderHeight);
    Scroller->show();
    // The header covers what scrolls under it.
    for (QWidget* header : {static_cast<QWidget*>(HeaderStrip), static_cast<QWidget*>(HeaderCaption),
                            static_cast<QWidget*>(CloseBtn), static_cast<QWidget*>(Scroller)})
        header->raise();
    // Runs again because the width must now include the scroll bar and the height is the scrolled
    // one.
    LayOutKeyRows();
}

// Moves the lower rows by the difference between the new shift and the one in force. With a first
// column of 300 the shift is (300, -366), taking the keys' caption from (6, 402) to (306, 36);
// going back, the new shift is zero and the old one is subtracted.
void SettingsDialog::ArrangeColumns(bool twoColumns) {
    if (twoColumns == twoColumns_) return;
    const std::vector<QWidget*> lower = LowerRows();
    const QPoint shift = twoColumns ? QPoint(FirstColumnWidth(), kSecondColumnTop - kLowerTop) : QPoint();
    for (QWidget* control : lower) control->move(control->pos() + shift - lowerShift_);
    lowerShift_ = shift;
    twoColumns_ = twoColumns;
    SetWidth(kDesignWidth);
    LayOutKeyRows();
    // Comes after twoColumns_ and the positions are set, because the tab order is worked out from
    // both.
    SetTabOrder();
}

// Names what stays put rather than what scrolls, so a control added to the dialog scrolls by
// default. The focus mark is left out as it is no row of the column.
std::vector<QWidget*> SettingsDialog::BodyControls() const {
    std::vector<QWidget*> body;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != Background && child != HeaderStrip && child != HeaderCaption && child != CloseBtn &&
            child != Scroller && qobject_cast<FocusMark*>(child) == nullptr)
            body.push_back(child);
    return body;
}

void SettingsDialog::ScrollTo(int top) {
    // The controls move by the difference from the last position: from 0 to 50 they all go up 50
    // pixels. scrollTop_ must therefore change nowhere else.
    const int by = scrollTop_ - top;
    if (by == 0) return;
    for (QWidget* control : BodyControls()) control->move(control->x(), control->y() + by);
    scrollTop_ = top;
}

void SettingsDialog::ShowFocused(QWidget* control) {
    // The close button stands in the header, which doesn't scroll, so its focus needs no
    // scrolling.
    if (!Scrolls() || control == nullptr || control->parentWidget() != this || control == CloseBtn) return;
    constexpr int kMargin = 4;  // room for the focus mark
    const int top = kHeaderHeight + kMargin, bottom = height() - 1 - kMargin;
    if (control->y() < top)
        Scroller->setValue(Scroller->value() - (top - control->y()));
    else if (control->geometry().bottom() > bottom)
        Scroller->setValue(Scroller->value() + std::min(control->geometry().bottom() - bottom, control->y() - top));
}

void SettingsDialog::wheelEvent(QWheelEvent* event) {
    if (Scrolls()) {
        // Handed to the bar, so that the wheel keeps to the bar's step and range.
        QCoreApplication::sendEvent(Scroller, event);
        return;
    }
    QWidget::wheelEvent(event);
}

// Changes left edges and widths but keeps each row's top, so it can run in any arrangement and at
// any scroll position.
void SettingsDialog::LayOutKeyRows() {
    // The fields stand in one column after the widest caption, all as wide
    // as the widest key needs; each note follows its field.
    int fieldLeft = kKeyFieldLeft + lowerShift_.x();
    for (QLabel* caption : keyCaptions_) {
        caption->resize(std::max(caption->width(), caption->sizeHint().width()), caption->height());
        // A caption of the planned width ends at 31 + 146 - 1 = 176, which gives just the planned
        // 180; one 170 wide ends at 200 and pushes all fields to 204.
        fieldLeft = std::max(fieldLeft, caption->geometry().right() + 4);
    }
    int fieldWidth = kKeyFieldWidth;
    for (const ShortcutEdit* field : KeyFields) fieldWidth = std::max(fieldWidth, field->WidthShowingText());
    int right = 0;
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i) {
        KeyFields[i]->setGeometry(fieldLeft, KeyFields[i]->y(), fieldWidth, KeyFields[i]->height());
        QLabel* note = KeyTakenNotes[i];
        note->setGeometry(fieldLeft + fieldWidth + 3, note->y(), std::max(39, note->sizeHint().width()),
                          note->height());
        // Hidden notes count too, so that a note can appear later without the dialog changing its
        // width. With the planned sizes it ends at 297, and 3 more make the design width of 300.
        right = std::max(right, note->geometry().right());
    }
    for (const QLabel* label : findChildren<QLabel*>()) right = std::max(right, label->geometry().right());
    SetWidth(std::max(kDesignWidth, right + 3));
}

// The width given is that of the controls; the scroll bar's is added here. A scrolling dialog
// takes the scrolled height, otherwise the number of columns decides.
void SettingsDialog::SetWidth(int width) {
    const int bar = Scrolls() ? Scroller->sizeHint().width() : 0;
    const int height = Scrolls() ? scrolledHeight_ : twoColumns_ ? kDesignHeight : kHeight;
    width += bar;
    // With the size unchanged, the header, background and bar already stand right, as their places
    // follow from it.
    if (QSize(width, height) == size()) return;
    setFixedSize(width, height);
    Background->setGeometry(0, 0, width, height);
    HeaderStrip->setGeometry(1, 0, width - 2, 22);
    // Keeps the button at the same distance from the right edge: 281 at a width of 300, as
    // MakeHeader places it.
    CloseBtn->move(width - 19, 4);
    Scroller->setGeometry(width - 1 - bar, kHeaderHeight, bar, height - kHeaderHeight - 1);
}

void SettingsDialog::ShowGlobalKeyTaken(GlobalKey key, bool taken) { KeyTakenNotes[Index(key)]->setVisible(taken); }

bool SettingsDialog::ShowsGlobalKeyTaken(GlobalKey key) const { return !KeyTakenNotes[Index(key)]->isHidden(); }

// A key code of 0 means that the field was emptied and is stored as no shortcut. A real key that
// converts to 0 can't be a system-wide key; it is refused and the store stays as it was.
void SettingsDialog::KeyChosen(GlobalKey key, int qtKey, Qt::KeyboardModifiers modifiers) {
    const Shortcut shortcut = qtKey == 0 ? Shortcut{0} : FromQtShortcut(qtKey, modifiers);
    if (qtKey != 0 && shortcut == 0) {
        // No key a system-wide key can be: the field shows what holds.
        ShowGlobalKeys();
        ShowError(this, QCoreApplication::translate(
                            "SettingsDialog", "Клавишу «%1» нельзя сделать общей для всех программ: выберите другую.")
                            .arg(ShortcutEdit::KeyText(qtKey, modifiers)));
        return;
    }
    settings_.SetGlobalKey(key, shortcut);
    // Redrawn from the store, so the field shows what is held there, and the caption naming the
    // paste key follows.
    ShowGlobalKeys();
}

bool SettingsDialog::SaveSettings() { return settings_.SaveShowingError(this); }

void SettingsDialog::SetStayOnTop(bool onTop) {
    // Qt hides a window when its flags change, so nothing is done when the flag already has the
    // value wanted, and a window that was visible is shown again below.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) show();
}

bool SettingsDialog::ListsVersions() const { return Versions->EntryCount() > 0; }

void SettingsDialog::AddVersion(const QString& title) { Versions->AddEntry(title); }

void SettingsDialog::VersionsClick() {
    // The index is negative when no version is ticked; the stored title then stays.
    const int ticked = Versions->CheckedIndex();
    if (ticked >= 0) settings_.SetTitle(FromQtLossy(Versions->EntryText(ticked)));
}

void SettingsDialog::showEvent(QShowEvent* event) {
    // The tick is set here because versions are added after construction. Titles are compared in
    // their stored form, since that is what the options hold.
    for (int i = 0; i < Versions->EntryCount(); ++i)
        if (TitleAsStored(FromQtLossy(Versions->EntryText(i))) == Options().Title) Versions->SetChecked(i);
    // Before the first showing the dialog has no place of its own, so the primary screen is taken;
    // later it is the screen the dialog stands on.
    const QScreen* screen = shownOnce_ ? this->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) FitScreen(screen->availableGeometry());
    if (!shownOnce_) {
        shownOnce_ = true;
        // The keyboard starts at the first box, not on the close button.
        const OptionBox& first = boxes_.front();
        (first.Unticked->isHidden() ? first.Ticked : first.Unticked)->setFocus();
        // Comes after FitScreen, as centring needs the final size. On a usable area of 1920 by
        // 1040 a dialog of 300 by 580 goes to (810, 230).
        if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
    }
    // Shown where it was last, unless that is off the screen now.
    KeepOnScreen(*this);
    QWidget::showEvent(event);
}

void SettingsDialog::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised, and is no
    // end of the user's changes. Hiding by the close button or Esc saves here, including the
    // options that don't save at once.
    if (!event->spontaneous()) SaveSettings();
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    // Esc closes the dialog from any of its controls, as its close button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Hiding is enough, since hideEvent saves the options.
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
    // A close asked for by the window system arrives here and not through the close button, which
    // just hides the dialog.
    SaveSettings();
    QWidget::closeEvent(event);
}

}  // namespace oramiq
