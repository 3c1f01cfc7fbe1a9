# The load program: many tills, the wholesale and recharge desks and the back office on one
# server. Its short run is a test, so it is built with the tests as well as with the
# benchmarks; it needs the shop generator, which is defined here for both.
add_library(qm_bench_data STATIC ${CMAKE_SOURCE_DIR}/bench/ShopDataGenerator.cpp ${CMAKE_SOURCE_DIR}/bench/ShopDataGenerator.h)
target_link_libraries(qm_bench_data PUBLIC qm_stock)
target_include_directories(qm_bench_data PRIVATE ${CMAKE_SOURCE_DIR})

add_executable(qm_load ${CMAKE_SOURCE_DIR}/bench/LoadMain.cpp ${CMAKE_SOURCE_DIR}/bench/LoadRoles.cpp
  ${CMAKE_SOURCE_DIR}/bench/LoadRoles.h ${CMAKE_SOURCE_DIR}/bench/LoadBooks.cpp ${CMAKE_SOURCE_DIR}/bench/LoadBooks.h
  ${CMAKE_SOURCE_DIR}/bench/LoadServices.h)
target_include_directories(qm_load PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(qm_load PRIVATE qm_bench_data qm_windows)
