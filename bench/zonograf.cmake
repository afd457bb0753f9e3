# Zonograf's capture road on a real X server (run it under scripts/with-desktop.sh
# with QT_QPA_PLATFORM=xcb), and a script for its resident memory.
if(NOT TARGET zonograf_app)
  return()
endif()
add_executable(zonograf_bench ${CMAKE_CURRENT_LIST_DIR}/zonograf_bench.cpp)
target_link_libraries(zonograf_bench PRIVATE zonograf_app benchmark::benchmark Qt6::Test)
