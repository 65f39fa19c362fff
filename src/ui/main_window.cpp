#include "ui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolTip>

#include "app/default_version.h"
#include "app/settings.h"
#include "app/version_numbering_settings.h"
#include "engine/citation_reader.h"
#include "engine/longest_reference.h"
#include "engine/passage_list.h"
#include "engine/passage_mapping.h"
#include "engine/passage_retrieval.h"
#include "engine/phrase_search.h"
#include "engine/quotation.h"
#include "engine/ref_change.h"
#include "engine/reference_reading.h"
#include "engine/tray_tip.h"
#include "engine/version_contents.h"
#include "engine/version_switch.h"
#include "platform/global_hot_keys.h"
#include "platform/named_mutex.h"
#include "platform/user_language.h"
#include "texts/starting_version.h"
#include "texts/text_errors.h"
#include "texts/version_header.h"
#include "texts/version_titles.h"
#include "ui/components/app_title.h"
#include "ui/components/bitmap_fill.h"
#include "ui/components/eliding_label.h"
#include "ui/components/image_button.h"
#include "ui/components/mouse_signals.h"
#include "ui/components/pick_list.h"
#include "ui/components/radio_check_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/components/spin_edit.h"
#include "ui/hit_list.h"
#include "ui/parallel_pane.h"
#include "ui/program_wide.h"
#include "ui/qt_text.h"
#include "ui/settings_dialog.h"
#include "ui/shortcuts.h"
#include "ui/skin/skin.h"
#include "ui/system_report.h"

namespace oramiq {
namespace {

constexpr QSize kDesignClient(472, 253);
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 280;
constexpr int kHeaderHeight = 22;

QFont DesignFont() { return QFont("MS Sans Serif", 8); }

// The hit list as the window starts with it, and its entry for a search
// without hits.
const QStringList kPlaceholders = {"Список", "найденных", "стихов"};
const QString kNotFound = "Не найдено";

// The hit list is never narrower than designed.
constexpr QRect kFoundListDesign(377, 104, 92, 120);
constexpr QRect kScriptDesign(5, 104, 372, 120);

// The system shows at most this many characters of a tray icon's tip.
constexpr std::size_t kTrayTipLength = 63;

const QString kShortPhraseHint = "Фраза короче трёх знаков не ищется: допишите её";
static_assert(kMinimumPhraseLength == 3, "the hint names the shortest phrase searched");

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return label;
}

// A menu caption shows "&" as itself.
QString MenuCaption(const std::string& title) { return ToQt(title).replace('&', "&&"); }

}  // namespace

