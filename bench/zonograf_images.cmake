# Zonograf's image commands and printing: saving, inverting, printing a zone.
if(NOT TARGET zonograf_app)
  return()
endif()
find_package(JPEG REQUIRED)
add_executable(zonograf_images_bench ${CMAKE_CURRENT_LIST_DIR}/zonograf_images_bench.cpp)
target_link_libraries(zonograf_images_bench PRIVATE zonograf_app benchmark::benchmark Qt6::Test
                      JPEG::JPEG)
