#pragma once

#include "output.h"

namespace cli {

// Sets the process up before anything is written: on Linux a closed pipe becomes an error code
// of the write rather than a signal; on Windows DLLs load from System32 only.
void PrepareProcess();

// The process's standard output and standard error, written unbuffered and untranslated: the
// program hands over whole blocks with their line breaks already in place.
Output& StandardOutput();
Output& StandardError();

} // namespace cli
