#pragma once

namespace vardelume {

// Start-up, in the order Main runs it: EarlyStartup (high-DPI declaration, file types, the
// application object with its version data and menu bar), then, once the toolkit is ready for
// windows, LateStartup (the about window), then the event loop. Gives the exit code.
int Main();
void EarlyStartup();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void LateStartup();
void MakeDefaultView();

} // namespace vardelume
