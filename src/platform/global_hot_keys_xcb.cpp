// Hot keys on X11: the key is grabbed on the root window (with and without
// Caps Lock and Num Lock, which must not stop it), and the key presses are
// taken from the application's own X connection before Qt dispatches them.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <map>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include "platform/global_hot_keys.h"

namespace oramiq {
namespace {

// X matches the modifiers of a grab exactly, so each combination of the two locks needs a grab of
// its own.
constexpr uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr uint16_t kIgnoredModifiers = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;

xcb_keysym_t KeySymOf(int qtKey) {
    // The keysyms of the function keys are consecutive: F5 gives 0xFFBE + 4 = 0xFFC2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35) return 0xFFBE + static_cast<xcb_keysym_t>(qtKey - Qt::Key_F1);
    return 0;
}

class XcbHotKeys final : public GlobalHotKeys, public QAbstractNativeEventFilter {
public:
    XcbHotKeys(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {
        symbols_ = xcb_key_symbols_alloc(connection_);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~XcbHotKeys() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        // The filter goes first, so no event reaches a half-destroyed object; the flush then sends
        // the buffered ungrab requests while the connection is still at hand.
        for (const auto& [code, id] : grabbed_)
            for (uint16_t mods : kLockVariants) xcb_ungrab_key(connection_, code, root_, mods);
        xcb_flush(connection_);
        if (symbols_ != nullptr) xcb_key_symbols_free(symbols_);
    }

    bool Register(int id, int qtKey) override {
        const xcb_keysym_t sym = KeySymOf(qtKey);
        if (sym == 0 || symbols_ == nullptr) return false;
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, sym);
        if (codes == nullptr) return false;
        // The list ends with XCB_NO_SYMBOL, so finding that in first place means no key carries
        // the symbol. The list is allocated by the library and freed here.
        const xcb_keycode_t code = codes[0];
        free(codes);
        if (code == XCB_NO_SYMBOL) return false;

        // All four requests are queued before the first answer is awaited.
        std::vector<xcb_void_cookie_t> cookies;
        for (uint16_t mods : kLockVariants)
            cookies.push_back(xcb_grab_key_checked(connection_, 1, root_, mods, code, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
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
            for (uint16_t mods : kLockVariants) xcb_ungrab_key(connection_, code, root_, mods);
            xcb_flush(connection_);
            return false;
        }
        grabbed_[code] = id;
        return true;
    }


    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit only marks events sent by a client, so it is masked off to leave the event
        // type.
        if ((event->response_type & 0x7F) != XCB_KEY_PRESS) return false;
        auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
        // 0xFF drops the mouse button bits. F5 with Caps Lock (state 0x02) leaves 0 and passes;
        // with Ctrl (0x04) it leaves 4 and goes on to Qt.
        if ((press->state & ~kIgnoredModifiers & 0xFF) != 0) return false;
        const auto it = grabbed_.find(press->detail);
        if (it == grabbed_.end()) return false;
        emit Activated(it->second);
        return true;
    }

private:
    // Borrowed from Qt and not closed here.
    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_key_symbols_t* symbols_ = nullptr;
    std::map<xcb_keycode_t, int> grabbed_;
};

}  // namespace

std::unique_ptr<GlobalHotKeys> CreateNativeHotKeys() {
    if (QGuiApplication::platformName() != "xcb") return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
    xcb_connection_t* connection = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem == 0) return nullptr;
    return std::make_unique<XcbHotKeys>(connection, screens.data->root);
}

}  // namespace oramiq
