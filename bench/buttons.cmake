# Painting speed of the coloured button and the size of its shared glyph lists.
if(NOT TARGET zonograf_buttons)
  return()
endif()
add_executable(buttons_bench ${CMAKE_CURRENT_LIST_DIR}/buttons_bench.cpp)
target_link_libraries(buttons_bench PRIVATE zonograf_buttons benchmark::benchmark)
