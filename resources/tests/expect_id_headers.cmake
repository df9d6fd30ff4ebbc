# Runs ryrc --ids on two string tables and a script, and passes only when each data file has a
# header of its own names, the header of all names includes them, a change to one file's names
# rewrites that file's header alone, and a name that a second file gives again is refused.
set(data ${OUTPUT}/data)
set(gen ${OUTPUT}/generated/resources)
file(REMOVE_RECURSE ${OUTPUT})
file(WRITE ${data}/strings/first.txt "7001 kMsgFirst\tFirst\n")
file(WRITE ${data}/strings/second.txt "7002 kMsgSecond\tSecond\n")
# A script may share its file name with a string table.
file(WRITE ${data}/ui/first.rys "menu 10 kMenuMain\n    popup \"&File\"\n        item 32879 kCmdDetails \"&Details\"\n"
                                "    end\nend\n")
set(files ${data}/strings/first.txt ${data}/strings/second.txt ${data}/ui/first.rys)

function(compile)
    execute_process(COMMAND ${RYRC} --ids ${gen}/ryresids.h ${OUTPUT}/tables.cpp ${ARGN}
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    set(result ${result} PARENT_SCOPE)
    set(errors "${errors}" PARENT_SCOPE)
endfunction()

function(expect header wanted unwanted)
    file(READ ${gen}/${header} text)
    foreach(line ${wanted})
        string(FIND "${text}" "${line}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${header} lacks '${line}':\n${text}")
        endif()
    endforeach()
    foreach(line ${unwanted})
        string(FIND "${text}" "${line}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${header} has '${line}':\n${text}")
        endif()
    endforeach()
endfunction()

compile(${files})
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ryrc failed:\n${errors}")
endif()
expect(ids/first.h "constexpr int32_t kMsgFirst = 7001;" "kMsgSecond;kMenuMain")
expect(ids/second.h "constexpr int32_t kMsgSecond = 7002;" "kMsgFirst;kCmdDetails")
expect(ids/ui/first.h "constexpr int32_t kMenuMain = 10;;constexpr int32_t kCmdDetails = 32879;" "kMsgFirst")
expect(ryresids.h "#include \"resources/ids/first.h\"\n#include \"resources/ids/second.h\"\n#include \"resources/ids/ui/first.h\"\n"
       "constexpr")

# A new name in the second table, a text without a name in the first: only the second's header
# is written again (its time is the one the build's rule compares).
set(old 1000000000)
execute_process(COMMAND touch -d @${old} ${gen}/ryresids.h ${gen}/ids/first.h ${gen}/ids/second.h ${gen}/ids/ui/first.h)
file(APPEND ${data}/strings/second.txt "7003 kMsgThird\tThird\n")
file(APPEND ${data}/strings/first.txt "7004\tWithout a name\n")
compile(${files})
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ryrc failed on the second run:\n${errors}")
endif()
expect(ids/second.h "constexpr int32_t kMsgThird = 7003;" "")
foreach(header ryresids.h ids/first.h ids/ui/first.h ids/second.h)
    file(TIMESTAMP ${gen}/${header} time "%s" UTC)
    if(header STREQUAL "ids/second.h")
        if(time STREQUAL old)
            message(FATAL_ERROR "${header} was not rewritten for its new name")
        endif()
    elseif(NOT time STREQUAL old)
        message(FATAL_ERROR "${header} was rewritten though its names did not change")
    endif()
endforeach()

# The same name in another file, for another id, fails as in one file.
file(WRITE ${data}/strings/third.txt "7005 kMsgFirst\tAgain\n")
compile(${files} ${data}/strings/third.txt)
string(FIND "${errors}" "name kMsgFirst already stands for string 7001" at)
if(result EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "ryrc accepted a name given by two files (${result}):\n${errors}")
endif()
