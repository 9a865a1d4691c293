#pragma once

#include "gui/window.h"

namespace gui {

// The one existing instance of a window class, made and built on first use. A closed window is
// gone: the next call makes a fresh one, whatever the caller means to do with it.
template <class W> W& SharedInstance() {
    for (Window* w : OpenWindows()) {
        if (auto* mine = dynamic_cast<W*>(w); mine && !mine->Closed())
            return *mine;
    }
    return MakeWindow<W>();
}

} // namespace gui
