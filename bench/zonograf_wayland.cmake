# Zonograf's capture road on a Wayland desktop against the screenshot portal's
# own time (run it under scripts/with-wayland.sh).
if(NOT TARGET zonograf_app)
  return()
endif()
add_executable(zonograf_wayland_bench ${CMAKE_CURRENT_LIST_DIR}/zonograf_wayland_bench.cpp)
target_link_libraries(zonograf_wayland_bench PRIVATE zonograf_app benchmark::benchmark Qt6::Test
                      Qt6::DBus)
