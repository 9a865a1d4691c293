# Runs a fuzzer briefly on an empty corpus: cmake -DFUZZER=<exe> -DWORK_DIR=<dir> -P run_brief.cmake
# The corpus is emptied first, so every run starts from nothing; crash inputs land in WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}/corpus")
file(MAKE_DIRECTORY "${WORK_DIR}/corpus")
execute_process(
    COMMAND "${FUZZER}" -max_total_time=10 -runs=1000000 -print_final_stats=1
            "-artifact_prefix=${WORK_DIR}/" "${WORK_DIR}/corpus"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed: ${result}")
endif()
