/*
 * Builds the main window from its parts and routes events between them. The constructor makes the
 * controls, hands each part pointers to the ones it works with, and then connects the parts by
 * signals, so a look-up, a tray key or a bookmark reaches its handler without the parts knowing
 * one another. Start-up has two further steps: FormCreate loads the stored lists and scans for
 * versions, and SetSettingsDialog supplies the dialog that ToggleSettingsDialog shows. Later input
 * comes through eventFilter, which sits on the whole application and so has to sort out which
 * events belong to this window.
 */
#include "ui/main_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include "app/kept_file.h"
#include "platform/named_mutex.h"
#include "platform_qt/global_hot_keys.h"
#include "ui/components/image_button.h"
#include "ui/components/pick_list.h"
#include "ui/components/radio_check_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/components/spin_edit.h"
#include "ui/guarded_action.h"
#include "ui/hit_list.h"
#include "ui/program_wide.h"
#include "ui/qt_text.h"
#include "ui/settings_dialog.h"
#include "ui/settings_store.h"
#include "ui/skin/skin.h"

namespace oramiq {

// Called as the argument of controls_, so font and palette are in place before the first child
// exists and the children inherit them. It returns its argument just to fit into that initializer.
QWidget* MainWindow::Skinned(QWidget* window) {
    window->setWindowTitle("Oramiq");
    window->setFont(QFont("MS Sans Serif", 8));
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setWindowIcon(QIcon(TrayIconImage()));
    return window;
}

// Members are initialized in the order the class declares them, not as listed here: search_ takes
// references to version_ and chrome_, and lookup_ takes search_ and onShow_, so those must stay
// declared earlier. The lambda given to version_ keeps a reference to program, which therefore has
// to outlive the window.
MainWindow::MainWindow(ProgramWide& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      controls_(Skinned(this)),
      program_(program),
      version_(
          [&program](const std::filesystem::path& file) { return NumberingNamedFor(program.Settings.Options(), file); },
          program.Caches),
      chrome_(*this,
              {.Layout = &controls_.Layout,
               .HeaderStrip = controls_.HeaderStrip,
               .Head = controls_.Head,
               .RollUpImg = controls_.RollUpImg,
               .OnTopPressed = controls_.OnTopPressed,
               .CloseImg = controls_.CloseImg,
               .ResizeGrip = controls_.ResizeGrip,
               .Book = controls_.Book,
               .Chapter = controls_.Chapter,
               .Verse1 = controls_.Verse1,
               .Verse2 = controls_.Verse2,
               .Ref = controls_.Ref,
               .Script = controls_.Script,
               .FoundList = controls_.FoundList,
               .VersionLeft = controls_.VersionLeft,
               .VersionRight = controls_.VersionRight,
               .VersionCenter = controls_.VersionCenter,
               .VersionLabel = controls_.VersionLabel,
               .ConfigImg = controls_.ConfigImg,
               .HelpImg = controls_.HelpImg},
              program),
      residency_(*this,
                 {.TrayIcon = controls_.TrayIcon,
                  .HideRestore = controls_.HideRestore,
                  .CloseMenu = controls_.CloseMenu,
                  .Ref = controls_.Ref},
                 program.Settings),
      search_(*this,
              {.Layout = &controls_.Layout,
               .SearchStr = controls_.SearchStr,
               .FoundCount = controls_.FoundCount,
               .SearchBtn = controls_.SearchBtn,
               .FoundList = controls_.FoundList,
               .Script = controls_.Script},
              program, version_, chrome_),
      lookup_(*this,
              {.Book = controls_.Book,
               .Chapter = controls_.Chapter,
               .Verse1 = controls_.Verse1,
               .Verse2 = controls_.Verse2,
               .Ref = controls_.Ref,
               .FindBtn = controls_.FindBtn,
               .HelpImg = controls_.HelpImg,
               .Script = controls_.Script,
               .VersionLabel = controls_.VersionLabel,
               .BibleVersionPopUp = controls_.BibleVersionPopUp,
               .Head = controls_.Head,
               .TrayIcon = controls_.TrayIcon,
               .SearchStr = controls_.SearchStr,
               .BookCaption = controls_.BookCaption,
               .ChapterCaption = controls_.ChapterCaption,
               .VersesCaption = controls_.VersesCaption,
               .RefCaption = controls_.RefCaption},
              program, version_, search_, onShow_) {
    // The two views are made in the body because their callbacks go into lookup_, which is
    // complete by now. Both file paths are derived from the path of the settings file.
    history_ = new HistoryView(*this, onShow_, HistoryFilePath(program.SettingsFile.Path()),
                               [this](const ShownPlace& place) { lookup_.ShowPlace(place); });
    bookmarks_ = new BookmarksView(*this, onShow_, BookmarksFilePath(program.SettingsFile.Path()),
                                   [this](const std::string& reference) { lookup_.LookUpGiven(ToQt(reference)); });
    // The version menu ends with the way back and the bookmarks.
    connect(&lookup_, &LookupView::VersionMenuRebuilt, this, [this] {
        // Added again after each rebuild of the menu, history first and bookmarks last. The
        // connection stands before FormCreate runs its scan, so a rebuild during that scan is
        // caught too.
        history_->AddTo(controls_.BibleVersionPopUp);
        bookmarks_->AddTo(controls_.BibleVersionPopUp);
    });
    connect(&lookup_, &LookupView::HeadRetitled, this, [this] { controls_.FitHead(); });
    connect(&lookup_, &LookupView::CaptionsRefonted, this, &MainWindow::FitLabels);
    // A note goes two ways, here and for lookup_ below: to the tray part, which shows it, and out
    // through NoteShown for whoever listens to the window.
    connect(bookmarks_, &BookmarksView::Note, &residency_, &Residency::ShowNote);
    connect(bookmarks_, &BookmarksView::Note, this, &MainWindow::NoteShown);
    connect(&chrome_, &WindowChrome::EndRequested, this, &MainWindow::EndRequested);
    connect(&residency_, &Residency::EndRequested, this, &MainWindow::EndRequested);
    connect(controls_.MinImg, &ImageButton::clicked, this, [this] { Guard([this] { residency_.ToggleShown(); }); });
    connect(controls_.ConfigImg, &ImageButton::clicked, this, [this] { Guard([this] { ToggleSettingsDialog(); }); });
    connect(&residency_, &Residency::HelpKeyPressed, &lookup_, &LookupView::ShowHelp);
    connect(&residency_, &Residency::PasteKeyPressed, &lookup_, &LookupView::PasteAndLookUp);
    connect(&residency_, &Residency::RefreshKeyPressed, &lookup_, &LookupView::RescanVersions);
    connect(&residency_, &Residency::PrefsKeyPressed, this, &MainWindow::ToggleSettingsDialog);
    connect(&lookup_, &LookupView::WindowWanted, &residency_, &Residency::BringForward);
    connect(&lookup_, &LookupView::Note, &residency_, &Residency::ShowNote);
    connect(&lookup_, &LookupView::Note, this, &MainWindow::NoteShown);

    // Live controls: the pointer moving over one of these gives it the focus.
    liveControls_[0] = controls_.Book;
    liveControls_[1] = controls_.Chapter;
    liveControls_[2] = controls_.Verse1;
    liveControls_[3] = controls_.Verse2;
    liveControls_[4] = controls_.Ref;
    liveControls_[5] = controls_.SearchStr;
    liveControls_[6] = controls_.Script;
    liveControls_[7] = controls_.FoundList;
    // Qt sends move events without a pressed button only to widgets that track the mouse, hence
    // the tracking on the control and its inner widgets. In a scroll area the viewport receives
    // the mouse, not the area itself. Children created after this loop are not covered by it.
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
    // The options act through the store's signal: the window never asks the
    // settings dialog.
    FollowOptions(program_.Settings.Options());
    // Changed reports later changes, so the current options were applied by a direct call first.
    connect(&program_.Settings, &SettingsStore::Changed, this, &MainWindow::FollowOptions);

    chrome_.ApplyMinimumSize(false);
    resize(kMinimumWidth, kMinimumHeight);
    qApp->installEventFilter(this);  // Esc reaches the window before its controls
}

// The body runs before the members are destroyed, so the application-wide filter is gone while the
// parts are being torn down.
MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

// The dialog stays the caller's property. ToggleSettingsDialog needs it, so this must run before
// the settings image or key can be used, and once, since a second call would connect the signal
// twice.
void MainWindow::SetSettingsDialog(SettingsDialog* dialog) {
    dialog_ = dialog;
    residency_.SetCompanion(dialog);
    connect(&residency_, &Residency::GlobalKeyTaken, dialog, &SettingsDialog::ShowGlobalKeyTaken);
}

void MainWindow::FollowOptions(const Options& options) { liveFocus_ = options.LiveControls; }

void MainWindow::Guard(const std::function<void()>& action) { RunGuarded(this, action); }

// History and bookmarks are loaded before the scan, because a version menu rebuilt during the scan
// gets both added to it. On false the entry point returns without starting the message loop.
bool MainWindow::FormCreate() {
    CreateStartupMutex();
    history_->Load();
    bookmarks_->Load();
    lookup_.ScanVersions(true);
    return !lookup_.Versions().empty();
}

void MainWindow::ShowRequested(const QString& reference) {
    residency_.BringForward();
    if (!reference.isEmpty()) lookup_.LookUpGiven(reference);
}

// ---- Settings dialog, live controls ----

void MainWindow::ToggleSettingsDialog() {
    if (dialog_->isVisible()) {
        dialog_->hide();
        return;
    }
    // Titles are copied only while the dialog lists none, so opening it again does not add
    // duplicates.
    if (!dialog_->ListsVersions())
        for (const VersionEntry& v : lookup_.Versions()) dialog_->AddVersion(ToQt(v.Title));
    // Passed on at each opening, since the pin may have been switched while the dialog was hidden.
    dialog_->SetStayOnTop(chrome_.StayOnTop());
    dialog_->show();
    dialog_->raise();
}

// An inactive window is left alone, so passing over it does not change which control has the
// focus. With OtherFocusReason a line edit keeps its selection, where a Tab reason would select
// the whole text.
void MainWindow::LiveControlMouseMove(QWidget* control) {
    if (!liveFocus_ || !isActiveWindow()) return;
    if (!control->hasFocus()) control->setFocus(Qt::OtherFocusReason);
}

// Being installed on qApp, this sees events of other windows too, and of objects that are not
// widgets, for which the cast gives null. That is why the cases test both the cast and the window.
// Returning true stops an event; falling through to the base class lets it go on.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // The window sees Esc before the focused control does.
            auto* key = static_cast<QKeyEvent*>(event);
            auto* w = qobject_cast<QWidget*>(watched);
            // The dialog's widgets have another window(), so Esc pressed there does not hide this
            // one. The key is not consumed.
            if (key->key() == Qt::Key_Escape && w != nullptr && w->window() == this && residency_.InSight())
                residency_.HideToTray();
            break;
        }
        case QEvent::MouseButtonPress: {
            // The mouse's back and forward buttons, anywhere on the window.
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* w = qobject_cast<QWidget*>(watched);
            if (w == nullptr || w->window() != this) break;
            // The press is consumed, so a control under the pointer does not act on it as well.
            // Guard keeps an error from escaping into Qt's event delivery.
            if (mouse->button() == Qt::BackButton) {
                Guard([this] { history_->Back(); });
                return true;
            }
            if (mouse->button() == Qt::ForwardButton) {
                Guard([this] { history_->Forward(); });
                return true;
            }
            break;
        }
        case QEvent::MouseMove: {
            // A move over an inner widget counts for the control around it: with the pointer on a
            // scroll area's viewport, watched is the viewport, isAncestorOf matches the area, and
            // the area gets the focus.
            for (QWidget* c : liveControls_) {
                auto* w = qobject_cast<QWidget*>(watched);
                if (w != nullptr && (w == c || c->isAncestorOf(w))) {
                    LiveControlMouseMove(c);
                    break;
                }
            }
            break;
        }
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Layout.Apply comes first because FitHead measures the room up to MinImg, which the layout has
// just moved with the right edge.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    controls_.Layout.Apply(size());
    controls_.FitHead();
    controls_.Script->viewport()->update();
}

// Layout.Apply follows FitCaptions so that the captions are placed by the widths just stored in
// the layout.
void MainWindow::FitLabels() {
    controls_.FitHead();
    controls_.FitCaptions();
    controls_.Layout.Apply(size());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A system close hides the window; the program goes on in the tray.
    event->ignore();
    // Ignoring the event only refuses the close and leaves the window visible, so hiding it is a
    // separate step.
    residency_.HideToTray();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The same event also reports restoring and maximizing; isMinimized picks out the one case the
    // tray part handles.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) residency_.WindowMinimised();
}

}  // namespace oramiq
