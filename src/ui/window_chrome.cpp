/*
 * Does the work of a title bar and frame for the main window: moving, resizing, rolling up,
 * staying on top and closing. The constructor connects the mouse and button signals to the
 * handlers, which run through RunGuarded or Guarded. A press records the state that the following
 * moves use until the release. Rolling up stores the heights that unrolling restores. Closing
 * writes the settings, then the placement, and requests the end only when both succeed.
 */
#include "ui/window_chrome.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

#include "app/settings.h"
#include "platform_qt/stay_on_top.h"
#include "ui/components/app_title.h"
#include "ui/components/bitmap_fill.h"
#include "ui/components/image_button.h"
#include "ui/components/mouse_signals.h"
#include "ui/components/pick_list.h"
#include "ui/components/rich_text_pane.h"
#include "ui/components/screen_placement.h"
#include "ui/components/spin_edit.h"
#include "ui/failure_text.h"
#include "ui/guarded_action.h"
#include "ui/hit_list.h"
#include "ui/main_window_controls.h"
#include "ui/program_wide.h"
#include "ui/settings_store.h"
#include "ui/skin/skin.h"

namespace oramiq {

WindowChrome::WindowChrome(QWidget& window, const Controls& controls, ProgramWide& program)
    : QObject(&window), window_(window), c_(controls), program_(program) {
    QWidget* const w = &window_;
    // The strip and the heading on it act alike, so the window can be dragged or rolled up by
    // either.
    for (QWidget* header : {static_cast<QWidget*>(c_.HeaderStrip), static_cast<QWidget*>(c_.Head)}) {
        auto* mouse = new MouseSignals(header);
        connect(mouse, &MouseSignals::pressed, this,
                [this, w](Qt::MouseButton, QPoint p) { RunGuarded(w, [&] { HeaderMouseDown(p); }); });
        connect(mouse, &MouseSignals::moved, this, [this, w](QPoint p) { RunGuarded(w, [&] { HeaderMouseMove(p); }); });
        connect(mouse, &MouseSignals::released, this,
                [this, w](Qt::MouseButton, QPoint) { RunGuarded(w, [&] { HeaderMouseUp(); }); });
        connect(mouse, &MouseSignals::doubleClicked, this, Guarded(w, this, &WindowChrome::ToggleRollUp));
    }
    auto* grip = new MouseSignals(c_.ResizeGrip);
    connect(grip, &MouseSignals::pressed, this,
            [this, w](Qt::MouseButton, QPoint) { RunGuarded(w, [&] { ResizeGripMouseDown(); }); });
    connect(grip, &MouseSignals::moved, this, [this, w](QPoint p) { RunGuarded(w, [&] { ResizeGripMouseMove(p); }); });
    connect(grip, &MouseSignals::released, this,
            [this, w](Qt::MouseButton, QPoint) { RunGuarded(w, [&] { ResizeGripMouseUp(); }); });

    connect(c_.RollUpImg, &ImageButton::clicked, this, Guarded(w, this, &WindowChrome::ToggleRollUp));
    connect(c_.OnTopPressed, &ImageButton::clicked, this, Guarded(w, this, &WindowChrome::ToggleStayOnTop));
    connect(c_.CloseImg, &ImageButton::clicked, this, Guarded(w, this, &WindowChrome::SaveAndEnd));
    // Lets eventFilter see the window's Show events.
    window_.installEventFilter(this);
}

void WindowChrome::HeaderMouseDown(QPoint pos) {
    HeaderDragging = true;
    DragOriginX = pos.x();
    DragOriginY = pos.y();
}

void WindowChrome::HeaderMouseMove(QPoint pos) {
    if (!HeaderDragging) return;
    // The origin stays as it was at the press, because the header travels with the window. With
    // the window at 100, a press at 10 and the pointer now at 15, the window moves to 105, which
    // brings the pointer back to 10 within the header.
    window_.move(window_.x() + pos.x() - DragOriginX, window_.y() + pos.y() - DragOriginY);
}

void WindowChrome::HeaderMouseUp() {
    HeaderDragging = false;
    // Runs on every release, including that of a plain click.
    SaveWindowPlacement();
}

void WindowChrome::ToggleRollUp() {
    QWidget* const body[] = {c_.Book, c_.Chapter, c_.Verse1, c_.Verse2, c_.Ref, c_.Script};
    QWidget* const bar[] = {c_.ResizeGrip,   c_.VersionLeft, c_.VersionRight, c_.VersionCenter,
                            c_.VersionLabel, c_.ConfigImg,   c_.HelpImg};
    if (!RolledUp) {
        if (!window_.isVisible()) c_.Layout->Apply(window_.size());  // a window not shown yet has had no layout
        for (QWidget* w : body) {
            w->setEnabled(false);
            w->hide();
        }
        for (QWidget* w : bar) w->hide();
        // The minimum must drop first, or the window could not shrink to the header's height.
        ApplyMinimumSize(true);
        // The grip's handlers also write SavedHeight; the grip is hidden while the window is
        // rolled up, so the value lasts until unrolling.
        SavedHeight = window_.height();
        SavedScriptHeight = c_.Script->height();
        SavedFoundListHeight = c_.FoundList->height();
        window_.resize(window_.width(), kHeaderHeight);
    } else {
        for (QWidget* w : body) {
            w->setEnabled(true);
            w->show();
        }
        for (QWidget* w : bar) w->show();
        ApplyMinimumSize(false);
        window_.resize(window_.width(), SavedHeight);
        c_.Script->resize(c_.Script->width(), SavedScriptHeight);
        c_.FoundList->resize(c_.FoundList->width(), SavedFoundListHeight);
        // Rolled up near the bottom of the screen, it unrolls upwards.
        KeepOnScreen(window_);
    }
    c_.Script->viewport()->update();
    // Flipped last: during the resizing above, RolledUp still tells the old state.
    RolledUp = !RolledUp;
}

void WindowChrome::ApplyMinimumSize(bool rolledUp) {
    window_.setMinimumSize(kMinimumWidth, rolledUp ? kHeaderHeight : kMinimumHeight);
}

bool WindowChrome::StayOnTop() const { return onTop_; }

void WindowChrome::SetStayOnTop(bool onTop) {
    // Done before the early return, so the button is brought into line even when the state itself
    // does not change.
    c_.OnTopPressed->SetPixmap(onTop ? PinButtonOn() : PinButton());
    c_.OnTopPressed->SetChecked(onTop);
    if (onTop_ == onTop) return;
    onTop_ = onTop;
    ApplyStayOnTop();
}

void WindowChrome::ApplyStayOnTop() {
    // The platform's own call keeps the native window; Qt's flag would
    // replace it by a new one.
    if (StaysOnTopNatively()) {
        // Without this call windowHandle() could be null, and the next line dereferences it.
        window_.winId();  // the native window, made now when it is not yet
        SetStayOnTopNatively(*window_.windowHandle(), onTop_);
        return;
    }
    // Setting the flag makes Qt recreate the window, so it is left alone when it already has the
    // right value.
    if (window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop_) return;
    // Changing a window flag hides the window, so its visibility is noted beforehand and restored
    // afterwards.
    const bool visible = window_.isVisible();
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, onTop_);
    if (visible) window_.show();
}

