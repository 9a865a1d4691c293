# Release files that depend on neither the build folder nor the time of the build, and a record
# of what built them. Included by each platform's packaging, before its install() rules:
#   release_time.cmake          cpack runs it before it installs the files for packaging: the
#                               release's time, SOURCE_DATE_EPOCH, from the commit
#   stamp_staged_files.cmake    cpack runs it once the files are staged: every file gets the
#                               release's time, which the archive formats keep
#   normalize_packages.cmake    cpack runs it once the packages are made: takes out what the
#                               packager's machine put in (umask, file system order, owners)
#   write_release_record.cmake  and then this one: SHA256SUMS and a .buildinfo record beside
#                               the packages
#   VARDELUME_BUILDINFO_NAME    the record's file name, without .buildinfo
#   VARDELUME_BUILD_TOOLS       files of the tools whose output the packages hold; the record
#                               names the Debian package and version of each
# The compilers' own part (no build folder in what they write, no link time) is
# cmake/VardelumeReproducible.cmake.

find_package(Git QUIET)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CPACK_VARDELUME_PYTHON ${Python3_EXECUTABLE})
set(CPACK_VARDELUME_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_VARDELUME_GIT "${GIT_EXECUTABLE}")
set(CPACK_VARDELUME_RELEASE_EPOCH ${VARDELUME_RELEASE_EPOCH})
set(CPACK_VARDELUME_BUILDINFO_NAME ${VARDELUME_BUILDINFO_NAME})
set(CPACK_VARDELUME_BUILD_TYPE "${CMAKE_BUILD_TYPE}")
set(CPACK_VARDELUME_COMPILERS ${CMAKE_C_COMPILER} ${CMAKE_CXX_COMPILER})
set(CPACK_VARDELUME_BUILD_TOOLS ${VARDELUME_BUILD_TOOLS} ${CMAKE_C_COMPILER} ${CMAKE_CXX_COMPILER}
                                ${CMAKE_LINKER} ${CMAKE_STRIP} ${CMAKE_COMMAND})
set(CPACK_INSTALL_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/release_time.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/stamp_staged_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/normalize_packages.cmake
                             ${CMAKE_CURRENT_LIST_DIR}/write_release_record.cmake)
# Folders that the installation makes on its way get the same permissions wherever it runs,
# whatever the umask. (Include this file before the install() rules.)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
