// A small helper for the window tests under Xvfb: it does the two things a
// desktop would do that the command-line X tools cannot.
//
//   x11_probe tray-owner       print the window that owns the notification
//                              area's selection of screen 0 (exit 1: none)
//   x11_probe close WINDOW     send WM_DELETE_WINDOW to WINDOW, as a window
//                              manager does for Alt+F4 or its close button
//   x11_probe grab KEYSYM      hold the key (a keysym number, no modifiers) as
//                              a system-wide key, as another program would;
//                              print "grabbed" and keep it until killed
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
    xcb_void_cookie_t cookie =
        xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::fprintf(stderr, "x11_probe: cannot send to window 0x%x (X error %d)\n", window, error->error_code);
        std::free(error);
        return 1;
    }
    return 0;
}

// The first keycode that gives the keysym in the keyboard mapping.
xcb_keycode_t KeycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (reply == nullptr) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    xcb_keycode_t found = 0;
    for (int i = 0; i < count * reply->keysyms_per_keycode && found == 0; ++i)
        if (syms[i] == keysym) found = static_cast<xcb_keycode_t>(setup->min_keycode + i / reply->keysyms_per_keycode);
    std::free(reply);
    return found;
}

int Grab(xcb_connection_t* connection, int screen, xcb_keysym_t keysym) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && screens.rem > 0; ++i) xcb_screen_next(&screens);
    const xcb_keycode_t code = KeycodeOf(connection, keysym);
    if (code == 0) {
        std::fprintf(stderr, "x11_probe: no key gives keysym 0x%x\n", keysym);
        return 1;
    }
    xcb_void_cookie_t cookie =
        xcb_grab_key_checked(connection, 1, screens.data->root, 0, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::fprintf(stderr, "x11_probe: cannot grab keycode %d (X error %d)\n", code, error->error_code);
        std::free(error);
        return 1;
    }
    std::printf("grabbed\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (!((command == "tray-owner" && argc == 2) || ((command == "close" || command == "grab") && argc == 3))) {
        std::fprintf(stderr, "usage: x11_probe tray-owner | x11_probe close WINDOW | x11_probe grab KEYSYM\n");
        return 2;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x11_probe: cannot open the display\n");
        xcb_disconnect(connection);
        return 2;
    }
    const auto number = [&] { return static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 0)); };
    const int result = command == "tray-owner" ? TrayOwner(connection, screen)
                       : command == "grab"     ? Grab(connection, screen, number())
                                               : Close(connection, number());
    xcb_disconnect(connection);
    return result;
}