TForm1::TForm1(ProgramWide& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), program_(program), layout_(kDesignClient) {
    setWindowTitle("Oramiq");
    setFont(DesignFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowIcon(QIcon(TrayIconImage()));
    CreateControls();
    CreateResidency();
    ApplyMinimumSize(false);
    resize(kMinimumWidth, kMinimumHeight);
    qApp->installEventFilter(this);  // Esc reaches the window before its controls
}

TForm1::~TForm1() { qApp->removeEventFilter(this); }

void TForm1::CreateControls() {
    const QFont verdana8("Verdana", 8);
    const QFont tahoma8("Tahoma", 8);

    // Graphic controls, drawn in this order.
    LMDFill1 = new BitmapFill(this);
    LMDFill1->SetPixmap(BackgroundTile());
    LMDFill1->SetBorder(true);
    layout_.Add(LMDFill1, QRect(QPoint(0, 0), kDesignClient), AnchorAll);
    LMDFill2 = new BitmapFill(this);
    LMDFill2->SetPixmap(HeaderTile());
    layout_.Add(LMDFill2, QRect(1, 0, 470, 22), AnchorLeft | AnchorTop | AnchorRight);
    RollUpImg = new ImageButton(RollUpButton(), this);
    layout_.Add(RollUpImg, QRect(435, 3, 13, 15), AnchorTop | AnchorRight);
    OnTopPressed = new ImageButton(PinButton(), this);
    layout_.Add(OnTopPressed, QRect(10, 3, 13, 15));
    Label1 = MakeLabel(this, "Книга", verdana8);
    layout_.Add(Label1, QRect(5, 28, 34, 13));
    Label2 = MakeLabel(this, "Глава", verdana8);
    layout_.Add(Label2, QRect(144, 28, 34, 13));
    Label3 = MakeLabel(this, "Стихи", verdana8);
    layout_.Add(Label3, QRect(192, 28, 35, 13));
    Label4 = MakeLabel(this, "Ссылка", verdana8);
    layout_.Add(Label4, QRect(288, 28, 45, 13));
    for (QLabel* l : {Label1, Label2, Label3, Label4}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::ButtonText));
        l->setPalette(p);
        l->resize(l->sizeHint().width(), l->height());
    }
    QFont headFont("Verdana", 10);
    headFont.setBold(true);
    Head = new ElidingLabel("Oramiq", this);
    Head->setFont(headFont);
    layout_.Add(Head, QRect(27, 2, 80, 16));
    ResizeGrip = new QWidget(this);
    ResizeGrip->setCursor(Qt::SizeFDiagCursor);
    layout_.Add(ResizeGrip, QRect(465, 246, 6, 6), AnchorRight | AnchorBottom);
    CloseImg = new ImageButton(CloseButton(), this);
    layout_.Add(CloseImg, QRect(453, 3, 13, 15), AnchorTop | AnchorRight);
    Image1 = new ImageButton(FindButton(), this);
    layout_.Add(Image1, QRect(384, 44, 77, 25), AnchorTop | AnchorRight);
    SearchBtn = new ImageButton(SearchButton(), this);
    layout_.Add(SearchBtn, QRect(385, 73, 77, 25), AnchorTop | AnchorRight);
    VersionLeft = new ImageButton(VersionBarLeft(), this);
    layout_.Add(VersionLeft, QRect(5, 230, 10, 18), AnchorLeft | AnchorBottom);
    ConfigImg = new ImageButton(ConfigButton(), this);
    ConfigImg->setToolTip("Настройка программы");
    layout_.Add(ConfigImg, QRect(382, 229, 40, 19), AnchorRight | AnchorBottom);
    HelpImg = new ImageButton(HelpButton(), this);
    HelpImg->setToolTip("Справка");
    layout_.Add(HelpImg, QRect(426, 229, 40, 19), AnchorRight | AnchorBottom);
    VersionRight = new ImageButton(VersionBarRight(), this);
    layout_.Add(VersionRight, QRect(363, 230, 10, 18), AnchorRight | AnchorBottom);
    VersionCenter = new ImageButton(VersionBarCenter(), this);
    VersionCenter->SetStretch(true);
    layout_.Add(VersionCenter, QRect(14, 230, 350, 18), AnchorLeft | AnchorRight | AnchorBottom);
    VersionLabel = new ElidingLabel("Синодальная Библия", this);
    VersionLabel->setFont(verdana8);
    VersionLabel->setToolTip("Версия Библии");
    VersionLabel->setMouseTracking(true);
    layout_.Add(VersionLabel, QRect(10, 232, 354, 18), AnchorLeft | AnchorRight | AnchorBottom);
    MinImg = new ImageButton(HideButton(), this);
    layout_.Add(MinImg, QRect(417, 3, 13, 15), AnchorTop | AnchorRight);

    // Windowed controls, over all graphic ones.
    Script = new RichTextPane(this);
    Script->setFont(verdana8);
    Script->SetDefaultFont(verdana8);
    Script->setContextMenuPolicy(Qt::NoContextMenu);
    layout_.Add(Script, kScriptDesign, AnchorAll);
    Chapter = new SpinEdit(this);
    Verse1 = new SpinEdit(this);
    Verse2 = new SpinEdit(this);
    layout_.Add(Chapter, QRect(145, 44, 48, 21));
    layout_.Add(Verse1, QRect(192, 44, 48, 21));
    layout_.Add(Verse2, QRect(239, 44, 48, 21));
    for (SpinEdit* s : {Chapter, Verse1, Verse2}) s->setFont(tahoma8);
    Chapter->showModel(selection_.Chapter);
    Verse1->showModel(selection_.Verse1Field());
    Verse2->showModel(selection_.Verse2Field());
    FoundList = new HitList(this);
    FoundList->setFont(DesignFont());
    FoundList->SetEntries({}, kPlaceholders);
    // The verse of a hit shows as its tool tip.
    FoundList->Model()->SetVerseOf([this](const std::string& hit) {
        try {
            return ToQt(HitVerseText(CurrentVersionFile, program_.Books, hit));
        } catch (const IoError&) {
            return QString();  // the file went away: no tool tip
        }
    });
    layout_.Add(FoundList, kFoundListDesign, AnchorTop | AnchorRight | AnchorBottom);
    SearchStr = new QLineEdit(this);
    SearchStr->setFont(tahoma8);
    SearchStr->setPlaceholderText("Фраза для поиска, от трёх знаков");
    layout_.Add(SearchStr, QRect(5, 74, 371, 21), AnchorLeft | AnchorTop | AnchorRight);
    FoundCount = new QLabel(SearchStr);
    FoundCount->setAttribute(Qt::WA_TransparentForMouseEvents);
    FoundCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QPalette p = FoundCount->palette();
        p.setColor(QPalette::WindowText, QColor(96, 96, 96));
        FoundCount->setPalette(p);
    }
    FoundCount->hide();
    Book = new PickList(this);
    layout_.Add(Book, QRect(5, 44, 138, 21));
    Ref = new QLineEdit(this);
    layout_.Add(Ref, QRect(286, 44, 90, 21), AnchorLeft | AnchorTop | AnchorRight);

    BibleVersionPopUp = new QMenu(this);
    parallel_ = new ParallelPane(
        [this]() -> Options& {
            static Options before;  // the dialog comes after the window
            return dialog_ != nullptr ? dialog_->Options : before;
        },
        [this] { return CurrentVersionFile; }, [this] { Guard([this] { ParallelChoiceChanged(); }); }, this);

    setTabOrder(Book, Chapter);
    setTabOrder(Chapter, Verse1);
    setTabOrder(Verse1, SearchStr);
    setTabOrder(SearchStr, Verse2);
    setTabOrder(Verse2, Script);
    setTabOrder(Script, FoundList);
    setTabOrder(FoundList, Ref);

    // ---- Wiring ----
    for (QWidget* header : {static_cast<QWidget*>(LMDFill2), static_cast<QWidget*>(Head)}) {
        auto* mouse = new MouseSignals(header);
        connect(mouse, &MouseSignals::pressed, this,
                [this](Qt::MouseButton, QPoint p) { Guard([&] { HeaderMouseDown(p); }); });
        connect(mouse, &MouseSignals::moved, this, [this](QPoint p) { Guard([&] { HeaderMouseMove(p); }); });
        connect(mouse, &MouseSignals::released, this,
                [this](Qt::MouseButton, QPoint) { Guard([&] { HeaderMouseUp(); }); });
        connect(mouse, &MouseSignals::doubleClicked, this, Guarded(&TForm1::HeaderDblClick));
    }
    auto* grip = new MouseSignals(ResizeGrip);
    connect(grip, &MouseSignals::pressed, this,
            [this](Qt::MouseButton, QPoint) { Guard([&] { ResizeGripMouseDown(); }); });
    connect(grip, &MouseSignals::moved, this, [this](QPoint p) { Guard([&] { ResizeGripMouseMove(p); }); });
    connect(grip, &MouseSignals::released, this,
            [this](Qt::MouseButton, QPoint) { Guard([&] { ResizeGripMouseUp(); }); });

    connect(RollUpImg, &ImageButton::clicked, this, Guarded(&TForm1::HeaderDblClick));
    connect(OnTopPressed, &ImageButton::clicked, this, Guarded(&TForm1::OnTopPressedClick));
    connect(MinImg, &ImageButton::clicked, this, Guarded(&TForm1::HideRestoreClick));
    connect(CloseImg, &ImageButton::clicked, this, Guarded(&TForm1::CloseImgClick));
    connect(Image1, &ImageButton::released, this, [this](Qt::MouseButton) { Guard([&] { FindBtnMouseUp(); }); });
    connect(SearchBtn, &ImageButton::clicked, this, Guarded(&TForm1::SearchBtnClick));
    connect(ConfigImg, &ImageButton::clicked, this, Guarded(&TForm1::ConfigImgClick));
    connect(HelpImg, &ImageButton::clicked, this, Guarded(&TForm1::HelpImgClick));

    connect(Ref, &QLineEdit::textChanged, this, Guarded(&TForm1::RefChange));
    connect(Ref, &QLineEdit::returnPressed, this, Guarded(&TForm1::FindBtnMouseUp));
    connect(SearchStr, &QLineEdit::returnPressed, this, Guarded(&TForm1::SearchBtnClick));
    SearchStr->installEventFilter(this);
    connect(FoundList, &QAbstractItemView::clicked, this, [this] { Guard([&] { FoundListClick(); }); });
    connect(FoundList, &HitList::currentRowChanged, this, [this](int) {
        // Moving the selection with the keys navigates as a click does; the
        // list making a row current on its own (when it gets the focus) does
        // not.
        if (!listKeyPressed_) return;
        listKeyPressed_ = false;
        Guard([this] { FoundListClick(); });
    });
    FoundList->installEventFilter(this);
    Ref->installEventFilter(this);
    connect(Script, &RichTextPane::mouseReleased, this, Guarded(&TForm1::ScriptMouseUp));
    connect(Verse1, &SpinEdit::valueChanged, this, [this] {
        selection_.FirstVerseChanged();
        Verse2->refresh();
    });
    connect(Book, &QComboBox::currentIndexChanged, this, [this](int index) { selection_.BookIndex = index; });
    selection_.BookIndex = Book->currentIndex();

    auto* label = new MouseSignals(VersionLabel);
    connect(label, &MouseSignals::released, this, [this](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton) Guard([this] { VersionLabelClick(); });
    });
    VersionLabel->installEventFilter(this);
    VersionLabel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VersionLabel, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
        if (versionLabelMenuOn_) BibleVersionPopUp->popup(VersionLabel->mapToGlobal(p));
    });

    // Live controls: the pointer moving over one of these gives it the focus.
    liveControls_[0] = Book;
    liveControls_[1] = Chapter;
    liveControls_[2] = Verse1;
    liveControls_[3] = Verse2;
    liveControls_[4] = Ref;
    liveControls_[5] = SearchStr;
    liveControls_[6] = Script;
    liveControls_[7] = FoundList;
    for (QWidget* c : liveControls_) {
        c->setMouseTracking(true);
        c->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(c)) {
            area->viewport()->setMouseTracking(true);
            area->viewport()->installEventFilter(this);
        }
        for (QWidget* child : c->findChildren<QWidget*>()) {
            child->setMouseTracking(true);
            child->installEventFilter(this);
        }
    }
}

