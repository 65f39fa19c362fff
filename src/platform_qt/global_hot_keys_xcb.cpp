// Hot keys on X11: the key is grabbed on the root window (with and without
// Caps Lock and Num Lock, which must not stop it), and the key presses are
// taken from the application's own X connection before Qt dispatches them.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <map>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include "platform_qt/global_hot_keys.h"

namespace oramiq {
namespace {

// X matches the modifiers of a grab exactly, so each combination of the two locks needs a grab of
// its own.
constexpr uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// The modifiers that tell one hot key from another; the rest of an event's state is ignored when
// it is looked up.
constexpr uint16_t kModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

xcb_keysym_t KeySymOf(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35) return 0xFFBE + static_cast<xcb_keysym_t>(qtKey - Qt::Key_F1);
    // An unshifted letter key carries the lower-case keysym, while Qt names it by the capital:
    // Qt::Key_C gives 'c'. This must come before the next range, which contains the capitals too.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<xcb_keysym_t>(qtKey - Qt::Key_A + 'a');
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) return static_cast<xcb_keysym_t>(qtKey);  // Latin-1
    switch (qtKey) {
        case Qt::Key_Backspace: return 0xFF08;
        case Qt::Key_Tab: return 0xFF09;
        case Qt::Key_Return: return 0xFF0D;
        case Qt::Key_Pause: return 0xFF13;
        case Qt::Key_Escape: return 0xFF1B;
        case Qt::Key_Home: return 0xFF50;
        case Qt::Key_Left: return 0xFF51;
        case Qt::Key_Up: return 0xFF52;
        case Qt::Key_Right: return 0xFF53;
        case Qt::Key_Down: return 0xFF54;
        case Qt::Key_PageUp: return 0xFF55;
        case Qt::Key_PageDown: return 0xFF56;
        case Qt::Key_End: return 0xFF57;
        case Qt::Key_Print: return 0xFF61;
        case Qt::Key_Insert: return 0xFF63;
        case Qt::Key_Delete: return 0xFFFF;
        default: return 0;
    }
}

uint16_t ModifierMask(Qt::KeyboardModifiers modifiers) {
    uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier) mask |= XCB_MOD_MASK_1;
    return mask;
}

// One key combination without the locks. The defaulted comparison orders by Code, then Modifiers,
// and lets it serve as a map key.
struct Grab {
    xcb_keycode_t Code;
    uint16_t Modifiers;
    auto operator<=>(const Grab&) const = default;
};

class XcbHotKeys final : public GlobalHotKeys, public QAbstractNativeEventFilter {
public:
    XcbHotKeys(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {
        symbols_ = xcb_key_symbols_alloc(connection_);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~XcbHotKeys() override {
        // The filter goes first, so no event reaches a half-destroyed object; the flush then sends
        // the buffered ungrab requests.
        QCoreApplication::instance()->removeNativeEventFilter(this);
        for (const auto& [grab, id] : grabbed_) Ungrab(grab);
        xcb_flush(connection_);
        if (symbols_ != nullptr) xcb_key_symbols_free(symbols_);
    }

    bool Register(int id, int qtKey, Qt::KeyboardModifiers modifiers) override {
        // The id's old key is released first, so after a refusal the id holds nothing, and asking
        // again for its own key does not count as taken below.
        Unregister(id);
        const xcb_keysym_t sym = KeySymOf(qtKey);
        if (sym == 0 || symbols_ == nullptr) return false;
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, sym);
        if (codes == nullptr) return false;
        const Grab grab{codes[0], ModifierMask(modifiers)};
        free(codes);
        // The server lets the same client grab a key twice without an error, so a combination held
        // under another id has to be refused here.
        if (grab.Code == XCB_NO_SYMBOL || grabbed_.contains(grab)) return false;

        std::vector<xcb_void_cookie_t> cookies;
        // All four requests are queued before the first answer is awaited.
        for (uint16_t locks : kLockVariants)
            cookies.push_back(xcb_grab_key_checked(connection_, 1, root_, grab.Modifiers | locks, grab.Code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        bool ok = true;
        for (const auto& cookie : cookies) {
            // Waits for the server's verdict and gives null on success. The loop goes on after a
            // failure so that each answer is collected.
            if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
                ok = false;  // another client holds the key
                free(error);
            }
        }
        if (!ok) {
            // Some of the four grabs may have succeeded; they are undone so that a refused key is
            // not left half taken.
            Ungrab(grab);
            xcb_flush(connection_);
            return false;
        }
        grabbed_[grab] = id;
        return true;
    }

    // Searches by value, since the map is keyed by combination for the event filter. Register
    // keeps one entry per id at most, so the first match ends the search; an unknown id changes
    // nothing.
    void Unregister(int id) override {
        for (auto it = grabbed_.begin(); it != grabbed_.end(); ++it) {
            if (it->second != id) continue;
            Ungrab(it->first);
            xcb_flush(connection_);
            // Comes after Ungrab, which reads the combination out of this entry.
            grabbed_.erase(it);
            return;
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_KEY_PRESS) return false;
        auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
        // Ctrl+C with Caps Lock has state 0x04 | 0x02 = 0x06; masking with 0x0D leaves 0x04, the
        // modifiers stored when it was registered.
        const auto it = grabbed_.find(Grab{press->detail, static_cast<uint16_t>(press->state & kModifiers)});
        // Key presses that are not hot keys go on to Qt as usual.
        if (it == grabbed_.end()) return false;
        emit Activated(it->second);
        return true;
    }

private:
    // Only queues the requests, undoing the four grabs made in Register; callers must flush.
    void Ungrab(const Grab& grab) {
        for (uint16_t locks : kLockVariants) xcb_ungrab_key(connection_, grab.Code, root_, grab.Modifiers | locks);
    }

    // Borrowed from Qt and not closed here.
    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_key_symbols_t* symbols_ = nullptr;
    std::map<Grab, int> grabbed_;
};

}  // namespace

std::unique_ptr<GlobalHotKeys> CreateNativeHotKeys() {
    // On other Qt platforms null makes Create() fall back to the inert backend.
    if (QGuiApplication::platformName() != "xcb") return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
    xcb_connection_t* connection = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem == 0) return nullptr;
    // Keys are grabbed on the root window of the first screen only.
    return std::make_unique<XcbHotKeys>(connection, screens.data->root);
}

}  // namespace oramiq
