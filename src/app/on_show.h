// What the main window shows, as a value: the version in use, the passage
// (its reference, never its text) or the document, and the scroll place.
// The window's parts show things only through the model below, and those
// that follow what is shown (the history, the bookmarks) observe it; nothing
// is learned by reading a widget back.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace oramiq {

// What kind of thing is on show.
enum class ShownKind {
    Nothing,  // nothing yet (the start, a switch to a version without the book)
    Passage,  // a passage or a list of passages looked up
    Hit,      // a verse chosen in the search list
    Help,     // the help document
    About,    // the about document
    Logo,     // the start-up document
    Report,   // the system report
};

struct ShownPlace {
    ShownKind Kind = ShownKind::Nothing;
    std::filesystem::path Version;  // the version file's name (no folder)
    std::string Reference;          // Passage and Hit: the canonical reference
    int Scroll = 0;                 // the pane's scroll place, in pixels from the top

    // Whether the place is a passage (which a bookmark or a switch keeps).
    bool IsPassage() const { return Kind == ShownKind::Passage || Kind == ShownKind::Hit; }
    // The same thing in the same version, wherever it is scrolled to.
    bool SamePlace(const ShownPlace& other) const {
        return Kind == other.Kind && Version == other.Version && Reference == other.Reference;
    }
};

// How the thing on show came to be shown.
enum class ShowCause {
    Step,    // the user asked for it: a look-up, a hit, F2, a hand-over, a document, a switch
    Return,  // a step of the history shown again (back, forward, a jump)
    Scroll,  // the same thing, scrolled elsewhere
    Start,   // shown by the program itself (the start-up document, a version's empty pane): no step
};

class OnShow {
public:
    using Observer = std::function<void(const ShownPlace& now, ShowCause cause)>;

    const ShownPlace& Now() const { return now_; }

    // Something new is on show; every observer hears of it.
    void Show(const ShownPlace& place, ShowCause cause);
    // The thing on show scrolled to another place (told only when it moved).
    void Scrolled(int scroll);

    void Observe(Observer observer) { observers_.push_back(std::move(observer)); }

private:
    void Tell(ShowCause cause);

    ShownPlace now_;
    std::vector<Observer> observers_;
};

}  // namespace oramiq
