// Global hot keys that a test presses: every backend the program makes is
// one of these, and a key reaches the program only while it holds it, as
// with the system's own.
#pragma once

#include <QObject>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform_qt/global_hot_keys.h"

namespace oramiq::testing {

class FakeHotKeys final : public GlobalHotKeys {
public:
    FakeHotKeys() { Live().push_back(this); }
    ~FakeHotKeys() override { std::erase(Live(), this); }

    bool Register(int id, int qtKey, Qt::KeyboardModifiers) override {
        Unregister(id);
        held_[qtKey] = id;
        return true;
    }

    void Unregister(int id) override {
        std::erase_if(held_, [id](const auto& held) { return held.second == id; });
    }

    // Presses the key in "another program"; the number of backends it
    // reached.
    static int Press(int qtKey) {
        int reached = 0;
        for (FakeHotKeys* keys : std::vector<FakeHotKeys*>(Live())) {
            const auto it = keys->held_.find(qtKey);
            if (it == keys->held_.end()) continue;
            emit keys->Activated(it->second);
            ++reached;
        }
        return reached;
    }

    static std::vector<FakeHotKeys*>& Live() {
        static std::vector<FakeHotKeys*> live;
        return live;
    }

private:
    std::map<int, int> held_;
};

// While it lives, the program's hot keys are fakes.
class FakeHotKeysInstalled {
public:
    FakeHotKeysInstalled() {
        GlobalHotKeys::SetFactoryForTesting([] { return std::make_unique<FakeHotKeys>(); });
    }
    ~FakeHotKeysInstalled() { GlobalHotKeys::SetFactoryForTesting({}); }
    FakeHotKeysInstalled(const FakeHotKeysInstalled&) = delete;
    FakeHotKeysInstalled& operator=(const FakeHotKeysInstalled&) = delete;
};

}  // namespace oramiq::testing
