// Win32 backend: the process entry point of the program (GUI subsystem): a hardened start
// (DLLs from System32, heap checks), the identity and the backend, ProgramMain's exit code.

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
