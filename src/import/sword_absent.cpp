// The module reader of a build without the SWORD library (the Windows
// package): no module is installed, and only --from-text does any work.
#include <stdexcept>

#include "import/sword_source.h"

namespace oramiq {
namespace {

class NoSwordSource : public BibleSource {
public:
    std::vector<ModuleInfo> ListBibles() override { return {}; }
    std::optional<ModuleText> ReadBible(std::string_view) override {
        throw std::runtime_error(
            "this oramiq-import is built without the SWORD library; it converts UTF-8 version files only "
            "(--from-text)");
    }
    std::string LibraryVersion() const override { return "without SWORD: --from-text only"; }
};

}  // namespace

std::unique_ptr<BibleSource> MakeSwordSource() { return std::make_unique<NoSwordSource>(); }

}  // namespace oramiq
