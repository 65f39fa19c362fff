/*
 * Keeps the reading history in step with what the window shows and writes it to its file. Follow
 * hears of changes from OnShow: a new step is recorded and written at once, while a scroll only
 * updates the current step and starts a timer. Back, Forward and JumpTo move inside history_ and
 * pass the step to show_; the display that results is expected back with the cause Return, which
 * Follow does not record. Without that cause, going back would add steps of its own.
 */
#include "ui/history_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include "ui/components/app_title.h"
#include "ui/guarded_action.h"
#include "ui/kept_file_text.h"
#include "ui/qt_text.h"

namespace oramiq {
namespace {

// Each scroll restarts the timer, so moves at 0, 400 and 900 ms lead to one write, at about 1900
// ms.
constexpr int kScrollSaveDelayMs = 1000;

}  // namespace

// The ampersand is doubled because a menu takes a single one as the mark of a shortcut letter. A
// step of kind Nothing gets an empty caption.
QString StepCaption(const ShownPlace& step) {
    switch (step.Kind) {
        case ShownKind::Passage:
        case ShownKind::Hit: return ToQt(step.Reference).replace('&', "&&");
        case ShownKind::Help: return QCoreApplication::translate("HistoryView", "Справка");
        case ShownKind::About: return QCoreApplication::translate("HistoryView", "О программе");
        case ShownKind::Logo: return QCoreApplication::translate("HistoryView", "Заставка");
        case ShownKind::Report: return QCoreApplication::translate("HistoryView", "Сведения о системе");
        case ShownKind::Nothing: break;
    }
    return {};
}

HistoryView::HistoryView(QWidget& window, OnShow& onShow, std::filesystem::path file,
                         std::function<void(const ShownPlace&)> show)
    : QObject(&window), window_(window), onShow_(onShow), file_(std::move(file)), show_(std::move(show)) {
    back_ = new QAction(QCoreApplication::translate("HistoryView", "Назад"), this);
    back_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    back_->setShortcutContext(Qt::WindowShortcut);
    forward_ = new QAction(QCoreApplication::translate("HistoryView", "Вперёд"), this);
    forward_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    forward_->setShortcutContext(Qt::WindowShortcut);
    // The shortcuts work only while the actions belong to a widget of the window, so they are
    // added to the window itself and do not depend on a menu holding them.
    window_.addAction(back_);
    window_.addAction(forward_);
    connect(back_, &QAction::triggered, this, [this] { RunGuarded(&window_, [this] { Back(); }); });
    connect(forward_, &QAction::triggered, this, [this] { RunGuarded(&window_, [this] { Forward(); }); });
    recent_ = new QMenu(QCoreApplication::translate("HistoryView", "Недавние"), &window_);
    connect(recent_, &QMenu::aboutToShow, this, &HistoryView::FillRecent);

    saveLater_.setSingleShot(true);
    saveLater_.setInterval(kScrollSaveDelayMs);
    connect(&saveLater_, &QTimer::timeout, this, &HistoryView::SaveNow);
    onShow_.Observe([this](const ShownPlace& now, ShowCause cause) { Follow(now, cause); });
    UpdateActions();
}

// Writes directly and not through SaveNow, which could open an error box over a window being
// destroyed.
HistoryView::~HistoryView() {
    // What was scrolled last is not lost with the window.
    if (unsaved_ && !state_.WriteProtected()) WriteKeptFile(file_, history_.FileText());
}

// The state kept here governs later writing: while it is write-protected, neither SaveNow nor the
// destructor touches the file.
void HistoryView::Load() {
    ReadingHistory::Read read = ReadingHistory::FromLines(ReadKeptLines(file_, "history"));
    history_ = std::move(read.History);
    state_ = read.State;
    UpdateActions();
    const QString problem = KeptFileProblemText(KeptFileKind::History, state_, file_);
    if (!problem.isEmpty()) ShowMessage(&window_, problem);
}

// After a failed write unsaved_ stays set, so the next step, scroll or the destructor tries again.
// Only the first failure in a row opens a box: fail, fail, success, fail opens two.
void HistoryView::SaveNow() {
    saveLater_.stop();
    if (!unsaved_ || state_.WriteProtected()) return;
    const int error = WriteKeptFile(file_, history_.FileText());
    unsaved_ = error != 0;
    // A failure is told once; the steps are kept while the program runs.
    if (error != 0 && !writeFailed_) ShowError(&window_, KeptFileWriteText(KeptFileKind::History, error, file_));
    writeFailed_ = error != 0;
}

void HistoryView::Follow(const ShownPlace& now, ShowCause cause) {
    switch (cause) {
        case ShowCause::Step:
            if (now.Kind == ShownKind::Nothing) return;
            history_.Record(now);
            unsaved_ = true;
            SaveNow();
            break;
        case ShowCause::Scroll:
            // The scroll of something that is not the current step, such as the logo at the start,
            // must not overwrite the scroll that step holds.
            if (!history_.Current() || !history_.Steps()[*history_.Current()].SamePlace(now)) return;
            history_.KeepScroll(now.Scroll);
            unsaved_ = true;
            saveLater_.start();
            break;
        case ShowCause::Return:
        case ShowCause::Start: break;
    }
    UpdateActions();
}

// history_ has already moved when this is called, so the actions are brought up to date even when
// there was no step to go to.
void HistoryView::Go(const std::optional<ShownPlace>& step) {
    UpdateActions();
    if (!step) return;
    show_(*step);
    // Written once the step is on show, so that a restart comes back to it.
    unsaved_ = true;
    QTimer::singleShot(0, this, &HistoryView::SaveNow);
}

// The scroll has to be stored before history_ moves, while the current step is still the one being
// left.
void HistoryView::Back() {
    // The place left keeps its scroll for the way forward again.
    if (history_.Current() && history_.Steps()[*history_.Current()].SamePlace(onShow_.Now()))
        history_.KeepScroll(onShow_.Now().Scroll);
    Go(history_.Back());
}

void HistoryView::Forward() {
    if (history_.Current() && history_.Steps()[*history_.Current()].SamePlace(onShow_.Now()))
        history_.KeepScroll(onShow_.Now().Scroll);
    Go(history_.Forward());
}

void HistoryView::JumpTo(std::size_t step) { Go(history_.JumpTo(step)); }

void HistoryView::UpdateActions() {
    // After a restart nothing on show is a step: back shows the last one.
    back_->setEnabled(history_.CanGoBack() || (!history_.Current() && !history_.Steps().empty()));
    forward_->setEnabled(history_.CanGoForward());
    recent_->setEnabled(!history_.Steps().empty());
}

// The actions and the submenu belong to this view and the window, so clearing the menu does not
// delete them and they can be added again.
void HistoryView::AddTo(QMenu* menu) {
    menu->addSeparator();
    menu->addAction(back_);
    menu->addAction(forward_);
    menu->addMenu(recent_);
}

// An item holds its position in Steps(), which stays right because the list is refilled at each
// opening. Three steps are listed as 2, 1, 0.
void HistoryView::FillRecent() {
    recent_->clear();
    const std::vector<ShownPlace>& steps = history_.Steps();
    const std::optional<std::size_t> current = history_.Current();
    // The latest first, as a browser lists them.
    for (std::size_t i = steps.size(); i-- > 0;) {
        QAction* item = recent_->addAction(StepCaption(steps[i]));
        // With no current step the optional equals no position, and no item is bold.
        if (current == i) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        connect(item, &QAction::triggered, this, [this, i] { RunGuarded(&window_, [this, i] { JumpTo(i); }); });
    }
}

}  // namespace oramiq
