# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once it has staged the files of a package, before it
# packs them: gives every staged file and folder the release's time (release_time.cmake chose
# it), so that the archives carry no time of the build, the checkout or the packaging, and every
# folder the same permissions.

# The folders that the installation makes are created through the umask; the files have their
# permissions set by the install rules.
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -type d -exec chmod 0755 {} +
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not set the staged folders' permissions")
endif()

# touch -h: a link gets the time itself rather than passing it on to its target.
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not set the staged files' time in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
message(STATUS "Staged files dated SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}")
