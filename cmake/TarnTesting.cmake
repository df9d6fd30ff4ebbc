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
    # The suites labelled apart (tarn_label_suites) are discovered there.
    get_property(apart TARGET ${target} PROPERTY TARN_SUITES_APART)
    set(filter "")
    if(apart)
        list(JOIN apart ":" apart)
        set(filter TEST_FILTER "-${apart}")
    endif()
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${TARN_BIN_DIR}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        ${filter}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" FIXTURES_REQUIRED RealProfile ${labels})
endfunction()

# Suites of a program that carry other labels than the program's: tests of one family that
# need more than its own program links run in a program that links it, and keep the family's
# label. Called before the program's tarn_add_tests, which leaves these suites to it; the
# labels are added when ctest reads the discovered tests.
function(tarn_label_suites target labels)
    set(patterns "")
    foreach(suite IN LISTS ARGN)
        list(APPEND patterns "${suite}.*" "*/${suite}.*")
    endforeach()
    set_property(TARGET ${target} APPEND PROPERTY TARN_SUITES_APART ${patterns})
    list(JOIN patterns ":" filter)
    list(JOIN labels "_" words)
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${TARN_BIN_DIR}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        TEST_FILTER "${filter}"
        TEST_LIST ${target}_${words}_TESTS
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" FIXTURES_REQUIRED RealProfile)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels_${words}.cmake)
    file(WRITE ${file}
        "foreach(test IN LISTS ${target}_${words}_TESTS)\n"
        "    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\")\n"
        "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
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
