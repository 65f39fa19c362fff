// Reads any bytes as the settings file, saves the options and the placement
// into it and reads them back: what was written reads back equal (the title
// in the form the file keeps), a second save changes no byte, and what the
// saves do not write (the display font) reads as before.
//
// Input: one byte of flags for the options, the title's length and bytes,
// four placement bytes, then the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/profile_file.h"
#include "app/settings.h"
#include "fuzz_support.h"
#include "texts/line_reader.h"

namespace {

using namespace oramiq;
using fuzz::Require;

std::string ReadBack(const std::filesystem::path& path) {
    std::string bytes;
    if (std::FILE* f = std::fopen(path.string().c_str(), "rb")) {
        char block[4096];
        std::size_t got;
        while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, got);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    fuzz::InputReader in(data, size);
    const unsigned flags = in.Byte();
    Options options;
    options.RollUp = flags & 1;
    options.AlwaysOnTop = flags & 2;
    options.LiveControls = flags & 4;
    options.LoadDefaultText = flags & 8;
    options.NoNums = flags & 16;
    options.AddQuotes = flags & 32;
    options.AddReference = flags & 64;
    options.Title = std::string(in.Piece(flags & 128 ? 255 : 40));
    WindowPlacement placement;
    placement.XPos = static_cast<int>(in.Byte()) * 37 - 4000;
    placement.YPos = static_cast<int>(in.Byte()) - 128;
    placement.Width = static_cast<int>(in.Byte()) * 11;
    placement.Height = static_cast<int>(in.Byte()) * 7;

    const auto path = fuzz::ScratchFile("pelvar.ini");
    fuzz::WriteFile(path, in.Rest());
    ProfileFile file(path);
    // No need to wait for the disk here.
    file.SetContentWriter([](std::FILE* f, std::string_view content) {
        return content.empty() || std::fwrite(content.data(), 1, content.size(), f) == content.size();
    });

    ReadOptions(file);
    const DisplayFont font = ReadDisplayFont(file);

    SaveSettings(file, options);
    SaveWindowPlacement(file, placement);
    Options expected = options;
    expected.Title = TitleAsStored(options.Title);
    Require(ReadOptions(file) == expected, "the options read back differently");
    Require(ReadWindowPlacement(file) == placement, "the placement reads back differently");
    const DisplayFont after = ReadDisplayFont(file);
    Require(after.Name == font.Name && after.Size == font.Size, "saving changed the display font");

    const std::string once = ReadBack(path);
    SaveSettings(file, ReadOptions(file));
    SaveWindowPlacement(file, ReadWindowPlacement(file));
    Require(ReadBack(path) == once, "saving what was read changed the file");
    return 0;
}