void TForm1::CreateResidency() {
    TrayMenu = new QMenu(this);
    HideRestore = TrayMenu->addAction("Восстановить/Скрыть");
    QFont bold = HideRestore->font();
    bold.setBold(true);  // the default item
    HideRestore->setFont(bold);
    TrayMenu->setDefaultAction(HideRestore);
    N4 = TrayMenu->addSeparator();
    CloseMenu = TrayMenu->addAction("Закрыть");
    connect(HideRestore, &QAction::triggered, this, Guarded(&TForm1::HideRestoreClick));
    connect(CloseMenu, &QAction::triggered, this, Guarded(&TForm1::CloseMenuClick));

    TrayIcon = new QSystemTrayIcon(QIcon(TrayIconImage()), this);
    TrayIcon->setToolTip("Oramiq");
    TrayIcon->setContextMenu(TrayMenu);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, Guarded(&TForm1::TrayIconClick));
}

void TForm1::BecomeResident() {
    TrayIcon->show();
    // F1 help, F2 paste and look up, F5 rescan, F8 settings, until the
    // settings say otherwise; a backend given before (tests) is kept.
    if (hotKeys_)
        ApplyGlobalKeys(dialog_->Options.GlobalKeys());
    else
        UseHotKeys(GlobalHotKeys::Create());
}

void TForm1::UseHotKeys(std::unique_ptr<GlobalHotKeys> hotKeys) {
    hotKeys_ = std::move(hotKeys);
    ApplyGlobalKeys(dialog_ != nullptr ? dialog_->Options.GlobalKeys() : kDefaultGlobalKeys);
    connect(hotKeys_.get(), &GlobalHotKeys::Activated, this, [this](int id) {
        Guard([this, id] {
            switch (static_cast<GlobalKey>(id)) {
                case GlobalKey::Help: HelpHotKeyKeyDown(); break;
                case GlobalKey::Paste: PasteHotKeyKeyDown(); break;
                case GlobalKey::Refresh: RefreshHotKeyKeyDown(); break;
                case GlobalKey::Prefs: PrefsHotKeyKeyDown(); break;
            }
        });
    });
}

void TForm1::SetSettingsDialog(TForm2* dialog) {
    dialog_ = dialog;
    connect(dialog_, &TForm2::GlobalKeysChanged, this, [this] { ApplyGlobalKeys(dialog_->Options.GlobalKeys()); });
}

