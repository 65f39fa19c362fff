// The way back and forward through what the window showed: each thing the
// user asked to see (a look-up, a hit, F2, a hand-over, a document, a switch
// of version) is a step, with the version it was read in and its scroll
// place.  The last steps are kept across restarts in a kept file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/kept_file.h"
#include "app/on_show.h"

namespace oramiq {

class ReadingHistory {
public:
    static constexpr std::size_t kKept = 100;

    // A new step after the current one: the steps ahead of it are let go.
    // The place on show again (the same thing in the same version) is no new
    // step: only its scroll place is taken.
    void Record(const ShownPlace& place);
    // The current step scrolled elsewhere.
    void KeepScroll(int scroll);

    bool CanGoBack() const { return current_ > 0; }
    bool CanGoForward() const { return current_ + 1 < steps_.size(); }
    // The step before or after the current one, which becomes current.
    std::optional<ShownPlace> Back();
    std::optional<ShownPlace> Forward();
    // Any step of the list, which becomes current.
    std::optional<ShownPlace> JumpTo(std::size_t step);

    // The steps, oldest first.
    const std::vector<ShownPlace>& Steps() const { return steps_; }
    // The step on show; none when what is on show is no step (the start,
    // after a restart: back then shows the step that was on show when the
    // file was written).
    std::optional<std::size_t> Current() const {
        return current_ < steps_.size() ? std::optional<std::size_t>(current_) : std::nullopt;
    }

    // The kept file's text, and the history read from one.  Lines that could
    // not be read are kept as they were and written back with the steps.
    std::string FileText() const;
    struct Read;
    static Read FromLines(const KeptLines& kept);

private:
    std::vector<ShownPlace> steps_;
    std::size_t current_ = 0;   // steps_.size(): beyond the last step
    std::size_t resumeAt_ = 0;  // where back goes from beyond the last step
    std::vector<std::string> unread_;
};

struct ReadingHistory::Read {
    ReadingHistory History;
    KeptFileState State;
};

// The name a kind of step has in the kept file ("passage", "help").
std::string_view KindName(ShownKind kind);

}  // namespace oramiq
