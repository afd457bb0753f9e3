# Throughput of the RTF reader and writer on a 10 MB document of mixed formats.
if(NOT TARGET sigillum_rtf)
  return()
endif()
add_executable(rtf_bench ${CMAKE_CURRENT_LIST_DIR}/rtf_bench.cpp)
target_link_libraries(rtf_bench PRIVATE sigillum_rtf benchmark::benchmark Qt6::Gui)
