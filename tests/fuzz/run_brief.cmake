# Runs a fuzzer briefly: cmake -DFUZZER=<exe> -DWORK_DIR=<dir> [-DSCRIPTS=<dir> -DENCODER=<exe>]
#     [-DFUZZER_OPTIONS=<options separated by ;>] -P run_brief.cmake
# The working corpus is emptied first, so every run starts from nothing but the seeds: the
# scripts of SCRIPTS, turned into inputs by ENCODER, each of which runs before the fuzzing does.
# Crash inputs land in WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}/corpus" "${WORK_DIR}/seeds")
file(MAKE_DIRECTORY "${WORK_DIR}/corpus")
set(seeds)
if(SCRIPTS)
    execute_process(COMMAND "${ENCODER}" encode-dir "${SCRIPTS}" "${WORK_DIR}/seeds"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the seed scripts in ${SCRIPTS} do not encode: ${result}")
    endif()
    set(seeds "${WORK_DIR}/seeds")
endif()
execute_process(
    COMMAND "${FUZZER}" -max_total_time=10 -runs=1000000 -print_final_stats=1 ${FUZZER_OPTIONS}
            "-artifact_prefix=${WORK_DIR}/" "${WORK_DIR}/corpus" ${seeds}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed: ${result}")
endif()