void TForm1::ApplyGlobalKeys(const GlobalKeys& keys) {
    // Before the program becomes resident there is nothing to take yet: the
    // keys are taken from the settings then.
    if (!hotKeys_) return;
    for (std::size_t i = 0; i < kGlobalKeyCount; ++i) {
        const int id = static_cast<int>(i);
        const QtShortcut key = ToQtShortcut(keys[i]);
        bool taken = false;
        if (key.Key == 0) {
            hotKeys_->Unregister(id);
        } else {
            // Refused: another program holds it, and it never fires here.
            taken = !hotKeys_->Register(id, key.Key, key.Modifiers) && hotKeys_->Native();
        }
        if (dialog_ != nullptr) dialog_->ShowGlobalKeyTaken(static_cast<GlobalKey>(i), taken);
    }
}

void TForm1::TrayIconClick(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
        case QSystemTrayIcon::MiddleClick:
            if (isVisible()) {
                hide();
                dialog_->hide();
            } else {
                show();
            }
            break;
        case QSystemTrayIcon::DoubleClick:
            // Whatever the press before it did, a double click ends with the
            // window shown in front.
            showNormal();
            raise();
            activateWindow();
            break;
        default: break;
    }
}

void TForm1::ApplyMinimumSize(bool rolledUp) {
    setMinimumSize(kMinimumWidth, rolledUp ? kHeaderHeight : kMinimumHeight);
}

void TForm1::Guard(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        ShowError(this, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(this, "Непредвиденная ошибка");
    }
}

bool TForm1::FormCreate() {
    CreateStartupMutex();
    HeaderDragging = false;
    RolledUp = false;
    CopyEnabled = false;
    GripDragging = false;
    ScanVersions(true);
    return !VersionList.empty();
}

// ---- Version catalogue ----

void TForm1::SetVersionLabel(const std::string& title) { VersionLabel->setText(ToQt(title)); }

void TForm1::RefillBookList() {
    Book->clear();
    for (int n : program_.Books.Books()) Book->addItem(ToQt(program_.Books.Entry(n).Name));
}

void TForm1::ScanVersions(bool startup) {
    VersionScan scan = oramiq::ScanVersions(program_.TextDirectories);
    if (!scan.Error.empty()) ShowError(this, QString::fromStdString(scan.Error));
    if (!scan.Skipped.empty()) {
        QStringList lines;
        for (const std::string& line : scan.Skipped) lines << QString::fromStdString(line);
        ShowMessage(this, lines.join('\n'));
    }
    if (scan.Versions.empty()) {
        // At start-up there is nothing to show; a rescan that finds nothing
        // keeps the versions the program had.
        ShowMessage(this, "Не найдено ни одного текста!");
        return;
    }
    BibleVersionPopUp->clear();
    VersionList = std::move(scan.Versions);
    auto* group = new QActionGroup(BibleVersionPopUp);
    group->setExclusive(false);
    // A title that several versions have is told apart by the file's name.
    const std::vector<bool> shared = TitlesShared(VersionList);
    for (size_t i = 0; i < VersionList.size(); ++i) {
        QString caption = MenuCaption(VersionList[i].Title);
        if (shared[i]) caption += " (" + PathToQt(VersionList[i].FileName).replace('&', "&&") + ")";
        QAction* item = BibleVersionPopUp->addAction(caption);
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { Guard([this, i] { ScriptClick(static_cast<int>(i)); }); });
    }
    parallel_->AddMenu(BibleVersionPopUp, VersionList);
    // The label's menu is pointless with one version; a later scan that finds
    // more switches it on again.
    versionLabelMenuOn_ = VersionList.size() > 1;

    if (startup) {
        const std::size_t first = StartingVersion(VersionList, UserLanguage());
        BibleVersionPopUp->actions()[static_cast<int>(first)]->setChecked(true);
        CurrentVersionFile = VersionList[first].Path();
        SetVersionLabel(VersionList[first].Title);
        try {
            program_.Books = CurrentVersion()->Books();
        } catch (const IoError& e) {
            ShowError(this, QString::fromUtf8(e.what()));
            return;
        }
        RefillBookList();
        Book->setCurrentIndex(Book->count() > 0 ? 0 : -1);
        FitFoundList();
        return;
    }

    if (dialog_->Options.LoadDefaultText) {
        ScriptClick(static_cast<int>(DefaultVersionIndex(VersionList, dialog_->Options).value_or(0)));
        return;
    }
    // No version is chosen: the mark stays on the version in use, if listed.
    for (size_t i = 0; i < VersionList.size(); ++i)
        if (VersionList[i].Path() == CurrentVersionFile)
            BibleVersionPopUp->actions()[static_cast<int>(i)]->setChecked(true);
}

void TForm1::RefreshHotKeyKeyDown() {
    version_.Drop();  // a rescan reads the version in use afresh
    ScanVersions(false);
}

std::shared_ptr<const OpenVersion> TForm1::CurrentVersion() { return version_.Get(CurrentVersionFile); }

