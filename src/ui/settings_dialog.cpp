#include "ui/settings_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <iterator>

#include "ui/components/app_title.h"
#include "ui/components/bitmap_fill.h"
#include "ui/components/image_button.h"
#include "ui/components/mouse_signals.h"
#include "ui/components/radio_check_list.h"
#include "ui/components/shortcut_edit.h"
#include "ui/failure_text.h"
#include "ui/qt_text.h"
#include "ui/settings_store.h"
#include "ui/shortcuts.h"
#include "ui/skin/skin.h"

namespace oramiq {
namespace {

// The designed 397 pixels and, below them, the system-wide keys and the
// window's language.
constexpr int kHeight = 580;
constexpr int kDesignWidth = 300;
constexpr int kKeyFieldLeft = 180;
constexpr int kKeyFieldWidth = 76;

QFont CaptionFont() {
    QFont f("Verdana");
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

}  // namespace

TForm2::TForm2(SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), settings_(settings) {
    setWindowTitle(QCoreApplication::translate("SettingsDialog", "Настройка"));
    setWindowIcon(QIcon(TrayIconImage()));
    setFixedSize(300, kHeight);

    LMDFill1 = new BitmapFill(this);
    LMDFill1->SetPixmap(BackgroundTile());
    LMDFill1->SetBorder(true);
    LMDFill1->setGeometry(0, 0, 300, kHeight);
    LMDFill2 = new BitmapFill(this);
    LMDFill2->SetPixmap(HeaderTile());
    LMDFill2->setGeometry(1, 0, 298, 22);
    Label7 = new QLabel(QCoreApplication::translate("SettingsDialog", "Настройка"), this);
    Label7->setFont(CaptionFont());
    Label7->setGeometry(5, 2, 80, 16);
    Label7->resize(std::max(80, Label7->sizeHint().width()), 16);
    CloseBtn = new ImageButton(CloseButton(), this);
    CloseBtn->move(281, 4);

    RunMinimized = AddCheckBox(QCoreApplication::translate("SettingsDialog", "Запускать в свернутом виде"), {30, 36},
                               36, 34, &RunMinimizedCheck, &TForm2::SetRollUp);
    RunOnTop = AddCheckBox(QCoreApplication::translate("SettingsDialog", "Запускать поверх всех окон"), {30, 66}, 66,
                           64, &RunOnTopCheck, &TForm2::SetAlwaysOnTop);
    LiveControls = AddCheckBox(QCoreApplication::translate("SettingsDialog", "«Живое» управление"), {30, 94}, 94, 92,
                               &LiveControlsCheck, &TForm2::SetLiveControls);
    DefaultVersion = AddCheckBox(QCoreApplication::translate("SettingsDialog", "Текст по умолчанию"), {31, 122}, 122,
                                 120, &DefaultVersionCheck, &TForm2::SetLoadDefaultText);
    NoNums = AddCheckBox(QCoreApplication::translate("SettingsDialog", "Убирать разбиение на стихи"), {31, 310}, 311,
                         309, &NoNumsChecked, &TForm2::SetNoNums);
    Quote = AddCheckBox(QCoreApplication::translate("SettingsDialog", "Брать текст в кавычки"), {31, 340}, 341, 339,
                        &QuoteChecked, &TForm2::SetAddQuotes);
    AddRef = AddCheckBox(QCoreApplication::translate("SettingsDialog", "Добавлять ссылку в конец цитаты"), {31, 370},
                         371, 369, &AddRefChecked, &TForm2::SetAddReference);

    Versions = new RadioCheckList(this);
    QFont listFont("Tahoma");
    listFont.setPixelSize(11);
    Versions->setFont(listFont);
    Versions->setGeometry(5, 147, 290, 126);
    connect(Versions, &RadioCheckList::clicked, this, &TForm2::VersionsClick);
    connect(Versions, &RadioCheckList::ticked, this, &TForm2::VersionsClick);  // Space ticks too

    Label2 = new QLabel(QCoreApplication::translate("SettingsDialog", "При копировании текста в буфер"), this);
    Label2->setFont(CaptionFont());
    Label2->setGeometry(6, 280, 247, 16);
    Label2->resize(std::max(247, Label2->sizeHint().width()), 16);

    KeysLabel = new QLabel(QCoreApplication::translate("SettingsDialog", "Клавиши во всех программах"), this);
    KeysLabel->setFont(CaptionFont());
    KeysLabel->setGeometry(6, 402, 280, 16);
    const char* const keyCaptions[kGlobalKeyCount] = {
        QT_TRANSLATE_NOOP("SettingsDialog", "Справка"), QT_TRANSLATE_NOOP("SettingsDialog", "Вставить ссылку"),
        QT_TRANSLATE_NOOP("SettingsDialog", "Перечитать тексты"), QT_TRANSLATE_NOOP("SettingsDialog", "Окно настроек")};
    QFont keyFont("Tahoma");
    keyFont.setPixelSize(11);
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i) {
        const int top = 424 + static_cast<int>(i) * 24;
        auto* caption = new QLabel(QCoreApplication::translate("SettingsDialog", keyCaptions[i]), this);
        caption->setFont(CaptionFont());
        caption->setGeometry(31, top + 2, 146, 16);
        keyCaptions_[i] = caption;
        KeyFields[i] = new ShortcutEdit(this);
        KeyFields[i]->setFont(keyFont);
        KeyFields[i]->setGeometry(kKeyFieldLeft, top, kKeyFieldWidth, 20);
        KeyTakenNotes[i] = new QLabel(QCoreApplication::translate("SettingsDialog", "занята"), this);
        KeyTakenNotes[i]->setFont(keyFont);
        KeyTakenNotes[i]->setGeometry(259, top, 39, 20);
        KeyTakenNotes[i]->setToolTip(QCoreApplication::translate(
            "SettingsDialog", "Эту клавишу держит другая программа: Oramiq её не получает"));
        QPalette red = KeyTakenNotes[i]->palette();
        red.setColor(QPalette::WindowText, QColor(192, 0, 0));
        KeyTakenNotes[i]->setPalette(red);
        KeyTakenNotes[i]->hide();
        const auto key = static_cast<GlobalKey>(i);
        connect(KeyFields[i], &ShortcutEdit::keyChosen, this,
                [this, key](int qtKey, Qt::KeyboardModifiers modifiers) { KeyChosen(key, qtKey, modifiers); });
    }
    ShowOnPaste = AddCheckBox(QCoreApplication::translate("SettingsDialog", "Показывать окно по F2"), {31, 522}, 523,
                              521, &ShowOnPasteChecked, &TForm2::SetShowOnPaste, &ShowOnPasteLabel);
    KeysLabel->resize(std::max(KeysLabel->width(), KeysLabel->sizeHint().width()), KeysLabel->height());

