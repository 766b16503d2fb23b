# Native Linux build: the maker's server, the tools and the portable modules.
include(cmake/Sources.cmake)

option(KORVANE_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(KORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
add_compile_options(-Wall -Wextra -Wno-unused-parameter)

find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

add_library(korvane_portable STATIC ${KORVANE_PORTABLE_SOURCES})
target_include_directories(korvane_portable PUBLIC ${KORVANE_INCLUDE_DIRS})
target_link_libraries(korvane_portable PUBLIC pugixml::pugixml ZLIB::ZLIB Threads::Threads)

foreach(_sub server tools)
  if(EXISTS "${PROJECT_SOURCE_DIR}/${_sub}/CMakeLists.txt")
    add_subdirectory(${_sub})
  endif()
endforeach()

file(GLOB KORVANE_NATIVE_TEST_SUPPORT CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/native/support/*.cpp")
add_library(korvane_native_testsupport STATIC ${KORVANE_NATIVE_TEST_SUPPORT} "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
target_include_directories(korvane_native_testsupport PUBLIC "${PROJECT_SOURCE_DIR}/tests/native/support")
target_link_libraries(korvane_native_testsupport PUBLIC korvane_portable GTest::gtest)
target_compile_definitions(korvane_native_testsupport PUBLIC
  KORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KORVANE_NATIVE_BIN_DIR="${CMAKE_BINARY_DIR}")

korvane_add_test_folders(native LIBS korvane_native_testsupport korvane_portable)

file(GLOB _bench_defs "${PROJECT_SOURCE_DIR}/tests/bench/*/native.cmake")
foreach(_def IN LISTS _bench_defs)
  get_filename_component(KORVANE_BENCH_DIR "${_def}" DIRECTORY)
  include("${_def}")
endforeach()