void TForm1::ScriptClick(int item) {
    if (item < 0 || item >= static_cast<int>(VersionList.size())) return;
    const std::filesystem::path file = VersionList[static_cast<size_t>(item)].Path();
    // Read everything first, so that a file that went away leaves the
    // version in use exactly as it was.
    std::shared_ptr<const OpenVersion> version;
    try {
        version = version_.Open(file);
    } catch (const IoError& e) {
        ShowError(this, QString::fromUtf8(e.what()));
        return;
    }
    const std::string title = version->Title();
    BookTable books = version->Books();
    // The passage on show and the search listed, taken over into the new
    // version once it is in use.
    ReadLookupRow();
    PassageOnShow shown{program_.Books.BookAtPosition(selection_.BookIndex),
                        selection_.Chapter.Value(),
                        selection_.Verse1().Value(),
                        selection_.Verse2().Value(),
                        CurrentRef,
                        FromQtLossy(windowTitle())};
    BookTable previousBooks = program_.Books;
    if (unshown_ && shown.Book == 0 && CurrentRef == unshown_->Shown.Ref) {
        // Still the passage an earlier version could not show.
        shown = unshown_->Shown;
        previousBooks = unshown_->Books;
    }
    unshown_.reset();
    const bool passageShown =
        shown.Book != 0 && !shown.Ref.empty() && ClassifyReservedWord(shown.Ref) == ReservedWord::None;
    const QString searched = FoundCount->isHidden() ? QString() : searchedPhrase_;

    Script->ClearText();
    const QList<QAction*> items = BibleVersionPopUp->actions();
    for (int i = 0; i < items.size(); ++i) items[i]->setChecked(i == item);
    const std::filesystem::path previousFile = CurrentVersionFile;
    CurrentVersionFile = file;
    // The version left stays kept: carrying the passage into the new
    // numbering, and a switch back, read neither file again.
    version_.Keep(version);
    SetVersionLabel(title);
    program_.Books = std::move(books);
    Book->clear();
    ClearHits();
    RefillBookList();
    FitFoundList();
    Script->SetPlainTextMode(true);
    try {
        const DisplayFont font = version->Font(program_.DefaultFont);
        ApplyDisplayFont(ToQt(font.Name), font.Size, false);
    } catch (const std::runtime_error& e) {
        // A bad font line: the version is in use with the fonts it found.
        ShowError(this, QString::fromUtf8(e.what()));
    }
    CurrentRef.clear();
    SetRefText("");
    selection_.BookIndex = Book->count() > 0 ? 0 : -1;
    selection_.Chapter.SetValue(1);
    selection_.SetVerse1(1);
    selection_.SetVerse2(1);
    ShowLookupRow();
    RefChange();

    if (passageShown && !ShowPassageMapped(previousBooks, previousFile, shown.Ref, title))
        ShowPassageAgain(previousBooks, shown);
    if (!searched.isEmpty()) RunSearch(searched);
}

bool TForm1::ShowPassageMapped(const BookTable& previousBooks, const std::filesystem::path& previousFile,
                               const std::string& reference, const std::string& title) {
    CarriedReference carried;
    try {
        const Options options = dialog_ != nullptr ? dialog_->Options : Options{};
        const std::shared_ptr<const OpenVersion> current = CurrentVersion();
        const OpenVersion* left = version_.Left();
        if (left != nullptr && left->Path() != previousFile) left = nullptr;
        const VersionContents read = left != nullptr ? VersionContents{} : ReadVersionContents(previousFile);
        const VersionContents& before = left != nullptr ? left->Contents() : read;
        MappedVersion from(previousBooks, before,
                           left != nullptr ? NumberingForVersion(options, *left).System
                                           : NumberingForVersion(options, previousFile, previousBooks, before).System);
        if (left != nullptr) from.Reader = &left->Citations();
        const MappedVersion to(program_.Books, current->Contents(), NumberingForVersion(options, *current).System);
        carried = CarryReference(reference, from, to, title);
    } catch (const IoError&) {
        return false;  // the way without the mapping says what went wrong
    }
    if (!carried.Carried) return false;
    SetRefText(carried.Reference);
    CurrentRef = carried.Reference;
    RefChange();
    FindBtnMouseUp();
    if (!carried.Note.empty()) Script->AddLine(ToQt(carried.Note));
    return true;
}

void TForm1::ShowPassageAgain(const BookTable& previousBooks, const PassageOnShow& shown) {
    CarriedPassage carried;
    try {
        carried = CarryPassageOver(previousBooks, shown.Book, shown.Chapter, shown.Verse1, shown.Verse2, shown.Ref,
                                   *CurrentVersion());
    } catch (const IoError& e) {
        ShowError(this, QString::fromUtf8(e.what()));
        return;
    }
    if (carried.Book == 0) {
        // The reference and the titles stay as they were: the new version
        // has no book to read them with.
        const QSignalBlocker quiet(Ref);
        Ref->setText(ToQt(shown.Ref));
        CurrentRef = shown.Ref;
        selection_.BookIndex = -1;
        ShowLookupRow();
        ShowPassageTitle(shown.Title);
        unshown_ = UnshownPassage{previousBooks, shown};
    } else {
        SetRefText(carried.Reference);
        RefChange();
    }
    if (carried.Missing.empty()) {
        FindBtnMouseUp();
        return;
    }
    Script->ClearText();
    Script->AddLine(ToQt(carried.Missing));
    CopyEnabled = false;
}

void TForm1::ApplyDisplayFont(const QString& name, int size, bool startup) {
    QFont scriptFont = Script->font();
    scriptFont.setFamily(name);
    if (size > 0) scriptFont.setPointSize(size);
    Script->setFont(scriptFont);
    Script->SetDefaultFont(scriptFont);
    std::vector<QWidget*> named{Book, Chapter, Verse1, Verse2, Ref, SearchStr};
    if (startup) named.insert(named.end(), {Head, Label1, Label2, Label3, Label4, VersionLabel});
    for (QWidget* w : named) {
        QFont f = w->font();
        f.setFamily(name);
        w->setFont(f);
    }
    if (startup) FitHead();  // the title takes another width in the new font
}

void TForm1::FitFoundList() {
    QStringList longest = kPlaceholders;
    longest << kNotFound;
    try {
        for (const std::string& reference : LongestReferences(program_.Books, CurrentVersion()->Contents()))
            longest << ToQt(reference);
    } catch (const IoError&) {
        // The file went away since it was read: the next look-up says so.
    }
    const int width = std::max(kFoundListDesign.width(), FoundList->WidthShowing(longest));
    const int wider = width - kFoundListDesign.width();
    layout_.Redesign(FoundList, kFoundListDesign.adjusted(-wider, 0, 0, 0));
    layout_.Redesign(Script, kScriptDesign.adjusted(0, 0, -wider, 0));
    if (RolledUp) return;  // laid out when it unrolls
    layout_.Apply(size());
}

void TForm1::VersionLabelClick() {
    if (BibleVersionPopUp->actions().size() == 1) return;
    BibleVersionPopUp->popup(VersionMenuPos);
}

// ---- Reference field and look-up ----

void TForm1::SetRefText(const std::string& windows1251) {
    const QString text = ToQt(windows1251);
    if (Ref->text() != text) Ref->setText(text);
}

