#include "platform/global_hot_keys.h"

namespace oramiq {
namespace {

class InertHotKeys final : public GlobalHotKeys {
public:
    bool Register(int, int) override { return false; }
};

}  // namespace

std::unique_ptr<GlobalHotKeys> CreateInertHotKeys() { return std::make_unique<InertHotKeys>(); }

std::unique_ptr<GlobalHotKeys> GlobalHotKeys::Create() {
    if (auto native = CreateNativeHotKeys()) return native;
    return CreateInertHotKeys();
}

}  // namespace oramiq
