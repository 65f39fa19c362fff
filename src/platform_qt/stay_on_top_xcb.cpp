// Stay on top on X11, through the window manager's hints (_NET_WM_STATE of
// the freedesktop.org window-manager specification): a shown window is
// changed by a client message to the root window, which the window manager
// acts on; a window not shown carries the hint in its _NET_WM_STATE
// property, which the window manager reads when the window is shown.
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

#include "platform_qt/stay_on_top.h"

namespace oramiq {
namespace {

constexpr uint32_t kRemove = 0, kAdd = 1;  // _NET_WM_STATE_REMOVE, _NET_WM_STATE_ADD
constexpr uint32_t kFromApplication = 1;   // the source: a normal application

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != "xcb") return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

void AskWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state, xcb_atom_t above,
                      bool onTop) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry == nullptr) return;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = state;
    event.data.data32[0] = onTop ? kAdd : kRemove;
    event.data.data32[1] = above;
    event.data.data32[2] = 0;
    event.data.data32[3] = kFromApplication;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

void MarkUnmappedWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state, xcb_atom_t above,
                        bool onTop) {
    // The other hints the property holds (Qt's among them) stay.
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply != nullptr) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(data, data + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
        }
        std::free(reply);
    }
    std::erase(atoms, above);
    if (onTop) atoms.push_back(above);
    if (atoms.empty()) {
        xcb_delete_property(connection, window, state);
    } else {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
    }
}

}  // namespace

bool StaysOnTopNatively() { return Connection() != nullptr; }

void SetStayOnTopNatively(QWindow& window, bool onTop) {
    xcb_connection_t* const connection = Connection();
    if (connection == nullptr) return;
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t above = Atom(connection, "_NET_WM_STATE_ABOVE");
    if (state == XCB_ATOM_NONE || above == XCB_ATOM_NONE) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (window.isVisible())
        AskWindowManager(connection, id, state, above, onTop);
    else
        MarkUnmappedWindow(connection, id, state, above, onTop);
    xcb_flush(connection);
}

}  // namespace oramiq