void TForm1::RefChange() {
    ReadLookupRow();
    const RefChangeResult change = oramiq::RefChange(FromQtReference(Ref->text()), program_.Books, selection_);
    CurrentRef = change.CurrentRef;
    ShowLookupRow();
    ShowPassageTitle(change.PassageTitle);
}

void TForm1::ReadLookupRow() {
    // Reading a spin edit takes in what was typed: an empty field reads as
    // its minimum.
    for (SpinEdit* s : {Chapter, Verse1, Verse2}) s->value();
}

void TForm1::ShowLookupRow() {
    Book->setCurrentIndex(selection_.BookIndex);
    for (SpinEdit* s : {Chapter, Verse1, Verse2}) s->refresh();
}

void TForm1::FitHead() {
    // The header label grows with its title, up to the buttons at the right.
    Head->resize(std::min(std::max(Head->sizeHint().width(), 80), MinImg->x() - Head->x() - 4), Head->height());
}

void TForm1::ShowDocument(const std::filesystem::path& file) {
    Script->ClearText();
    Script->SetPlainTextMode(false);
    QString error;
    const bool loaded = Script->LoadDocumentFile(PathToQt(file), &error);
    Script->SetPlainTextMode(true);
    if (!loaded) ShowError(this, error);
}

void TForm1::FindBtnMouseUp() {
    CopyEnabled = true;
    Script->ClearText();
    shownHeadings_.clear();
    Script->SetPlainTextMode(true);
    Script->SetDisplayFormat();

    ReadLookupRow();
    LookupAnswer answer;
    try {
        answer = LookUp([this] { return CurrentVersion(); }, {CurrentRef, selection_, program_.ProgramDir});
    } catch (const IoError& e) {
        ShowError(this, QString::fromUtf8(e.what()));
        return;
    }
    switch (answer.What) {
        case LookupAnswer::Kind::SystemReport:
            Script->ClearText();
            for (const QString& line : SystemReportLines()) Script->AddLine(line);
            CopyEnabled = true;
            return;
        case LookupAnswer::Kind::Document:
            ShowDocument(answer.Document);
            CopyEnabled = false;
            return;
        case LookupAnswer::Kind::Message: ShowMessage(this, ToQt(answer.Message)); return;
        case LookupAnswer::Kind::Passages: ShowPassages(answer); return;
        case LookupAnswer::Kind::Passage: break;
    }
    if (answer.Row.Verse2().Value() != selection_.Verse2().Value()) {
        selection_.SetVerse2(answer.Row.Verse2().Value());
        Verse2->refresh();
    }
    {
        const RichTextPane::LineBatch batch(*Script);
        for (const std::string& line : answer.Passage.Lines) Script->AddLine(ToQt(line));
    }
    Script->SetSelection(0, 0);
    ShowInParallel(answer);
    CurrentRef = answer.Reference;
    SetRefText(CurrentRef);
    Ref->selectAll();
}

void TForm1::ShowPassages(const LookupAnswer& answer) {
    {
        const RichTextPane::LineBatch batch(*Script);
        for (const PaneLine& line : answer.Lines()) {
            if (line.Heading) {
                Script->AddHeadingLine(ToQt(line.Text));
                shownHeadings_.push_back(line.Text);
            } else {
                Script->AddLine(ToQt(line.Text));
            }
        }
    }
    Script->SetSelection(0, 0);
    ShowInParallel(answer);
    CurrentRef = answer.Reference;
    SetRefText(CurrentRef);
    selection_.BookIndex = answer.Row.BookIndex;
    selection_.Chapter.SetValue(answer.Row.Chapter.Value());
    selection_.SetVerse1(answer.Row.Verse1().Value());
    selection_.SetVerse2(answer.Row.Verse2().Value());
    ShowLookupRow();
    ShowPassageTitle(answer.Title);
    Ref->selectAll();
}

void TForm1::ShowInParallel(const LookupAnswer& answer) {
    parallel_->Show(*Script, answer, *CurrentVersion(), VersionList);
}

void TForm1::ParallelChoiceChanged() {
    // The passage on show, if it still is, is shown again with the new choice.
    const bool shown = CopyEnabled && parallel_->StillShown(*Script, CurrentRef);
    if (dialog_ != nullptr) dialog_->SaveSettings();
    if (shown) FindBtnMouseUp();
}

void TForm1::ShowPassageTitle(const std::string& title) {
    const QString passageTitle = ToQt(title);
    const QString applicationTitle = ToQt(ComposeApplicationTitle(title));
    setWindowTitle(passageTitle);
    Head->setText(passageTitle);
    FitHead();
    SetApplicationTitle(applicationTitle);
    TrayIcon->setToolTip(ToQt(ComposeTrayTip(title, kTrayTipLength)));
}

void TForm1::HelpImgClick() {
    // The help comes through the reference field; afterwards the field, the
    // look-up row and the titles are as they were (before any passage, a
    // field read again would title the window " 1:1" and empty the book).
    const QString kept = Ref->text();
    const LookupSelection keptSelection = selection_;
    const QString keptTitle = windowTitle(), keptHead = Head->text(), keptTip = TrayIcon->toolTip();
    const QString keptApplicationTitle = ApplicationTitle();
    if (Ref->text() != "help") Ref->setText("help");
    FindBtnMouseUp();
    if (Ref->text() != kept) {
        const QSignalBlocker quiet(Ref);
        Ref->setText(kept);
    }
    CurrentRef = FromQtReference(kept);
    selection_ = keptSelection;
    ShowLookupRow();
    setWindowTitle(keptTitle);
    Head->setText(keptHead);
    FitHead();
    SetApplicationTitle(keptApplicationTitle);
    TrayIcon->setToolTip(keptTip);
}

