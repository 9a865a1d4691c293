// Win32 backend: the process entry point of the program (GUI subsystem, wide start-up).
// [x] DLLs only from System32  [x] heap terminates on corruption  [x] COM, common controls
// [x] the program's identity  [x] backend installed  [x] ProgramMain's result is the exit code

#include "gui/dispatch.h"
#include "gui/entry.h"

#include "win32_backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    ::HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
    gui::win32::StartToolkit();
    try {
        gui::SetIdentity(ProgramIdentity());
        return ProgramMain();
    } catch (const std::exception& e) {
        gui::ReportUnexpectedError(e.what());
    } catch (...) {
        gui::ReportUnexpectedError("unknown exception");
    }
}
