/*
 * Keeps a bounded list of shown places with a cursor into it, and turns both into tab-separated
 * lines and back. FromLines leaves the cursor one past the last step, with resumeAt_ naming where
 * Back enters the list. Once Record, Back or JumpTo makes a step current, the cursor stays inside
 * the list and resumeAt_ no longer matters. Lines that fail to parse travel in unread_ and are
 * written out again by FileText.
 */
#include "app/reading_history.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace oramiq {
namespace {

constexpr std::array<std::pair<ShownKind, std::string_view>, 6> kKindNames{{
    {ShownKind::Passage, "passage"},
    {ShownKind::Hit, "hit"},
    {ShownKind::Help, "help"},
    {ShownKind::About, "about"},
    {ShownKind::Logo, "logo"},
    {ShownKind::Report, "report"},
}};

// A name outside the table gives nullopt, so ReadStep rejects the line and FromLines keeps it as
// unread.
std::optional<ShownKind> KindNamed(std::string_view name) {
    for (const auto& [kind, n] : kKindNames)
        if (n == name) return kind;
    return std::nullopt;
}

// The views point into the caller's text, which must outlive them. Empty fields count: "a", tab,
// tab, "b" gives three, and an empty line gives one.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// The line that says which step was on show: "at", a tab, its position.
constexpr std::string_view kAtWord = "at";

std::optional<std::size_t> ReadAt(std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 2 || fields[0] != kAtWord) return std::nullopt;
    std::size_t at = 0;
    const auto [end, error] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), at);
    // The number must fill the whole field, so "12x" is refused, as are a minus sign and a value
    // too large for size_t.
    if (error != std::errc() || end != fields[1].data() + fields[1].size()) return std::nullopt;
    return at;
}

// A step's line: kind, version file, scroll place, reference (UTF-8).
std::optional<ShownPlace> ReadStep(std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 4) return std::nullopt;
    ShownPlace place;
    const std::optional<ShownKind> kind = KindNamed(fields[0]);
    if (!kind) return std::nullopt;
    place.Kind = *kind;
    // The version must be a bare file name; a separator of either kind would let a line point into
    // another folder.
    if (fields[1].empty() || fields[1].find_first_of("/\\") != std::string_view::npos) return std::nullopt;
    place.Version = std::filesystem::u8path(fields[1]);
    const auto [end, error] = std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), place.Scroll);
    if (error != std::errc() || end != fields[2].data() + fields[2].size() || place.Scroll < 0) return std::nullopt;
    if (!FromKeptText(fields[3], place.Reference)) return std::nullopt;
    // A reference must be present exactly when IsPassage() holds; either mismatch rejects the
    // line.
    if (place.IsPassage() == place.Reference.empty()) return std::nullopt;
    return place;
}

}  // namespace

std::string_view KindName(ShownKind kind) {
    for (const auto& [k, name] : kKindNames)
        if (k == kind) return name;
    return {};
}

void ReadingHistory::Record(const ShownPlace& place) {
    if (place.Kind == ShownKind::Nothing) return;
    // With B current in A, B, C, recording D leaves A, B, D. From beyond the last step nothing is
    // cut: the place either matches the last step, which becomes current, or is appended.
    if (current_ < steps_.size()) {
        if (steps_[current_].SamePlace(place)) {
            steps_[current_].Scroll = place.Scroll;
            return;
        }
        steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, steps_.end());
    } else if (!steps_.empty() && steps_.back().SamePlace(place)) {
        current_ = steps_.size() - 1;
        steps_.back().Scroll = place.Scroll;
        return;
    }
    steps_.push_back(place);
    if (steps_.size() > kKept) steps_.erase(steps_.begin(), steps_.end() - static_cast<std::ptrdiff_t>(kKept));
    // Set after the trim, since erasing from the front shifts every position.
    current_ = steps_.size() - 1;
}

void ReadingHistory::KeepScroll(int scroll) {
    if (current_ < steps_.size()) steps_[current_].Scroll = scroll;
}

std::optional<ShownPlace> ReadingHistory::Back() {
    if (!CanGoBack()) return std::nullopt;
    // From beyond the end this enters the list instead of stepping: with five steps and resumeAt_
    // 2, the first Back shows step 2 and the next step 1. The min keeps the index in range.
    current_ = current_ >= steps_.size() ? std::min(resumeAt_, steps_.size() - 1) : current_ - 1;
    return steps_[current_];
}

std::optional<ShownPlace> ReadingHistory::Forward() {
    if (!CanGoForward()) return std::nullopt;
    ++current_;
    return steps_[current_];
}

std::optional<ShownPlace> ReadingHistory::JumpTo(std::size_t step) {
    if (step >= steps_.size()) return std::nullopt;
    current_ = step;
    return steps_[current_];
}

std::string ReadingHistory::FileText() const {
    std::string text = KeptFileHeading("history");
    for (const std::string& line : unread_) text.append(line).append("\n");
    for (const ShownPlace& step : steps_) {
        text.append(KindName(step.Kind)).append("\t");
        text.append(reinterpret_cast<const char*>(step.Version.u8string().c_str())).append("\t");
        text.append(std::to_string(step.Scroll)).append("\t");
        text.append(ToKeptText(step.Reference)).append("\n");
    }
    // The step on show, which back reaches first after a restart.
    const std::size_t at = current_ < steps_.size() ? current_ : resumeAt_;
    if (at < steps_.size()) text.append(kAtWord).append("\t").append(std::to_string(at)).append("\n");
    return text;
}

ReadingHistory::Read ReadingHistory::FromLines(const KeptLines& kept) {
    Read read;
    read.State = kept.State;
    ReadingHistory& history = read.History;
    std::optional<std::size_t> at;
    for (const std::string& line : kept.Lines) {
        if (const std::optional<std::size_t> n = ReadAt(line)) {
            at = n;
            continue;
        }
        if (std::optional<ShownPlace> step = ReadStep(line))
            history.steps_.push_back(std::move(*step));
        else
            history.unread_.push_back(line);
    }
    std::size_t dropped = 0;
    if (history.steps_.size() > kKept) {
        // The saved position counts from the oldest step read, so it must move down by the number
        // dropped: with 103 steps and position 50, three go and resumeAt_ becomes 47. A position
        // that is missing, dropped or out of range falls back to the last step, or 0 when there is
        // none.
        dropped = history.steps_.size() - kKept;
        history.steps_.erase(history.steps_.begin(), history.steps_.end() - static_cast<std::ptrdiff_t>(kKept));
    }
    history.current_ = history.steps_.size();
    history.resumeAt_ = at && *at >= dropped && *at - dropped < history.steps_.size()
                            ? *at - dropped
                            : history.steps_.size() - (history.steps_.empty() ? 0 : 1);
    // A problem already reported in kept.State takes precedence and is not overwritten.
    if (!history.unread_.empty() && read.State.What == KeptFileState::Problem::None) {
        read.State.What = KeptFileState::Problem::Damaged;
        read.State.BadLines = history.unread_.size();
    }
    return read;
}

}  // namespace oramiq
