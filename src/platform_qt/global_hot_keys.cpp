/*
 * Picks the hot key backend (the test factory when set, else the native one, else an inert one)
 * and translates between Qt keys and Windows virtual-key codes. Both translations use the same two
 * ranges and the same table, so a change to one must be made in the other.
 */
#include "platform_qt/global_hot_keys.h"

#include <array>
#include <utility>

namespace oramiq {
namespace {

class InertHotKeys final : public GlobalHotKeys {
public:
    bool Register(int, int, Qt::KeyboardModifiers) override { return false; }
    void Unregister(int) override {}
    bool Native() const override { return false; }
};

// Keys whose virtual-key code does not follow from a range.
constexpr std::array<std::pair<int, int>, 28> kNamedKeys{{
    {Qt::Key_Backspace, 0x08},   {Qt::Key_Tab, 0x09},       {Qt::Key_Return, 0x0D},       {Qt::Key_Pause, 0x13},
    {Qt::Key_Escape, 0x1B},      {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},       {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},         {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},         {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},       {Qt::Key_Down, 0x28},      {Qt::Key_Print, 0x2C},        {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},      {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Equal, 0xBB},        {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},       {Qt::Key_Period, 0xBE},    {Qt::Key_Slash, 0xBF},        {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC}, {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
}};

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
    // The factory's result is returned as it is, with no fallback if it is null.
    if (FactoryForTesting()) return FactoryForTesting()();
    if (auto native = CreateNativeHotKeys()) return native;
    return CreateInertHotKeys();
}

int VirtualKeyOfQtKey(int qtKey) {
    // F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
    // Qt and Windows both use the ASCII codes of digits and capital letters, so the value passes
    // unchanged.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) return qtKey;
    for (const auto& [key, code] : kNamedKeys)
        if (key == qtKey) return code;
    return 0;
}

int QtKeyOfVirtualKey(int virtualKey) {
    if (virtualKey >= 0x70 && virtualKey <= 0x87) return Qt::Key_F1 + (virtualKey - 0x70);
    // Lower-case ASCII is left out because those codes mean other keys: 0x61 is 1 on the number
    // pad, not A, and gives 0.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) return virtualKey;
    // No code occurs twice in the table, so this search exactly reverses the one above.
    for (const auto& [key, code] : kNamedKeys)
        if (code == virtualKey) return key;
    return 0;
}

}  // namespace oramiq
