# A library of the program: shared, linked refusing undefined symbols (-z defs), so that a
# library calling what it does not link (another family, the window side) fails to link, the
# linker naming the symbol. Clang's sanitizers keep their run time in the executable, so a
# shared library of such a build (the fuzz build) links with undefined sanitizer symbols; there
# the check is left to the other builds. The test of the build links its fixture families
# with this same rule (program/tests/linkcheck).
function(tarn_program_library name)
    add_library(${name} SHARED ${ARGN})
    if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (TARN_SANITIZE OR TARN_FUZZ)))
        target_link_options(${name} PRIVATE LINKER:-z,defs)
    endif()
endfunction()
