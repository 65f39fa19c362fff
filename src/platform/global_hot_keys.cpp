/*
 * Picks the hot key backend: the test factory when set, else the native one, else one that refuses
 * each key.
 */
#include "platform/global_hot_keys.h"

namespace oramiq {
namespace {

class InertHotKeys final : public GlobalHotKeys {
public:
    bool Register(int, int) override { return false; }
};

// The function-local static is built on first use, whatever the order of static initialisation.
std::function<std::unique_ptr<GlobalHotKeys>()>& FactoryForTesting() {
    static std::function<std::unique_ptr<GlobalHotKeys>()> factory;
    return factory;
}

}  // namespace

std::unique_ptr<GlobalHotKeys> CreateInertHotKeys() { return std::make_unique<InertHotKeys>(); }

void GlobalHotKeys::SetFactoryForTesting(std::function<std::unique_ptr<GlobalHotKeys>()> factory) {
    FactoryForTesting() = std::move(factory);
}

std::unique_ptr<GlobalHotKeys> GlobalHotKeys::Create() {
    if (FactoryForTesting()) return FactoryForTesting()();
    if (auto native = CreateNativeHotKeys()) return native;
    return CreateInertHotKeys();
}

}  // namespace oramiq
