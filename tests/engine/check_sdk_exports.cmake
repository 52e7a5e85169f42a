# Checks the shared engine library against the platform and foundation
# libraries:
# - it exports nothing of the platform layer (namespace KmPlatform, also inside
#   template arguments) and none of the engine's internal classes (but the
#   few members listed under "allowed");
# - it defines none of the functions and data that the platform or the
#   foundation library define, so no copy of a service sits inside it.
#   cmake -DNM=<nm> -DLIBRARY=<libKmLockSDK.so> -DPLATFORM=<libKmPlatform.so>
#         -DFOUNDATION=<libKmFoundation.so> -P check_sdk_exports.cmake
# Names are compared mangled: they hold no characters that CMake lists treat
# specially.

# Defined symbols of file (all, or only the dynamic table with -D), as
# "<type> <name>".
function(km_symbols out file)
  execute_process(COMMAND ${NM} ${ARGN} --defined-only ${file}
                  OUTPUT_VARIABLE text RESULT_VARIABLE result ERROR_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} ${ARGN} failed on ${file}")
  endif()
  string(REGEX REPLACE "(^|\n)[0-9a-f]+ " "\\1" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} ${text} PARENT_SCOPE)
endfunction()

set(failed "")

km_symbols(exported ${LIBRARY} -D)
list(LENGTH exported count)
if(count LESS 50)
  message(FATAL_ERROR "${LIBRARY} exports only ${count} symbols: is it the engine?")
endif()
# Members (N, NK), vtables (TV) and type information (TI, TS) of the internal
# classes; anything that names the platform's namespace.
set(internal "(20KmRunningAppsMonitor|12KmRunningApp|17KmBackgroundTimer|11KmCMDAppMgr|12KmMaskWidget)")
# The members of internal classes that are exported on their own: the two the
# main window's test calls.
set(allowed
    "T _ZN20KmRunningAppsMonitor15scanRunningAppsEv"
    "T _ZN20KmRunningAppsMonitor8instanceEv"
)
foreach(pattern "10KmPlatform" "^. _Z(NK?|TV|TI|TS)${internal}")
  set(hits ${exported})
  list(FILTER hits INCLUDE REGEX "${pattern}")
  list(REMOVE_ITEM hits ${allowed})
  if(hits)
    list(JOIN hits "\n  " text)
    string(APPEND failed "exported, matching \"${pattern}\":\n  ${text}\n")
  endif()
endforeach()

# The strong definitions (not the weak copies of inline functions) that the
# two libraries export, against everything the engine library defines.
km_symbols(inside ${LIBRARY})
list(TRANSFORM inside REPLACE "^. " "")
foreach(lib ${PLATFORM} ${FOUNDATION})
  km_symbols(theirs ${lib} -D)
  list(FILTER theirs INCLUDE REGEX "^[TDBR] _Z")
  list(TRANSFORM theirs REPLACE "^. " "")
  set(hits "")
  foreach(name ${theirs})
    list(FIND inside "${name}" at)
    if(at GREATER -1)
      list(APPEND hits ${name})
    endif()
  endforeach()
  if(hits)
    list(JOIN hits "\n  " text)
    get_filename_component(lib_name ${lib} NAME)
    string(APPEND failed "defined inside as well as in ${lib_name}:\n  ${text}\n")
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "${LIBRARY}:\n${failed}")
endif()
message(STATUS "${LIBRARY}: ${count} exported symbols; nothing of the platform layer or of the "
               "engine's internal classes, no copy of the platform or foundation library")
