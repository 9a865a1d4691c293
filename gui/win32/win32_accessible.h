#pragma once

// Win32 backend: what screen readers are told of the controls, through the system's
// accessibility library (oleacc.dll), loaded from System32 when an assistive program first
// asks rather than imported: the loader would look for an import beside the executable first.

#include "win32_api.h"

#include <oleacc.h>

namespace gui::win32 {

struct AccessibilityApi {
    HRESULT(WINAPI* createStdObject)(HWND, LONG, REFIID, void**) = nullptr;
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* objectFromLresult)(LRESULT, REFIID, WPARAM, void**) = nullptr;
    HRESULT(WINAPI* objectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
};
// The functions the backend uses; null where the library or a function is missing.
const AccessibilityApi& OleaccApi();

} // namespace gui::win32
