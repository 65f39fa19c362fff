// Platforms without a hot-key backend of ours.
#include "platform_qt/global_hot_keys.h"

namespace oramiq {

std::unique_ptr<GlobalHotKeys> CreateNativeHotKeys() { return nullptr; }

}  // namespace oramiq
