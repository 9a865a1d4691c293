#pragma once

#include "gui/identity.h"

namespace vardelume {

// The program's names on the desktop, which the start-up hands to the GUI layer.
gui::Identity DesktopIdentity();

} // namespace vardelume