    LanguageLabel = new QLabel(QCoreApplication::translate("SettingsDialog", "Язык окна"), this);
    LanguageLabel->setFont(CaptionFont());
    LanguageLabel->move(6, 552);
    LanguageLabel->resize(LanguageLabel->sizeHint().width(), 16);
    LanguageChoice = new QComboBox(this);
    LanguageChoice->setFont(keyFont);
    LanguageChoice->addItem(QCoreApplication::translate("SettingsDialog", "Как в системе"), QString());
    LanguageChoice->addItem(QCoreApplication::translate("SettingsDialog", "Русский"), QStringLiteral("ru"));
    LanguageChoice->addItem(QCoreApplication::translate("SettingsDialog", "Английский"), QStringLiteral("en"));
    LanguageChoice->setGeometry(LanguageLabel->geometry().right() + 8, 550, LanguageChoice->sizeHint().width(), 20);
    LanguageNote = new QLabel(QCoreApplication::translate("SettingsDialog", "с нового запуска"), this);
    LanguageNote->setFont(keyFont);
    LanguageNote->setGeometry(LanguageChoice->geometry().right() + 5, 550, LanguageNote->sizeHint().width(), 20);
    connect(LanguageChoice, &QComboBox::activated, this,
            [this](int index) { SetLanguage(LanguageChoice->itemData(index).toString().toStdString()); });
    LayOutKeyRows();

    // Keyboard use: Tab goes from the top down, the close button last;
    // every control that takes the focus has a name a screen reader says.
    CloseBtn->setFocusPolicy(Qt::TabFocus);
    CloseBtn->setAccessibleName(QCoreApplication::translate("SettingsDialog", "Закрыть настройку"));
    Versions->setAccessibleName(QCoreApplication::translate("SettingsDialog", "Текст по умолчанию: версия Библии"));
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i)
        KeyFields[i]->setAccessibleName(QCoreApplication::translate("SettingsDialog", "Клавиша во всех программах: %1")
                                            .arg(keyCaptions_[i]->text()));
    QWidget* const tabOrder[] = {RunMinimized,       RunMinimizedCheck,
                                 RunOnTop,           RunOnTopCheck,
                                 LiveControls,       LiveControlsCheck,
                                 DefaultVersion,     DefaultVersionCheck,
                                 Versions,           NoNums,
                                 NoNumsChecked,      Quote,
                                 QuoteChecked,       AddRef,
                                 AddRefChecked,      KeyFields[0],
                                 KeyFields[1],       KeyFields[2],
                                 KeyFields[3],       ShowOnPaste,
                                 ShowOnPasteChecked, CloseBtn};
    static_assert(kGlobalKeyCount == 4, "every key field is in the tab order");
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The boxes and fields show the options however they change.
    ShowOptions();
    connect(&settings_, &SettingsStore::Changed, this, [this] { ShowOptions(); });

