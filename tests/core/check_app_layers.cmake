# Checks that the tray program's includes run downward:
# shell -> pages, dialogs, browser -> core.
# - no file in app/core includes a header (or form) of pages, dialogs,
#   browser or shell;
# - no file in app/pages, app/dialogs or app/browser includes one of shell.
#   cmake -DAPP=<source>/app -P check_app_layers.cmake
# Includes name headers without folders, so a name is looked up in the
# folders' own files; a form "ui_X.h" belongs to the folder of "X.ui".

cmake_minimum_required(VERSION 3.16)

set(layers core pages dialogs browser shell)
foreach(layer ${layers})
  file(GLOB headers RELATIVE ${APP}/${layer} ${APP}/${layer}/*.h ${APP}/${layer}/*.h.in)
  file(GLOB forms RELATIVE ${APP}/${layer} ${APP}/${layer}/*.ui)
  set(names "")
  foreach(header ${headers})
    string(REGEX REPLACE "\\.in$" "" header "${header}")
    list(APPEND names "${header}")
  endforeach()
  foreach(form ${forms})
    string(REGEX REPLACE "\\.ui$" ".h" form "${form}")
    list(APPEND names "ui_${form}")
  endforeach()
  set(owned_${layer} ${names})
endforeach()

# Layers each folder must not include.
set(above_core pages dialogs browser shell)
set(above_pages shell)
set(above_dialogs shell)
set(above_browser shell)

set(failed "")
foreach(layer core pages dialogs browser)
  file(GLOB sources ${APP}/${layer}/*.cpp ${APP}/${layer}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
      foreach(above ${above_${layer}})
        if(name IN_LIST "owned_${above}")
          file(RELATIVE_PATH where ${APP} ${source})
          list(APPEND failed "app/${where} includes ${above}'s ${name}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failed)
  list(JOIN failed "\n  " text)
  message(FATAL_ERROR "Includes that run upward:\n  ${text}")
endif()
message(STATUS "app includes run downward")
