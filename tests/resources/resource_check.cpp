// Reads the resources back from a built Windows executable and checks them: the version
// record, the icon group with its seven images, and the manifest.
//   resource_check PATH\TO\PROGRAM.exe
// Prints each mismatch and exits with 1 when there was any, 2 when the file cannot be read.

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "check_report.h"
#include "resource_checks.h"

namespace {

struct ModuleFree {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using ModuleHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree>;

BOOL CALLBACK collect_language(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) {
    reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
    return TRUE;
}

} // namespace

std::span<const std::byte> load_resource(HMODULE module, LPCWSTR type, WORD id,
                                         const std::string& what, CheckReport& report) {
    // Looking a resource up by language falls back to other languages, so list them instead.
    std::vector<WORD> languages;
    EnumResourceLanguagesW(module, type, MAKEINTRESOURCEW(id), collect_language,
                           reinterpret_cast<LONG_PTR>(&languages));
    if (languages.empty()) {
        report.fail(what + " is missing");
        return {};
    }
    if (languages != std::vector<WORD>{kResourceLanguage}) {
        report.fail(what + " is not in US English (1033) alone");
        return {};
    }
    HRSRC info = FindResourceExW(module, type, MAKEINTRESOURCEW(id), kResourceLanguage);
    // A resource of a module loaded as data needs no unlocking or freeing of its own: it
    // lives as long as the module.
    HGLOBAL loaded = info != nullptr ? LoadResource(module, info) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        report.fail(what + " cannot be loaded");
        return {};
    }
    return {static_cast<const std::byte*>(bytes), SizeofResource(module, info)};
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::printf("usage: resource_check PROGRAM.exe\n");
        return 2;
    }
    const std::wstring path = argv[1];
    // As data: the program's code is neither mapped for running nor started.
    ModuleHandle module(LoadLibraryExW(path.c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) {
        std::printf("FAILED: cannot open %s (error %lu)\n", narrow(path).c_str(), GetLastError());
        return 2;
    }

    CheckReport report;
    check_version_record(path, module.get(), report);
    check_icon_group(module.get(), report);
    check_manifest(module.get(), report);

    if (report.failures() != 0) {
        std::printf("%d resource check(s) failed in %s\n", report.failures(), narrow(path).c_str());
        return 1;
    }
    std::printf("version record, icon group and manifest of %s are as expected\n",
                narrow(path).c_str());
    return 0;
}
