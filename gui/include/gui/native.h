#pragma once

// The boundary between the program's GUI layer and a toolkit backend. The layer hands over
// settings records and receives events; a backend implements these interfaces and
// gui::Backend (backend.h). Nothing here names a toolkit.

#include "gui/menu.h"
#include "gui/picture.h"
#include "gui/types.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace gui {

// What a text control reports of itself for the Edit commands (edit_commands.h).
struct TextState {
    bool readOnly = false;
    bool selection = false;     // some text is selected
    bool undoAvailable = false; // the control's own undo has an edit to take back
};

class NativeControl {
  public:
    virtual ~NativeControl() = default;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual std::string text() const = 0; // "\r\n" line breaks
    virtual void setText(std::string_view text) = 0;
    // Appends to the text; a backend may defer the widget update, but text() and anything the
    // user can see or do must observe the appended text once the event loop runs.
    virtual void appendText(std::string_view text) = 0;
    virtual bool value() const = 0;
    virtual void setValue(bool value) = 0;
    virtual void setFocus() = 0;
    virtual bool hasFocus() const = 0;
    // What the keyboard asks of a control: a button pressed (a radio button chosen) as the user
    // does, a field's whole text selected, and where a typed character would go.
    virtual void press() {}
    virtual void selectAll() {}
    virtual std::size_t insertionPoint() const { return 0; }
    // A text control's state for the Edit commands, and a command carried out by its own
    // editing, past the key handlers (the layer has decided that the command is available).
    virtual TextState textState() const { return {}; }
    virtual void editCommand(EditCommand command) { (void)command; }
    // The caption that names this control for screen readers, where the toolkit relates the
    // two (called once every control of the window exists).
    virtual void labelledBy(NativeControl& label) { (void)label; }
};

class NativeWindow {
  public:
    virtual ~NativeWindow() = default;
    virtual void show() = 0; // shows and brings to the front
    virtual void hide() = 0;
    virtual bool visible() const = 0;
    virtual bool active() const = 0;
    // Rebuilds the window's menu bar from the application's menu bar (after Enable and such).
    virtual void refreshMenuBar() = 0;
};

class NativeTimer {
  public:
    virtual ~NativeTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

} // namespace gui
