# Shared build settings: warnings, sanitizers, the test helper and third-party pieces.

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(VARDELUME_CLANG ON)
else()
    set(VARDELUME_CLANG OFF)
endif()

# Every project target gets the same warning set; every preset turns them into errors
# (VARDELUME_WERROR).
function(vardelume_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wsign-conversion -Wnon-virtual-dtor)
    if(VARDELUME_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Clang 19 reports the deprecated std::get_temporary_buffer that GCC 12's own std::stable_sort
# calls, as if our code had called it. GCC's builds keep the warning for the project's code.
if(VARDELUME_CLANG AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 19)
    add_compile_options(-Wno-deprecated-declarations)
endif()

if(VARDELUME_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
    # A self-contained executable: no compiler run-time DLLs beside it.
    add_link_options(-static -static-libgcc -static-libstdc++)
    # ASLR with high entropy and DEP, stated rather than left to the linker's defaults.
    add_link_options(-Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
    add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
endif()

# The PCG engines are header-only; the cross build takes just their headers from the host.
find_path(PCG_INCLUDE_DIR pcg_random.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(PCG_COPY_DIR ${CMAKE_BINARY_DIR}/third_party/pcg)
file(MAKE_DIRECTORY ${PCG_COPY_DIR})
foreach(header pcg_random.hpp pcg_extras.hpp pcg_uint128.hpp)
    file(COPY ${PCG_INCLUDE_DIR}/${header} DESTINATION ${PCG_COPY_DIR})
endforeach()
add_library(pcg INTERFACE)
target_include_directories(pcg SYSTEM INTERFACE ${PCG_COPY_DIR})

# GoogleTest: Debian's package for native builds, its sources for the cross build.
if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest)
        add_library(GTest::gtest ALIAS gtest)
        add_library(GTest::gtest_main ALIAS gtest_main)
        add_library(GTest::gmock ALIAS gmock)
    endif()
else()
    find_package(GTest REQUIRED)
endif()

# One test executable per module: vardelume_add_test(NAME SOURCES ... LIBS ... [NO_MAIN]
# [SHARDS N]). One ctest entry runs the whole executable, so its cases share one process and one
# start of the toolkit (a process per case started Qt some 600 times a run). SHARDS splits a long
# executable into N entries that run side by side, each a share of the cases by GoogleTest's own
# sharding; under wine a process start is costly, so the cross build runs one.
function(vardelume_add_test name)
    cmake_parse_arguments(ARG "NO_MAIN" "SHARDS" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    vardelume_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
    if(NOT ARG_NO_MAIN)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    if(NOT ARG_SHARDS OR CMAKE_CROSSCOMPILING)
        set(ARG_SHARDS 1)
    endif()
    set(entries)
    if(ARG_SHARDS EQUAL 1)
        add_test(NAME ${name} COMMAND ${name})
        list(APPEND entries ${name})
    else()
        math(EXPR last "${ARG_SHARDS} - 1")
        foreach(shard RANGE ${last})
            add_test(NAME ${name}_${shard} COMMAND ${name})
            list(APPEND entries ${name}_${shard})
        endforeach()
    endif()
    if(ARG_PROPERTIES)
        set_tests_properties(${entries} PROPERTIES ${ARG_PROPERTIES})
    endif()
    # Under wine, windows of every test share the prefix's one desktop and its keyboard focus:
    # the tests that make windows take it one at a time. (Qt's offscreen platform keeps each
    # process to itself.)
    if(CMAKE_CROSSCOMPILING AND gui_driver IN_LIST ARG_LIBS)
        set_tests_properties(${entries} PROPERTIES RESOURCE_LOCK wine_desktop)
    endif()
    if(ARG_SHARDS GREATER 1)
        foreach(shard RANGE ${last})
            set_property(TEST ${name}_${shard} APPEND PROPERTY ENVIRONMENT
                         GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${shard})
        endforeach()
    endif()
endfunction()

# Every ctest entry carries a label (unit, behaviour, e2e, faults, soak, package, fuzz), so that
# a run can take a kind of test or leave it out: the dev test preset runs the in-process kinds.
# A folder of tests opens with
#   cmake_language(DEFER CALL vardelume_label_tests KIND)
# which, once the folder is read, labels each of its tests that names no label itself.
function(vardelume_label_tests kind)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} LABELS labels)
        if(NOT labels)
            set_tests_properties(${test} PROPERTIES LABELS ${kind})
        endif()
    endforeach()
endfunction()
