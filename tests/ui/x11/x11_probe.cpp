// A small helper for the window tests under Xvfb: it does the two things a
// desktop would do that the command-line X tools cannot.
//
//   x11_probe tray-owner       print the window that owns the notification
//                              area's selection of screen 0 (exit 1: none)
//   x11_probe close WINDOW     send WM_DELETE_WINDOW to WINDOW, as a window
//                              manager does for Alt+F4 or its close button
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

int TrayOwner(xcb_connection_t* connection, int screen) {
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    const xcb_atom_t selection = Atom(connection, name.c_str());
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    xcb_window_t owner = XCB_WINDOW_NONE;
    if (reply != nullptr) owner = reply->owner;
    std::free(reply);
    std::printf("0x%x\n", owner);
    return owner != XCB_WINDOW_NONE ? 0 : 1;
}

int Close(xcb_connection_t* connection, xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_void_cookie_t cookie = xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                      reinterpret_cast<const char*>(&event));
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::fprintf(stderr, "x11_probe: cannot send to window 0x%x (X error %d)\n", window, error->error_code);
        std::free(error);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (!((command == "tray-owner" && argc == 2) || (command == "close" && argc == 3))) {
        std::fprintf(stderr, "usage: x11_probe tray-owner | x11_probe close WINDOW\n");
        return 2;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x11_probe: cannot open the display\n");
        xcb_disconnect(connection);
        return 2;
    }
    const int result = command == "tray-owner"
                           ? TrayOwner(connection, screen)
                           : Close(connection, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    xcb_disconnect(connection);
    return result;
}
