# Run by cpack (CPACK_POST_BUILD_SCRIPTS) once a generator has made its packages. Writes beside
# them, into the package folder:
#   SHA256SUMS         the packages of this cpack run, as sha256sum writes them (sha256sum -c)
#   NAME.buildinfo     what built them: the source's commit and time, the compilers' versions and
#                      the Debian package and version of every tool whose output they hold
# Neither names the build folder nor the time of the build, so a rebuild with the same tools
# writes both files byte for byte again.

# One cpack run may make its packages with several generators, one after the other (the zip, then
# the installer); cpack's environment carries the list from one to the next.
set(packages $ENV{VARDELUME_CPACK_PACKAGES})
foreach(file IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name ${file} NAME)
    list(REMOVE_ITEM packages ${name})
    list(APPEND packages ${name})
    set(staged_${name} ${file})
endforeach()
list(SORT packages)
set(ENV{VARDELUME_CPACK_PACKAGES} "${packages}")

# This generator's packages are still in its staging folder; the earlier ones are in place.
set(sums "")
set(checksums "")
foreach(name IN LISTS packages)
    set(file ${CPACK_PACKAGE_DIRECTORY}/${name})
    if(DEFINED staged_${name})
        set(file ${staged_${name}})
    endif()
    file(SHA256 ${file} sum)
    file(SIZE ${file} size)
    string(APPEND sums "${sum}  ${name}\n")
    string(APPEND checksums " ${sum} ${size} ${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")

# The first line a tool prints about its version.
function(tool_version out)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE text
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE "\n.*" "" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(commit "none (no .git)")
if(CPACK_VARDELUME_GIT)
    execute_process(COMMAND ${CPACK_VARDELUME_GIT} -C ${CPACK_VARDELUME_SOURCE_DIR} rev-parse HEAD
                    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed)
        set(commit ${head})
        execute_process(COMMAND ${CPACK_VARDELUME_GIT} -C ${CPACK_VARDELUME_SOURCE_DIR}
                                status --porcelain --untracked-files=no
                        OUTPUT_VARIABLE changes ERROR_QUIET)
        if(NOT changes STREQUAL "")
            string(APPEND commit " with uncommitted changes")
        endif()
    endif()
endif()

set(compilers "")
foreach(compiler IN LISTS CPACK_VARDELUME_COMPILERS)
    tool_version(version ${compiler} --version)
    string(APPEND compilers " ${compiler}: ${version}\n")
endforeach()
set(tools " cmake and cpack ${CMAKE_VERSION}\n")
if(CPACK_VARDELUME_QT_VERSION)
    string(APPEND tools " Qt ${CPACK_VARDELUME_QT_VERSION}\n")
endif()
# Python writes the zip (normalize_packages.py), through zlib.
tool_version(version ${CPACK_VARDELUME_PYTHON} -c "import sys, zlib
print('Python', sys.version.split()[0], 'zlib', zlib.ZLIB_RUNTIME_VERSION)")
string(APPEND tools " ${version}\n")
if(CPACK_NSIS_EXECUTABLE)
    tool_version(version makensis -VERSION)
    string(APPEND tools " makensis ${version}\n")
endif()

# The archive libraries that cpack itself runs with write the packages' bytes too.
set(files ${CPACK_VARDELUME_BUILD_TOOLS})
execute_process(COMMAND ldd ${CMAKE_CPACK_COMMAND} OUTPUT_VARIABLE linked ERROR_QUIET)
string(REGEX MATCHALL "/[^ \n]*/lib(archive|z|lzma|zstd|bz2)\\.so[^ \n]*" libraries "${linked}")
list(APPEND files ${libraries})

# The Debian packages that hold the files: each file as named (a development package's link to a
# library) and the file it links to (the library; a compiler behind alternatives). With merged
# /usr a file may be registered without /usr. One query for all, as each one reads the whole
# package database.
set(queries "")
foreach(file IN LISTS files)
    cmake_path(NORMAL_PATH file)
    file(REAL_PATH "${file}" real)
    string(REGEX REPLACE "^/usr/" "/" short "${file}")
    string(REGEX REPLACE "^/usr/" "/" real_short "${real}")
    set(names_${file} ${file} ${short} ${real} ${real_short})
    list(APPEND queries ${names_${file}})
endforeach()
list(REMOVE_DUPLICATES queries)
execute_process(COMMAND dpkg-query -S ${queries} OUTPUT_VARIABLE found ERROR_QUIET)
string(REPLACE "\n" ";" found "${found}")
foreach(line IN LISTS found)
    if(line MATCHES "^([^:, ]+)[^ ]*: (/.*)$")
        set(owner_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
    endif()
endforeach()
set(owners "")
foreach(file IN LISTS files)
    cmake_path(NORMAL_PATH file)
    set(owned OFF)
    foreach(name IN LISTS names_${file})
        if(DEFINED owner_${name})
            list(APPEND owners ${owner_${name}})
            set(owned ON)
        endif()
    endforeach()
    if(NOT owned)
        message(FATAL_ERROR "no Debian package holds ${file}, so the record cannot name its version")
    endif()
endforeach()
list(REMOVE_DUPLICATES owners)
list(SORT owners)
execute_process(COMMAND dpkg-query -W "-f= \${Package} (= \${Version})\n" ${owners}
                OUTPUT_VARIABLE depends)

file(READ /etc/os-release os_release)
string(REGEX MATCH "PRETTY_NAME=\"[^\"]*\"" system "${os_release}")
string(REGEX REPLACE "PRETTY_NAME=\"(.*)\"" "\\1" system "${system}")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE)

file(WRITE ${CPACK_PACKAGE_DIRECTORY}/${CPACK_VARDELUME_BUILDINFO_NAME}.buildinfo
"Format: 1.0
Source: vardelume
Version: ${CPACK_PACKAGE_VERSION}
Commit: ${commit}
Source-Date-Epoch: $ENV{SOURCE_DATE_EPOCH}
Build-Type: ${CPACK_VARDELUME_BUILD_TYPE}
Build-Origin: ${system}
Build-Architecture: ${architecture}
Compilers:
${compilers}Tools:
${tools}Installed-Build-Depends:
${depends}Checksums-Sha256:
${checksums}")
message(STATUS "Written beside the packages: SHA256SUMS, ${CPACK_VARDELUME_BUILDINFO_NAME}.buildinfo")
