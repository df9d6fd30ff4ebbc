# Runs a data compiler (ryrc, ryopnames) on one bad data file and passes only when it fails
# with the expected reason.
# OPTIONS (";"-separated) go before the files.
execute_process(COMMAND ${RYRC} ${OPTIONS} ${OUTPUT} ${INPUT} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0)
    message(FATAL_ERROR "ryrc accepted ${INPUT}")
endif()
string(FIND "${errors}" "${MESSAGE}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "ryrc failed without '${MESSAGE}':\n${errors}")
endif()
