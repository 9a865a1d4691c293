# The one version number. project() in the top CMakeLists.txt holds it; everything that shows or
# carries a version is made from it here:
#   VARDELUME_FILE_VERSION     3.0.0.0     the version record's file version, the manifest
#   VARDELUME_SHORT_VERSION    3.0         the about notice, the version record's product version
#   VARDELUME_PACKAGE_VERSION  3.0.0       the packages, the manual pages, the AppStream release,
#                                          vardelume-cli --version
# The release date is the one of the newest entry of the Debian changelog, the record of the
# releases (a test holds that entry to the version above):
#   VARDELUME_RELEASE_DATE     2026-12-14  the manual pages' date and the AppStream release's
#   VARDELUME_RELEASE_EPOCH    its seconds since 1970, the packages' file time in a source tree
#                              without .git
# The target vardelume_version gives C++ and the resource compiler the same as macros, through
# the generated header "vardelume/version.h".

foreach(part MAJOR MINOR PATCH TWEAK)
    if(NOT PROJECT_VERSION_${part} MATCHES "^[0-9]+$")
        set(PROJECT_VERSION_${part} 0)
    endif()
endforeach()
set(VARDELUME_FILE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK})
set(VARDELUME_SHORT_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(VARDELUME_PACKAGE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})

# The trailer line of the newest entry: " -- Name <address>  Mon, 14 Dec 2026 00:00:00 +0000".
set(VARDELUME_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/linux/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARDELUME_CHANGELOG})
file(STRINGS ${VARDELUME_CHANGELOG} trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" release_time "${trailer}")
execute_process(COMMAND date -u -d "${release_time}" +%s
                OUTPUT_VARIABLE VARDELUME_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE date_failed)
if(date_failed OR release_time STREQUAL "")
    message(FATAL_ERROR "${VARDELUME_CHANGELOG}: no date in its newest entry's trailer line")
endif()
execute_process(COMMAND date -u -d @${VARDELUME_RELEASE_EPOCH} +%F
                OUTPUT_VARIABLE VARDELUME_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)

set(VARDELUME_VERSION_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated/include)
configure_file(${PROJECT_SOURCE_DIR}/resources/version.h.in
               ${VARDELUME_VERSION_INCLUDE_DIR}/vardelume/version.h @ONLY)
add_library(vardelume_version INTERFACE)
target_include_directories(vardelume_version INTERFACE ${VARDELUME_VERSION_INCLUDE_DIR})

# vardelume_install_manual_page(PAGE): installs the manual page PAGE of this directory, compressed
# as Debian's packages carry them, with @VARDELUME_PACKAGE_VERSION@ and @VARDELUME_RELEASE_DATE@
# filled in. gzip -n leaves the name and time out of the archive, so every build gives the same
# bytes.
function(vardelume_install_manual_page page)
    get_filename_component(name ${page} NAME)
    string(REGEX MATCH "[0-9]$" section ${name})
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
    configure_file(${page} ${CMAKE_CURRENT_BINARY_DIR}/configured/${name} @ONLY)
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/configured/${name} ${copy}
        COMMAND gzip -9nf ${copy}
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/configured/${name} VERBATIM)
    add_custom_target(manual_${name} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
