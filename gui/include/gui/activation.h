#pragma once

namespace gui {

// The order of a window's activation and the click that activates it. A click on an inactive
// window activates it, and the window's Activate event then runs before the click does
// anything else, so that a focus move of the activation handler never undoes the focus the
// click gives. Where the toolkit reports the activation only after the click (X11 without a
// window manager), the backend raises Activate as the press arrives and lets the late report
// pass: one activation, one Activate.
class ActivationOrder {
  public:
    // A mouse press reaches the window; `active`: the toolkit already counts it active. True
    // when Activate is to be raised now, before the press is handled.
    bool pressArrives(bool active);
    // The toolkit reports the window active. True when Activate is to be raised.
    bool activated();
    // The toolkit reports the window no longer active.
    void deactivated();

  private:
    bool raisedForPress_ = false;
};

} // namespace gui
