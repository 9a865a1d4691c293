#pragma once

// Carries out the actions of form_actions.h on the real main window through the test driver,
// as the user would: keys and clicks go to the window in front, message boxes are read and
// dismissed. The form fuzzer checks its invariants around each action; the replay tool writes
// down what the form shows after each.

#include "form_actions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gui {
class Control;
}
namespace vardelume {
class AboutWnd;
class Window1;
} // namespace vardelume

namespace form_actions {

// What carrying out one action gave, beyond the form's own state.
struct Outcome {
    std::vector<std::string> boxes; // the message boxes shown, in order
    bool quit = false;              // the program was asked to end: no more actions
    // A Calculate left out because it would draw more lines than the input has left.
    bool leftOut = false;
    // Leaving and coming back: an activation did not come, so nothing of coming back was done.
    bool notBack = false;
};

// What bringing the main window back before an action did.
enum class BringBack {
    NotNeeded, // it was the active window already, or the action is meant for the about window
    Done,      // it is active again
    Missed,    // the activation did not come: the action goes to a window that is not in front
};

class Performer {
  public:
    // Pasted or typed text may leave any count up to 99999 in the count field (its five-character
    // limit). Such a Calculate is carried out only while the input's lines stay within this
    // budget; otherwise it is left out, so one input never draws more than this many lines.
    static constexpr std::int64_t kLinesPerInput = 2000;

    explicit Performer(vardelume::Window1& form) : form_(form) {}

    // Keys and clicks reach only the window in front: when the main window is not (the about
    // window was closed, or is in front), the user brings it back first, as the window system
    // would. Every action but a key or press meant for the about window needs it; gives whether
    // the main window had to be brought back, and whether it came.
    BringBack Prepare(const Action& action);
    // Carries out the action; Prepare must have run.
    Outcome Carry(const Action& action);
    Outcome Perform(const Action& action) {
        const bool missed = Prepare(action) == BringBack::Missed;
        Outcome outcome = Carry(action);
        outcome.notBack = outcome.notBack || missed;
        return outcome;
    }

    // The entry field the action is meant for: the count field when the one chosen is hidden.
    gui::Control& EntryField(Field field) const;
    // How many lines a Calculate now would draw, 0 for an advisory.
    std::int64_t LinesDue() const;
    // The pointer only leaves the icon it is over, and only enters it from outside.
    bool PointerOverIcon() const { return pointerOverIcon_; }

  private:
    vardelume::Window1& form_;
    std::int64_t linesLeft_ = kLinesPerInput;
    bool pointerOverIcon_ = false;
};

// The about window on screen, if any.
vardelume::AboutWnd* ShownAboutWindow();

} // namespace form_actions
