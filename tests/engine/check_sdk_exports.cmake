# Checks what the shared engine library holds of other libraries and what it
# exports:
# - it exports nothing of the platform layer ("KmPlatform::" anywhere in a
#   symbol) or of the foundation library, and none of the engine's internal
#   classes;
# - it defines no function or data of the platform layer or of the foundation
#   library at all (no static copy of a service inside it).
#   cmake -DNM=<nm> -DLIBRARY=<libKmLockSDK.so> -P check_sdk_exports.cmake

function(km_symbols out)
  execute_process(COMMAND ${NM} ${ARGN} --defined-only -C ${LIBRARY}
                  OUTPUT_VARIABLE text RESULT_VARIABLE result ERROR_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} ${ARGN} failed on ${LIBRARY}")
  endif()
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} ${text} PARENT_SCOPE)
endfunction()

set(foundation_classes "IKmLogConfig|IKmStringHelper|IKmFileProvider|IKmJson[A-Za-z]*|IKmThread|IKmEvent|IKmLocalizationMgr")
set(internal_classes "KmRunningAppsMonitor|KmRunningApp|KmBackgroundTimer|KmCMDAppMgr")
set(failed "")

km_symbols(exported -D)
list(LENGTH exported count)
if(count LESS 50)
  message(FATAL_ERROR "${LIBRARY} exports only ${count} symbols: is it the engine?")
endif()
foreach(pattern "KmPlatform::"
                " (${foundation_classes})::" "for (${foundation_classes})$"
                " (${internal_classes})::" "for (${internal_classes})$")
  set(hits ${exported})
  list(FILTER hits INCLUDE REGEX "${pattern}")
  if(hits)
    list(JOIN hits "\n  " text)
    string(APPEND failed "exported, matching \"${pattern}\":\n  ${text}\n")
  endif()
endforeach()

# Strong definitions only: the weak copies of inline functions and templates
# that the engine's own code instantiates are its own.
km_symbols(all)
foreach(pattern " [TtDdBbRr] KmPlatform::" " [TtDdBbRr] (${foundation_classes})::")
  set(hits ${all})
  list(FILTER hits INCLUDE REGEX "${pattern}")
  if(hits)
    list(JOIN hits "\n  " text)
    string(APPEND failed "defined inside, matching \"${pattern}\":\n  ${text}\n")
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "${LIBRARY}:\n${failed}")
endif()
message(STATUS "${LIBRARY}: ${count} exported symbols; nothing of the platform layer, "
               "the foundation library or the engine's internal classes")
