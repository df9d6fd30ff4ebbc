# One case of the link test: builds the fixture family of SOURCE against LINKS ("|" between
# libraries) in WORK. EXPECT "links", or "fails": the source compiles, and the link fails with
# the linker naming SYMBOL undefined.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK} -G Ninja
                        -DCMAKE_CXX_COMPILER=${CXX} -DTARN_SOURCE_DIR=${TARN_SOURCE_DIR}
                        -DTARN_BIN_DIR=${TARN_BIN_DIR} -DFAMILY_SOURCE=${CMAKE_CURRENT_LIST_DIR}/${SOURCE}
                        -DFAMILY_LINKS=${LINKS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc)
    message(FATAL_ERROR "the fixture project does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target fixtureobjects
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc)
    message(FATAL_ERROR "${SOURCE} does not compile:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target fixturefamily
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "links")
    if(rc)
        message(FATAL_ERROR "${SOURCE} does not link:\n${out}")
    endif()
elseif(NOT rc)
    message(FATAL_ERROR "${SOURCE} links, though it calls ${SYMBOL}, which it does not link")
else()
    string(FIND "${out}" "undefined reference to `${SYMBOL}'" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the link of ${SOURCE} fails without naming ${SYMBOL} undefined:\n${out}")
    endif()
    message(STATUS "${SOURCE}: undefined reference to `${SYMBOL}'")
endif()
