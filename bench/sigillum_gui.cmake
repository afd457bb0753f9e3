# The editor's cipher commands end to end, offscreen.
if(NOT TARGET sigillum_editor)
  return()
endif()
add_executable(sigillum_gui_bench ${CMAKE_CURRENT_LIST_DIR}/sigillum_gui_bench.cpp)
target_link_libraries(sigillum_gui_bench PRIVATE sigillum_editor benchmark::benchmark)
