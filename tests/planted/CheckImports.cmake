# cmake -DOBJDUMP=<objdump> -DPROGRAM=<program.exe> -P CheckImports.cmake
#
# Fails when the program's import table names a DLL other than those that
# every Windows keeps among its known DLLs (the loader maps them from the
# system directory, whatever lies beside the program or in the current
# directory) and whose own imports are known DLLs as well. Any other DLL is
# loaded at first use through SystemLibrary, after the program has restricted
# the search to the system directory.
cmake_minimum_required(VERSION 3.25)
set(allowed kernel32.dll user32.dll gdi32.dll advapi32.dll msvcrt.dll)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM}
    OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read the headers of ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
    message(FATAL_ERROR "no import table found in ${PROGRAM}")
endif()
set(imported)
set(refused)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^DLL Name: " "" name "${line}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" name)
    list(APPEND imported ${name})
    if(NOT name IN_LIST allowed)
        list(APPEND refused ${name})
    endif()
endforeach()
list(REMOVE_DUPLICATES imported)
if(refused)
    list(REMOVE_DUPLICATES refused)
    message(FATAL_ERROR "${PROGRAM} imports ${refused} at load time; load it through "
                        "SystemLibrary instead (imports: ${imported})")
endif()
message(STATUS "${PROGRAM} imports ${imported}")
