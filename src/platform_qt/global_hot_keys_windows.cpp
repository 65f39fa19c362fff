// Hot keys on Windows: RegisterHotKey for the thread, WM_HOTKEY taken from
// the message loop before Qt dispatches it.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <set>

#include <windows.h>

#include "platform_qt/global_hot_keys.h"

namespace oramiq {
namespace {

class WindowsHotKeys final : public GlobalHotKeys, public QAbstractNativeEventFilter {
public:
    WindowsHotKeys() { QCoreApplication::instance()->installNativeEventFilter(this); }

    ~WindowsHotKeys() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        for (int id : registered_) UnregisterHotKey(nullptr, id);
    }

    bool Register(int id, int qtKey, Qt::KeyboardModifiers modifiers) override {
        // Each id holds one key at most. The old key is released before the new one is tried, so
        // after a refusal the id holds nothing.
        Unregister(id);
        const UINT vk = static_cast<UINT>(VirtualKeyOfQtKey(qtKey));
        // MOD_NOREPEAT keeps a key held down from sending WM_HOTKEY again and again.
        UINT mods = MOD_NOREPEAT;
        if (modifiers & Qt::ShiftModifier) mods |= MOD_SHIFT;
        if (modifiers & Qt::ControlModifier) mods |= MOD_CONTROL;
        if (modifiers & Qt::AltModifier) mods |= MOD_ALT;
        // A null window ties the key to the calling thread, which must be the one that runs the
        // message loop and later unregisters it.
        if (vk == 0 || !RegisterHotKey(nullptr, id, mods, vk)) return false;
        registered_.insert(id);
        return true;
    }

    void Unregister(int id) override {
        // The erase count tells whether the id was held; an unknown id makes no system call.
        if (registered_.erase(id) != 0) UnregisterHotKey(nullptr, id);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_HOTKEY) return false;
        // For WM_HOTKEY, wParam is the id that was passed to RegisterHotKey.
        emit Activated(static_cast<int>(msg->wParam));
        return true;
    }

private:
    std::set<int> registered_;
};

}  // namespace

std::unique_ptr<GlobalHotKeys> CreateNativeHotKeys() { return std::make_unique<WindowsHotKeys>(); }

}  // namespace oramiq
