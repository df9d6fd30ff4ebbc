# One test program per deliverable (or large folder); each GoogleTest case becomes a
# CTest test. Windows run offscreen so that every test runs without a display. (Leak
# checking is on by default in sanitizer builds.)
function(tarn_add_tests target)
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${TARN_BIN_DIR}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
