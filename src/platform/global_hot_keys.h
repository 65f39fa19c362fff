// System-wide hot keys: function keys without modifiers that reach the
// program while other programs have the focus.  One interface, a backend per
// platform (X11 through XCB, Windows through RegisterHotKey) and one that
// does nothing where neither is available (the offscreen platform, Wayland).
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

    // Takes the key (Qt::Key_F1 ... Qt::Key_F12) from all other programs.
    // False when the system refuses it, for instance because another program
    // holds it; that is no error to the user.
    virtual bool Register(int id, int qtKey) = 0;

signals:
    void Activated(int id);
};

// The backends; Create() picks one.
std::unique_ptr<GlobalHotKeys> CreateNativeHotKeys();  // null where the native one cannot run
std::unique_ptr<GlobalHotKeys> CreateInertHotKeys();

}  // namespace oramiq
