#pragma once

// The program's own start-up, defined by the application and called by the backend's process
// entry point once the toolkit's run time is initialised. Gives the process exit code.
int ProgramMain();
