#pragma once

#include "gui/identity.h"

// The program's own start-up, defined by the application and called by the backend's process
// entry point once the toolkit's run time is initialised. Gives the process exit code.
int ProgramMain();

// Who the program is (identity.h), defined by the application. The entry point reads it before
// the toolkit starts, as some of it is fixed then (the X11 window class).
gui::Identity ProgramIdentity();
