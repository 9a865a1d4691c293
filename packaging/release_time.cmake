# Run by cpack (CPACK_INSTALL_SCRIPTS) before it installs the files of a package into its staging
# folder: chooses the release's time, SOURCE_DATE_EPOCH, and leaves it in cpack's environment,
# where the programs that cpack runs read it. It must be chosen before the installation, as the
# strip of mingw-w64 writes it into the Windows executables' headers (else it writes the time of
# the packaging); the DEB generator and makensis read it too, and stamp_staged_files.cmake gives
# it to every staged file.
#
# The release's time is the one given in the environment if any; else the time of the commit the
# source tree is checked out at; else, in a tree without .git (a source tarball), the date of the
# changelog's newest entry.

if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(epoch ${CPACK_VARDELUME_RELEASE_EPOCH})
    if(CPACK_VARDELUME_GIT)
        # Only the source tree's own repository counts, not one that merely contains it.
        execute_process(COMMAND ${CPACK_VARDELUME_GIT} -C ${CPACK_VARDELUME_SOURCE_DIR}
                                rev-parse --show-toplevel
                        OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE failed ERROR_QUIET)
        if(NOT failed)
            file(REAL_PATH "${top}" top)
            file(REAL_PATH "${CPACK_VARDELUME_SOURCE_DIR}" source_dir)
        endif()
        if(NOT failed AND top STREQUAL source_dir)
            execute_process(COMMAND ${CPACK_VARDELUME_GIT} -C ${CPACK_VARDELUME_SOURCE_DIR}
                                    log -1 --format=%ct
                            OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE failed ERROR_QUIET)
            if(NOT failed AND commit_time MATCHES "^[0-9]+$")
                set(epoch ${commit_time})
            endif()
        endif()
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
