// One action of a window, run so that an error escaping it is shown in the
// standard error box and ends that action alone.  Every control, menu item
// and hot key of the main window reaches its handler through this.
#pragma once

#include <functional>

class QWidget;

namespace oramiq {

void RunGuarded(QWidget* parent, const std::function<void()>& action);

// A handler of `object` as a slot that runs it guarded.
template <typename Object, typename... Args>
auto Guarded(QWidget* parent, Object* object, void (Object::*handler)(Args...)) {
    return [parent, object, handler](Args... args) { RunGuarded(parent, [&] { (object->*handler)(args...); }); };
}

}  // namespace oramiq
