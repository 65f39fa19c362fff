// System-wide hot keys: key combinations that reach the program while other
// programs have the focus.  One interface, a backend per platform (X11
// through XCB, Windows through RegisterHotKey) and one that does nothing
// where neither is available (the offscreen platform, Wayland).
#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace oramiq {

class GlobalHotKeys : public QObject {
    Q_OBJECT

public:
    // The backend for the platform the application runs on.
    static std::unique_ptr<GlobalHotKeys> Create();

    // Tests: Create() makes its backends with this instead; an empty function
    // restores the platform's.
    static void SetFactoryForTesting(std::function<std::unique_ptr<GlobalHotKeys>()> factory);

    ~GlobalHotKeys() override = default;

    // Takes the key (a Qt::Key; with any of Shift, Ctrl and Alt) from all
    // other programs under `id`, in place of the key `id` held before.
    // False when the system refuses it, for instance because another program
    // holds it, or when the key has no place on this keyboard.
    virtual bool Register(int id, int qtKey, Qt::KeyboardModifiers modifiers = {}) = 0;

    // Gives the key held under `id` back to the other programs.
    virtual void Unregister(int id) = 0;

    // False for the backend that holds nothing (where the system has no
    // hot keys for this program): a refusal there says nothing of others.
    virtual bool Native() const { return true; }

signals:
    void Activated(int id);
};

// The backends; Create() picks one.
std::unique_ptr<GlobalHotKeys> CreateNativeHotKeys();  // null where the native one cannot run
std::unique_ptr<GlobalHotKeys> CreateInertHotKeys();

// Windows' virtual-key code of a Qt key (0 for a key without one) and back
// (0 for a code without a key): the keys a hot key may be, letters, digits,
// function keys, the editing and moving keys and the punctuation keys.
int VirtualKeyOfQtKey(int qtKey);
int QtKeyOfVirtualKey(int virtualKey);

}  // namespace oramiq
