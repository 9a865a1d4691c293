#pragma once

// Solves the ziggurat's tables with the C library's exp, log and erfc. Not part of the program:
// print_ziggurat_table writes its result into src/ziggurat_table.cpp, and a test checks that
// the committed tables still agree with it.

#include "ziggurat.h"

namespace sampling::detail {

Ziggurat SolveZiggurat();

} // namespace sampling::detail