    connect(CloseBtn, &ImageButton::clicked, this, &QWidget::hide);
    for (QWidget* header : {static_cast<QWidget*>(LMDFill2), static_cast<QWidget*>(Label7)}) {
        auto* mouse = new MouseSignals(header);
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

ImageButton* TForm2::AddCheckBox(const QString& caption, QPoint captionAt, int uncheckedTop, int checkedTop,
                                 ImageButton** checked, void (TForm2::*setter)(bool), QLabel** captionLabel) {
    auto* label = new QLabel(caption, this);
    label->setFont(CaptionFont());
    label->move(captionAt);
    label->resize(label->sizeHint());
    if (captionLabel != nullptr) *captionLabel = label;
    auto* unticked = new ImageButton(CheckBoxUnticked(), this);
    unticked->move(6, uncheckedTop);
    auto* ticked = new ImageButton(CheckBoxTicked(), this);
    ticked->move(6, checkedTop);
    ticked->hide();
    for (ImageButton* box : {unticked, ticked}) {
        box->setFocusPolicy(Qt::TabFocus);
        box->setAccessibleName(label->text());
    }
    unticked->SetChecked(false);
    ticked->SetChecked(true);
    connect(unticked, &ImageButton::clicked, this, [this, setter] { (this->*setter)(true); });
    connect(ticked, &ImageButton::clicked, this, [this, setter] { (this->*setter)(false); });
    // A left click on the caption flips the option as a click on its box does.
    auto* captionMouse = new MouseSignals(label);
    connect(captionMouse, &MouseSignals::released, this,
            [this, label, unticked, setter](Qt::MouseButton button, QPoint at) {
                if (button == Qt::LeftButton && label->rect().contains(at)) (this->*setter)(!unticked->isHidden());
            });
    *checked = ticked;
    return unticked;
}

void TForm2::ShowTick(ImageButton* unticked, ImageButton* ticked, bool value) {
    // The focus on the box stays on it as it changes picture.
    const bool focused = unticked->hasFocus() || ticked->hasFocus();
    ticked->setVisible(value);
    unticked->setVisible(!value);
    if (focused) (value ? ticked : unticked)->setFocus(Qt::OtherFocusReason);
}

bool TForm2::ShowsTicked(const ImageButton* unticked) const { return unticked->isHidden(); }

void TForm2::SetRollUp(bool value) {
    settings_.Set(&Options::RollUp, value);
    ShowTick(RunMinimized, RunMinimizedCheck, value);
    SaveSettings();
}

void TForm2::SetAlwaysOnTop(bool value) {
    settings_.Set(&Options::AlwaysOnTop, value);
    ShowTick(RunOnTop, RunOnTopCheck, value);
    SaveSettings();
}

void TForm2::SetLiveControls(bool value) {
    settings_.Set(&Options::LiveControls, value);
    ShowTick(LiveControls, LiveControlsCheck, value);
    SaveSettings();
}

void TForm2::SetLoadDefaultText(bool value) {
    settings_.Set(&Options::LoadDefaultText, value);
    ShowTick(DefaultVersion, DefaultVersionCheck, value);
    SaveSettings();
}

void TForm2::SetNoNums(bool value) {
    settings_.Set(&Options::NoNums, value);
    ShowTick(NoNums, NoNumsChecked, value);
}

void TForm2::SetAddQuotes(bool value) {
    settings_.Set(&Options::AddQuotes, value);
    ShowTick(Quote, QuoteChecked, value);
}

void TForm2::SetAddReference(bool value) {
    settings_.Set(&Options::AddReference, value);
    ShowTick(AddRef, AddRefChecked, value);
}

void TForm2::SetLanguage(const std::string& language) {
    settings_.Change([&](oramiq::Options& options) { options.Language = language; });
    SaveSettings();
}

void TForm2::SetShowOnPaste(bool value) {
    settings_.Set(&Options::ShowOnPaste, value);
    ShowTick(ShowOnPaste, ShowOnPasteChecked, value);
}

const Options& TForm2::Options() const { return settings_.Options(); }

void TForm2::ShowOptions() {
    const oramiq::Options& o = settings_.Options();
    ShowTick(RunMinimized, RunMinimizedCheck, o.RollUp);
    ShowTick(RunOnTop, RunOnTopCheck, o.AlwaysOnTop);
    ShowTick(LiveControls, LiveControlsCheck, o.LiveControls);
    ShowTick(DefaultVersion, DefaultVersionCheck, o.LoadDefaultText);
    ShowTick(NoNums, NoNumsChecked, o.NoNums);
    ShowTick(Quote, QuoteChecked, o.AddQuotes);
    ShowTick(AddRef, AddRefChecked, o.AddReference);
    ShowTick(ShowOnPaste, ShowOnPasteChecked, o.ShowOnPaste);
    const int language = LanguageChoice->findData(QString::fromStdString(o.Language).trimmed().toLower());
    LanguageChoice->setCurrentIndex(language >= 0 ? language : 0);
    ShowGlobalKeys();
}

void TForm2::ShowGlobalKeys() {
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i) {
        const QtShortcut key = ToQtShortcut(Options().GlobalKeys()[i]);
        KeyFields[i]->ShowKey(key.Key, key.Modifiers);
    }
    const ShortcutEdit* paste = KeyFields[Index(GlobalKey::Paste)];
    ShowOnPasteLabel->setText(
        paste->Key() == 0 ? QCoreApplication::translate("SettingsDialog", "Показывать окно при вставке ссылки")
                          : QCoreApplication::translate("SettingsDialog", "Показывать окно по %1").arg(paste->text()));
    ShowOnPasteLabel->resize(ShowOnPasteLabel->sizeHint());
    LayOutKeyRows();
}

void TForm2::LayOutKeyRows() {
    // The fields stand in one column after the widest caption, all as wide
    // as the widest key needs; each note follows its field.
    int fieldLeft = kKeyFieldLeft;
    for (QLabel* caption : keyCaptions_) {
        caption->resize(std::max(caption->width(), caption->sizeHint().width()), caption->height());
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
        right = std::max(right, note->geometry().right());
    }
    for (const QLabel* label : findChildren<QLabel*>()) right = std::max(right, label->geometry().right());
    SetWidth(std::max(kDesignWidth, right + 3));
}

void TForm2::SetWidth(int width) {
    if (width == this->width()) return;
    setFixedSize(width, kHeight);
    LMDFill1->setGeometry(0, 0, width, kHeight);
    LMDFill2->setGeometry(1, 0, width - 2, 22);
    CloseBtn->move(width - 19, 4);
}

void TForm2::ShowGlobalKeyTaken(GlobalKey key, bool taken) { KeyTakenNotes[Index(key)]->setVisible(taken); }

bool TForm2::ShowsGlobalKeyTaken(GlobalKey key) const { return !KeyTakenNotes[Index(key)]->isHidden(); }

void TForm2::KeyChosen(GlobalKey key, int qtKey, Qt::KeyboardModifiers modifiers) {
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
    ShowGlobalKeys();
}

bool TForm2::SaveSettings() {
    try {
        settings_.Save();
        return true;
    } catch (const std::runtime_error& e) {
        const QString message = FailureText(e);
        if (!(collapseSaveErrors_ && message == lastSaveError_)) ShowError(this, message);
        lastSaveError_ = message;
        return false;
    }
}

void TForm2::CollapseSaveErrors(bool on) {
    collapseSaveErrors_ = on;
    lastSaveError_.clear();
}

void TForm2::SetStayOnTop(bool onTop) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) show();
}

void TForm2::VersionsClick() {
    const int ticked = Versions->CheckedIndex();
    if (ticked >= 0) settings_.SetTitle(FromQtLossy(Versions->EntryText(ticked)));
}

void TForm2::showEvent(QShowEvent* event) {
    for (int i = 0; i < Versions->EntryCount(); ++i)
        if (TitleAsStored(FromQtLossy(Versions->EntryText(i))) == Options().Title) Versions->SetChecked(i);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The keyboard starts at the first box, not on the close button.
        (RunMinimized->isHidden() ? RunMinimizedCheck : RunMinimized)->setFocus();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void TForm2::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) SaveSettings();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // Esc closes the dialog from any of its controls, as its close button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
    SaveSettings();
    QWidget::closeEvent(event);
}

}  // namespace oramiq
