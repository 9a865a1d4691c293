# Run by cpack (CPACK_POST_BUILD_SCRIPTS) once a generator has made its packages, before they are
# copied to the package folder: normalize_packages.py takes out of them what the packager's
# machine put in (the umask, the file system's order, owners, access and change times).
execute_process(COMMAND ${CPACK_VARDELUME_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/normalize_packages.py
                        --epoch $ENV{SOURCE_DATE_EPOCH} ${CPACK_PACKAGE_FILES}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not normalize ${CPACK_PACKAGE_FILES}")
endif()
