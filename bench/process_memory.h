#pragma once

#include <cstddef>

// The process's resident memory now, in bytes (0 where it cannot be read).
std::size_t ResidentBytes();

// The CPU time the process has used so far, in milliseconds.
double ProcessCpuMs();
