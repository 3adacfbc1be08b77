# The server and driver helpers, for test programs above the data layer that run on a real server
# (and for the stations benchmark, which runs its stations on that server).
add_library(tovi_data_testsupport STATIC ${CMAKE_CURRENT_LIST_DIR}/DataTestSupport.cpp)
target_include_directories(tovi_data_testsupport PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tovi_data_testsupport PUBLIC tovi_data tovi_testsupport GTest::gtest)
target_compile_definitions(tovi_data_testsupport PRIVATE
  TOVI_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TOVI_BINARY_DIR="${PROJECT_BINARY_DIR}")
