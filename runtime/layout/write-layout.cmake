# Runs one program's layout writer (under the cross-compiling emulator, when there is one) into OUT.
execute_process(COMMAND ${EMULATOR} ${WRITER} OUTPUT_FILE ${OUT}.new RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${OUT}.new)
    message(FATAL_ERROR "${WRITER} did not write its layout (${status})")
endif()
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
