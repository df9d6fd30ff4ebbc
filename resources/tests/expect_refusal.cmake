# Runs a data compiler (ryrc, ryopnames, rypnpnames) on one bad data file and passes only when it fails
# with the expected reason.
# OPTIONS (";"-separated) go before the files. With BASE, the input is a copy of BASE with
# INPUT appended (a real table with one bad entry more).
if(BASE)
    file(READ ${BASE} base)
    file(READ ${INPUT} extra)
    get_filename_component(name ${INPUT} NAME)
    set(INPUT ${OUTPUT}.${name})
    file(WRITE ${INPUT} "${base}${extra}")
endif()
execute_process(COMMAND ${RYRC} ${OPTIONS} ${OUTPUT} ${INPUT} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0)
    message(FATAL_ERROR "ryrc accepted ${INPUT}")
endif()
string(FIND "${errors}" "${MESSAGE}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "ryrc failed without '${MESSAGE}':\n${errors}")
endif()