void TForm1::PasteHotKeyKeyDown() {
    if (dialog_ != nullptr && dialog_->Options.ShowOnPaste) {
        showNormal();
        raise();
        activateWindow();
    }
    // Citations anywhere in the copied text replace the whole reference.
    const QString copied = QGuiApplication::clipboard()->text();
    std::string citations;
    try {
        citations = CitationsIn(copied);
    } catch (const IoError& e) {
        ShowError(this, QString::fromUtf8(e.what()));
        return;
    }
    if (!citations.empty()) {
        SetRefText(citations);
        CurrentRef = citations;
        FindBtnMouseUp();
        return;
    }
    // An empty clipboard pastes nothing (the field's own paste would still
    // delete the selected reference).
    if (!copied.isEmpty()) {
        if (!Ref->hasFocus() && !Ref->hasSelectedText() && refSelectionStart_ >= 0 && Ref->text() == refTextAtFocusOut_)
            Ref->setSelection(refSelectionStart_, refSelectionLength_);
        Ref->paste();
    }
    CurrentRef = FromQtReference(Ref->text());
    FindBtnMouseUp();
}

void TForm1::LookUpGiven(const QString& reference) {
    if (Ref->text() != reference) Ref->setText(reference);
    RefChange();
    FindBtnMouseUp();
}

void TForm1::ShowRequested(const QString& reference) {
    showNormal();
    raise();
    activateWindow();
    if (!reference.isEmpty()) LookUpGiven(reference);
}

std::string TForm1::CitationsIn(const QString& text) {
    // However much was copied, only what the reader reads is converted.
    constexpr qsizetype kRead = qsizetype{4} << 20;
    return PastedReference(*CurrentVersion(), FromQtReference(text.left(kRead))).value_or(std::string());
}

// ---- Search ----

void TForm1::SearchBtnClick() { RunSearch(SearchStr->text()); }

void TForm1::RunSearch(const QString& phrase) {
    if (phrase.size() < static_cast<qsizetype>(kMinimumPhraseLength)) {
        // Nothing changes but the field's hint, which says why.
        SearchStr->setToolTip(kShortPhraseHint);
        if (SearchStr->isVisible())
            QToolTip::showText(SearchStr->mapToGlobal(QPoint(0, SearchStr->height())), kShortPhraseHint, SearchStr);
        return;
    }
    SearchStr->setToolTip(QString());
    const Windows1251Conversion converted = FromQt(phrase);
    if (!converted.ok()) {
        ShowError(this, "Фразу нельзя искать в тексте: " + QString::fromStdString(converted.error) + ".");
        return;
    }
    PhraseSearch search;
    try {
        search = SearchPhrase(*CurrentVersion(), converted.text);
    } catch (const IoError& e) {
        ShowError(this, QString::fromUtf8(e.what()));
        return;
    }
    searchedPhrase_ = phrase;
    ShowHits(search.Entries, search.NotFound);
    if (!search.Error.empty()) ShowError(this, QString::fromStdString(search.Error));
}

void TForm1::ShowHits(const std::vector<std::string>& entries, bool notFound) {
    FoundList->SetEntries(entries, notFound ? QStringList{kNotFound} : QStringList());
    FoundCount->setText(ToQt(HitCountText(entries.size())));
    FoundCount->show();
    PlaceFoundCount();
}

void TForm1::ClearHits() {
    FoundList->SetEntries({}, {});
    FoundCount->hide();
    FoundCount->clear();
    PlaceFoundCount();
}

void TForm1::PlaceFoundCount() {
    // The count sits at the field's right end; the phrase never runs under it.
    if (FoundCount->isHidden()) {
        SearchStr->setTextMargins(0, 0, 0, 0);
        return;
    }
    const int width = FoundCount->sizeHint().width();
    FoundCount->setGeometry(SearchStr->width() - width - 5, 0, width, SearchStr->height());
    SearchStr->setTextMargins(0, 0, width + 6, 0);
}

void TForm1::FoundListClick() {
    const int row = FoundList->CurrentRow();
    // "Не найдено" and the placeholders name no verse: choosing them does
    // nothing.
    if (!FoundList->Model()->IsHit(row)) return;
    const QString entry = ToQt(FoundList->Model()->Hit(row));
    CurrentRef = FoundList->Model()->Hit(row);
    if (Ref->text() != entry) Ref->setText(entry);
    RefChange();
    FindBtnMouseUp();

    Script->SelectAll();
    const int length = Script->SelectionLength();
    const QString phrase = SearchStr->text();
    int caret = 0;
    for (int pos = Script->Find(phrase, 0, length); pos != -1; pos = Script->Find(phrase, pos + 1, length - pos - 1)) {
        if (!ParallelPane::InCurrentVersion(*Script, pos)) continue;
        Script->SetSelection(pos, static_cast<int>(phrase.size()));
        Script->SetSelectionBoldNavy();
        caret = pos;
    }
    Script->SetSelection(caret, 0);
}

// ---- Quotation copy ----

void TForm1::ScriptMouseUp(Qt::MouseButton button) {
    if (button != Qt::RightButton || !CopyEnabled) return;
    if (Script->SelectionLength() == 0) Script->SelectAll();
    const std::string selected = FromQtLossy(ParallelPane::CurrentVersionSelection(*Script));
    const oramiq::Options& o = dialog_->Options;
    const std::string text =
        ShapeQuotation(selected, {o.NoNums, o.AddQuotes, o.AddReference}, CurrentRef, shownHeadings_);
    Script->ClearText();
    Script->SetQuotationFormat();
    Script->AddLine(ToQt(text));
    Script->SelectAll();
    Script->CopySelection();
    Script->SetSelection(Script->SelectionStart(), 0);
    CopyEnabled = true;
}

// ---- Settings dialog, live controls ----

void TForm1::ConfigImgClick() {
    if (dialog_->isVisible()) {
        dialog_->hide();
        return;
    }
    if (dialog_->Versions->EntryCount() == 0)
        for (const VersionEntry& v : VersionList) dialog_->Versions->AddEntry(ToQt(v.Title));
    dialog_->SetStayOnTop(StayOnTop());
    dialog_->show();
    dialog_->raise();
}

