// The process entry point comes from the toolkit backend; it calls ProgramMain (startup.cpp).
#include "gui/entry.h"
