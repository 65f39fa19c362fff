// Hot keys on Windows: RegisterHotKey for the thread, WM_HOTKEY taken from
// the message loop before Qt dispatches it.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <vector>

#include <windows.h>

#include "platform/global_hot_keys.h"

namespace oramiq {
namespace {

UINT VirtualKeyOf(int qtKey) {
    // Both sets of codes run in sequence, so Qt::Key_F5 gives VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    return 0;
}

class WindowsHotKeys final : public GlobalHotKeys, public QAbstractNativeEventFilter {
public:
    WindowsHotKeys() { QCoreApplication::instance()->installNativeEventFilter(this); }

    ~WindowsHotKeys() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        // With a null window the keys belong to the calling thread, so this must run on the thread
        // that registered them.
        for (int id : registered_) UnregisterHotKey(nullptr, id);
    }

    bool Register(int id, int qtKey) override {
        const UINT vk = VirtualKeyOf(qtKey);
        // MOD_NOREPEAT keeps a key held down from sending WM_HOTKEY again and again.
        if (vk == 0 || !RegisterHotKey(nullptr, id, MOD_NOREPEAT, vk)) return false;
        registered_.push_back(id);
        return true;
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
    // Holds only ids the system accepted, so the destructor releases nothing else.
    std::vector<int> registered_;
};

}  // namespace

std::unique_ptr<GlobalHotKeys> CreateNativeHotKeys() { return std::make_unique<WindowsHotKeys>(); }

}  // namespace oramiq