void TForm1::LiveControlMouseMove(QWidget* control) {
    if (!dialog_->Options.LiveControls || !isActiveWindow()) return;
    if (!control->hasFocus()) control->setFocus(Qt::OtherFocusReason);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            if (watched == FoundList) listKeyPressed_ = true;
            // The window sees Esc before the focused control does.
            auto* key = static_cast<QKeyEvent*>(event);
            auto* w = qobject_cast<QWidget*>(watched);
            if (key->key() == Qt::Key_Escape && w != nullptr && w->window() == this && InSight()) HideToTray();
            break;
        }
        case QEvent::MouseMove: {
            if (watched == VersionLabel) {
                VersionMenuPos = VersionLabel->mapToGlobal(static_cast<QMouseEvent*>(event)->position().toPoint());
                break;
            }
            for (QWidget* c : liveControls_) {
                auto* w = qobject_cast<QWidget*>(watched);
                if (w != nullptr && (w == c || c->isAncestorOf(w))) {
                    LiveControlMouseMove(c);
                    break;
                }
            }
            break;
        }
        case QEvent::KeyRelease:
            if (watched == FoundList) listKeyPressed_ = false;
            break;
        case QEvent::Resize:
            if (watched == SearchStr) PlaceFoundCount();
            break;
        case QEvent::FocusOut:
            if (watched == Ref) {
                // The field forgets its selection when it loses the focus;
                // F2 pastes over it all the same.
                refSelectionStart_ = Ref->selectionStart();
                refSelectionLength_ = static_cast<int>(Ref->selectedText().size());
                refTextAtFocusOut_ = Ref->text();
            }
            break;
        case QEvent::FocusIn:
            if (watched == SearchStr) {
                // The whole phrase is selected, so typing replaces it (after
                // the click that gave the focus has placed the caret).
                QTimer::singleShot(0, SearchStr, [this] { SearchStr->selectAll(); });
            }
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Chrome ----

void TForm1::HeaderMouseDown(QPoint pos) {
    HeaderDragging = true;
    DragOriginX = pos.x();
    DragOriginY = pos.y();
}

void TForm1::HeaderMouseMove(QPoint pos) {
    if (!HeaderDragging) return;
    move(x() + pos.x() - DragOriginX, y() + pos.y() - DragOriginY);
}

void TForm1::HeaderMouseUp() {
    HeaderDragging = false;
    SaveWindowPlacement();
}

void TForm1::HeaderDblClick() {
    QWidget* const body[] = {Book, Chapter, Verse1, Verse2, Ref, Script};
    QWidget* const bar[] = {ResizeGrip, VersionLeft, VersionRight, VersionCenter, VersionLabel, ConfigImg, HelpImg};
    if (!RolledUp) {
        if (!isVisible()) layout_.Apply(size());  // a window not shown yet has had no layout
        for (QWidget* w : body) {
            w->setEnabled(false);
            w->hide();
        }
        for (QWidget* w : bar) w->hide();
        ApplyMinimumSize(true);
        SavedHeight = height();
        SavedScriptHeight = Script->height();
        SavedFoundListHeight = FoundList->height();
        resize(width(), kHeaderHeight);
    } else {
        for (QWidget* w : body) {
            w->setEnabled(true);
            w->show();
        }
        for (QWidget* w : bar) w->show();
        ApplyMinimumSize(false);
        resize(width(), SavedHeight);
        Script->resize(Script->width(), SavedScriptHeight);
        FoundList->resize(FoundList->width(), SavedFoundListHeight);
    }
    Script->viewport()->update();
    RolledUp = !RolledUp;
}

bool TForm1::StayOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void TForm1::SetStayOnTop(bool onTop) {
    if (StayOnTop() == onTop) return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) show();
}

void TForm1::OnTopPressedClick() { SetStayOnTop(!StayOnTop()); }

bool TForm1::InSight() const { return isVisible() && !isMinimized(); }

void TForm1::HideToTray() {
    // Without a tray on this desktop nothing would lead back to a hidden
    // window: it is minimised instead, and the taskbar shows the way back.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
}

void TForm1::HideRestoreClick() {
    if (InSight()) {
        HideToTray();
    } else {
        showNormal();
        raise();
        activateWindow();
    }
}

bool TForm1::SaveWindowPlacement() {
    try {
        oramiq::SaveWindowPlacement(program_.SettingsFile, {x(), y(), width(), height()});
        return true;
    } catch (const std::runtime_error& e) {
        ShowError(this, QString::fromUtf8(e.what()));
        return false;
    }
}

void TForm1::CloseImgClick() {
    if (!dialog_->SaveSettings()) return;
    if (!SaveWindowPlacement()) return;
    emit EndRequested();
}

void TForm1::CloseMenuClick() { emit EndRequested(); }

void TForm1::ResizeGripMouseDown() {
    SavedHeight = height();
    GripWidth = width();
    GripDragging = true;
}

void TForm1::ResizeGripMouseMove(QPoint pos) {
    if (!GripDragging) return;
    resize(width(), std::max(minimumHeight(), SavedHeight + pos.y()));
    resize(std::max(minimumWidth(), GripWidth + pos.x()), height());
    SavedHeight = height();
    GripWidth = width();
}

void TForm1::ResizeGripMouseUp() { GripDragging = false; }

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_.Apply(size());
    FitHead();
    Script->viewport()->update();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A system close hides the window; the program goes on in the tray.
    event->ignore();
    HideToTray();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && QSystemTrayIcon::isSystemTrayAvailable())
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            hide();
        });
}

// ---- Start-up helpers ----

void TForm1::LoadLogo() {
    const std::filesystem::path logo = program_.ProgramDir / "Logo.pvr";
    std::error_code ec;
    if (std::filesystem::exists(logo, ec)) ShowDocument(logo);
}

}  // namespace oramiq
