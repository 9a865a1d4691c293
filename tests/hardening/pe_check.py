#!/usr/bin/env python3
"""Checks the hardening of a built Windows executable by reading its PE headers.

Usage: pe_check.py [--console] PROGRAM.exe
  --console  the program is a console program (vardelume-cli.exe), not a GUI one
Prints one line per property and exits non-zero when any does not hold.
"""
import struct
import sys

# The system's known DLLs (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs on
# Windows 10 and 11): the loader maps these from System32 and never looks for them elsewhere. Any
# other DLL named in the import table is looked for in the program's folder first, before
# SetDefaultDllDirectories can run, so a copy planted beside a downloaded program would run inside
# it. The one exception is comctl32, which the manifest binds side by side to the system's
# Common Controls 6 assembly. A DLL beyond these is loaded at run time from System32 by name.
IMPORTABLE_DLLS = {
    "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll",
    "gdi32.dll", "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll",
    "msvcrt.dll", "normaliz.dll", "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll",
    "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "wldap32.dll", "ws2_32.dll",
    "comctl32.dll",
}

IMAGE_FILE_MACHINE_AMD64 = 0x8664
PE32_PLUS = 0x20B
SUBSYSTEM_WINDOWS_GUI = 2
SUBSYSTEM_WINDOWS_CUI = 3
HIGH_ENTROPY_VA = 0x0020
DYNAMIC_BASE = 0x0040
NX_COMPAT = 0x0100


def rva_to_offset(sections, rva):
    for virtual_address, virtual_size, raw_pointer, raw_size in sections:
        if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
            return raw_pointer + rva - virtual_address
    raise ValueError(f"RVA {rva:#x} lies in no section")


def c_string(data, offset):
    end = data.index(b"\0", offset)
    return data[offset:end].decode("ascii", "replace")


def imports(data, sections, import_rva):
    """Yields (dll, [function names]) from the import directory."""
    offset = rva_to_offset(sections, import_rva)
    while True:
        lookup_rva, _, _, name_rva, thunk_rva = struct.unpack_from("<IIIII", data, offset)
        if name_rva == 0:
            return
        dll = c_string(data, rva_to_offset(sections, name_rva))
        names = []
        thunk = rva_to_offset(sections, lookup_rva or thunk_rva)
        while True:
            (entry,) = struct.unpack_from("<Q", data, thunk)
            if entry == 0:
                break
            if not entry & (1 << 63):
                names.append(c_string(data, rva_to_offset(sections, entry & 0x7FFFFFFF) + 2))
            thunk += 8
        yield dll, names
        offset += 20


def main(path, console=False):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        print("not a PE file")
        return 1
    machine, section_count, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
    opt = pe + 24
    magic = struct.unpack_from("<H", data, opt)[0]
    subsystem, dll_characteristics = struct.unpack_from("<HH", data, opt + 68)
    directories = opt + 112
    import_rva, _ = struct.unpack_from("<II", data, directories + 8 * 1)
    reloc_rva, reloc_size = struct.unpack_from("<II", data, directories + 8 * 5)
    delay_import_rva, _ = struct.unpack_from("<II", data, directories + 8 * 13)
    sections = []
    for i in range(section_count):
        s = opt + optional_size + 40 * i
        virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from("<IIII", data, s + 8)
        sections.append((virtual_address, virtual_size, raw_pointer, raw_size))

    table = list(imports(data, sections, import_rva)) if import_rva else []
    dlls = sorted({dll.lower() for dll, _ in table})
    plantable = [d for d in dlls if d not in IMPORTABLE_DLLS]
    functions = {name for _, names in table for name in names}

    checks = [
        ("64-bit (x86-64, PE32+)", machine == IMAGE_FILE_MACHINE_AMD64 and magic == PE32_PLUS),
        ("console subsystem" if console else "GUI subsystem",
         subsystem == (SUBSYSTEM_WINDOWS_CUI if console else SUBSYSTEM_WINDOWS_GUI)),
        ("ASLR (dynamic base, relocations kept)",
         bool(dll_characteristics & DYNAMIC_BASE) and reloc_size > 0),
        ("ASLR with high entropy", bool(dll_characteristics & HIGH_ENTROPY_VA)),
        ("DEP (NX compatible)", bool(dll_characteristics & NX_COMPAT)),
        ("imports only known DLLs and comctl32"
         + (f" (also: {', '.join(plantable)})" if plantable else ""), not plantable),
        # A delay-loaded DLL is looked for by the same search when first called.
        ("no delay-loaded DLLs", delay_import_rva == 0),
        ("restricts the DLL search (SetDefaultDllDirectories)",
         "SetDefaultDllDirectories" in functions),
    ]
    failed = 0
    for label, ok in checks:
        print(f"{'ok  ' if ok else 'FAIL'} {label}")
        failed += not ok
    print("imports: " + ", ".join(dlls))
    return 1 if failed else 0


if __name__ == "__main__":
    arguments = sys.argv[1:]
    console = "--console" in arguments
    paths = [a for a in arguments if a != "--console"]
    if len(paths) != 1:
        sys.exit(__doc__)
    sys.exit(main(paths[0], console))
