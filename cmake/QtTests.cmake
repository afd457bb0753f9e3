# add_qt_test(<name> SOURCES <files...> LIBS <targets...> [X11])
# Builds a Qt Test program and registers it with CTest. Tests run on the
# offscreen platform unless X11 is given; those use the X server named by
# DISPLAY (the test script starts one).
function(add_qt_test name)
  if(NOT BUILD_TESTING)
    message(FATAL_ERROR "add_qt_test(${name}) outside if(BUILD_TESTING)")
  endif()
  cmake_parse_arguments(T "X11" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  # What the tests of both programs share.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/commun/tests)
  add_test(NAME ${name} COMMAND ${name})
  set(env "LC_ALL=C.UTF-8")
  if(SANITIZE)
    # libdbus keeps a buffer of the bus connection to the end of the process.
    list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/e2e/lsan.supp")
  endif()
  if(T_X11)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
    # One screen, one clipboard, one tray: X tests never run together.
    set_tests_properties(${name} PROPERTIES LABELS x11 RESOURCE_LOCK x11display)
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
