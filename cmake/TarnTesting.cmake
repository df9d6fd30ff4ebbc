# One test program per deliverable (or large folder); each GoogleTest case becomes a
# CTest test. Windows run offscreen so that every test runs without a display. (Leak
# checking is on by default in sanitizer builds.) Every test needs the fixture "RealProfile":
# the profile folder of the user running the tests is noted before them and checked after.
# A label, where given, lets `ctest -L <label>` run one program's tests. The listing of a
# program's tests may take long on a loaded machine under the sanitizers.
function(tarn_add_tests target)
    set(labels "")
    if(ARGC GREATER 1)
        set(labels LABELS ${ARGV1})
    endif()
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${TARN_BIN_DIR}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" FIXTURES_REQUIRED RealProfile ${labels})
endfunction()

# The tests the current folder added with add_test so far each get a home and configuration
# folder of their own in the build tree (settings of their own win), and the fixture
# "RealProfile". (The test programs' own main makes a scratch configuration folder per run.)
function(tarn_isolate_tests)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        set(home ${CMAKE_BINARY_DIR}/test-home/${test})
        file(MAKE_DIRECTORY ${home})
        get_test_property(${test} ENVIRONMENT env)
        if(NOT env)
            set(env "")
        endif()
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "HOME=${home};XDG_CONFIG_HOME=${home}/.config;${env}")
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED RealProfile)
    endforeach()
endfunction()
