// The way back and forward through what the window showed: Alt+Left and
// Alt+Right, the mouse's back and forward buttons, the items "Назад",
// "Вперёд" and the list of recent steps in the version menu.  It observes
// what is on show, records each step and keeps the steps in the history
// file, and asks the window to show a step again.
#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/on_show.h"
#include "app/reading_history.h"

class QAction;
class QMenu;
class QWidget;

namespace oramiq {

class HistoryView : public QObject {
    Q_OBJECT

public:
    // `show` shows a step again (through the look-up view).
    HistoryView(QWidget& window, OnShow& onShow, std::filesystem::path file,
                std::function<void(const ShownPlace&)> show);
    ~HistoryView() override;

    void Back();
    void Forward();
    void JumpTo(std::size_t step);

    // Adds "Назад", "Вперёд" and the recent steps to the menu.
    void AddTo(QMenu* menu);

    const ReadingHistory& History() const { return history_; }
    // Reads the file afresh (the start); a problem with it is told once.
    void Load();
    // Writes the steps now, when there is anything unwritten.
    void SaveNow();

private:
    void Follow(const ShownPlace& now, ShowCause cause);
    void Go(const std::optional<ShownPlace>& step);
    void UpdateActions();
    void FillRecent();

    QWidget& window_;
    OnShow& onShow_;
    std::filesystem::path file_;
    std::function<void(const ShownPlace&)> show_;
    ReadingHistory history_;
    KeptFileState state_;
    bool unsaved_ = false;
    bool writeFailed_ = false;
    QTimer saveLater_;  // a scroll is written a moment later, not at each move
    QAction* back_;
    QAction* forward_;
    QMenu* recent_;
};

// The caption of a step in the list of recent steps.
QString StepCaption(const ShownPlace& step);

}  // namespace oramiq
