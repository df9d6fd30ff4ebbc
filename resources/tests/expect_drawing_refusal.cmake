# Runs rydrawbars on one bad strip table and passes only when it fails with the expected reason.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${RYDRAWBARS} ${TABLE} ${THEME}/actions/16
                        ${OUTPUT} --strips ${INPUT} ${THEME} ${SCRIPT}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0)
    message(FATAL_ERROR "rydrawbars accepted ${INPUT}")
endif()
string(FIND "${errors}" "${MESSAGE}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "rydrawbars failed without '${MESSAGE}':\n${errors}")
endif()
