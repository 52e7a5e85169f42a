# One Qt Test executable registered with CTest.
#   km_add_qtest(<name> SOURCES ... [LIBS ...] [LABELS ...] [X11] [TIMEOUT s])
# Every test process gets its own HOME, XDG folders, TMPDIR and registry root
# (tests/support/KmTestEnv.h). X11 tests run against the Xvfb display that the
# test script starts (KM_TEST_X_DISPLAY); all others use the offscreen platform.
function(km_add_qtest name)
  cmake_parse_arguments(ARG "X11" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE KmTestSupport Qt6::Test ${ARG_LIBS})
  # Tests may include the generated form headers of the windows they drive.
  set_property(TARGET ${name} PROPERTY AUTOUIC_SEARCH_PATHS
               ${CMAKE_SOURCE_DIR}/app/shell ${CMAKE_SOURCE_DIR}/app/core ${CMAKE_SOURCE_DIR}/app/dialogs
               ${CMAKE_SOURCE_DIR}/app/pages ${CMAKE_SOURCE_DIR}/app/browser ${CMAKE_SOURCE_DIR}/host)
  add_test(NAME ${name} COMMAND ${name})
  # km_tests (tests/CMakeLists.txt) builds every test.
  add_dependencies(km_tests ${name})
  set(labels ${ARG_LABELS})
  if(ARG_X11)
    list(APPEND labels x11)
    target_compile_definitions(${name} PRIVATE KM_TEST_WANTS_X11=1)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT})
endfunction()
