#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <windows.h>

class CheckReport;

// Resource types by number, whatever the UNICODE setting makes of the RT_ names.
inline const LPCWSTR kIconType = MAKEINTRESOURCEW(3);
inline const LPCWSTR kIconGroupType = MAKEINTRESOURCEW(14);
inline const LPCWSTR kVersionType = MAKEINTRESOURCEW(16);
inline const LPCWSTR kManifestType = MAKEINTRESOURCEW(24);

// Every resource of the program is US English.
inline constexpr WORD kResourceLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The bytes of resource ID of TYPE; reports WHAT as failed and gives no bytes when the
// resource is missing or is not in US English alone.
std::span<const std::byte> load_resource(HMODULE module, LPCWSTR type, WORD id,
                                         const std::string& what, CheckReport& report);

void check_version_record(const std::wstring& path, HMODULE module, CheckReport& report);
void check_icon_group(HMODULE module, CheckReport& report);
void check_manifest(HMODULE module, CheckReport& report);