bool WindowChrome::eventFilter(QObject* watched, QEvent* event) {
    // A window manager forgets the window's place on top when the window is
    // hidden; it is marked again before the window is shown.
    if (watched == &window_ && event->type() == QEvent::Show && onTop_ && StaysOnTopNatively() &&
        window_.windowHandle() != nullptr && !window_.windowHandle()->isVisible())
        SetStayOnTopNatively(*window_.windowHandle(), true);
    // The event is only observed; the window still receives it.
    return QObject::eventFilter(watched, event);
}

void WindowChrome::ToggleStayOnTop() { SetStayOnTop(!StayOnTop()); }

bool WindowChrome::SaveWindowPlacement() {
    // The failure is shown here, so callers need only the result.
    try {
        oramiq::SaveWindowPlacement(program_.SettingsFile,
                                    {window_.x(), window_.y(), window_.width(), window_.height()});
        return true;
    } catch (const std::runtime_error& e) {
        ShowError(&window_, FailureText(e));
        return false;
    }
}

void WindowChrome::SaveAndEnd() {
    // Either failure leaves the program running with the error already shown. Settings written
    // before a failed placement stay written.
    if (!program_.Settings.SaveShowingError(&window_)) return;
    if (!SaveWindowPlacement()) return;
    emit EndRequested();
}

void WindowChrome::ResizeGripMouseDown() {
    SavedHeight = window_.height();
    GripWidth = window_.width();
    GripDragging = true;
}

void WindowChrome::ResizeGripMouseMove(QPoint pos) {
    if (!GripDragging) return;
    // Height and width are each held at the window's minimum: with a minimum of 300, a stored
    // height of 310 and a pointer offset of -20, the result is 300, not 290.
    window_.resize(window_.width(), std::max(window_.minimumHeight(), SavedHeight + pos.y()));
    window_.resize(std::max(window_.minimumWidth(), GripWidth + pos.x()), window_.height());
    // The size reached becomes the base for the next move, as the grip travels with the window's
    // corner.
    SavedHeight = window_.height();
    GripWidth = window_.width();
}

void WindowChrome::ResizeGripMouseUp() { GripDragging = false; }

}  // namespace oramiq
