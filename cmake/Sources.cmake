# Source lists shared by both builds.
#
# Every .cpp under source/ belongs to the Windows program. The portable ones
# (no windows.h) are also built natively, so their tests can run on Linux with
# sanitizers; list them in cmake/portable-sources.txt, one path a line.

file(GLOB_RECURSE KORVANE_ALL_SOURCES CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/source/*.cpp")
list(FILTER KORVANE_ALL_SOURCES EXCLUDE REGEX "/source/app/Main\\.cpp$")

file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/portable-sources.txt" _portable
  REGEX "^[^#].*")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/cmake/portable-sources.txt")
set(KORVANE_PORTABLE_SOURCES "")
foreach(_f IN LISTS _portable)
  string(STRIP "${_f}" _f)
  if(_f)
    list(APPEND KORVANE_PORTABLE_SOURCES "${PROJECT_SOURCE_DIR}/${_f}")
  endif()
endforeach()

set(KORVANE_INCLUDE_DIRS
  "${PROJECT_SOURCE_DIR}/source"
  "${PROJECT_SOURCE_DIR}/source/app"
  "${PROJECT_SOURCE_DIR}/source/scan"
  "${PROJECT_SOURCE_DIR}/source/repair"
  "${PROJECT_SOURCE_DIR}/source/pages"
  "${PROJECT_SOURCE_DIR}/source/shell"
  "${PROJECT_SOURCE_DIR}/source/controls")

# One test executable per folder below tests/<kind>/ (the folder "support" is
# a library shared by them). A folder with its own main.cpp keeps it; the
# others get gtest's main.
function(korvane_add_test_folders kind)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _dirs LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/tests/${kind}/*")
  foreach(_dir IN LISTS _dirs)
    if(NOT IS_DIRECTORY "${_dir}")
      continue()
    endif()
    get_filename_component(_name "${_dir}" NAME)
    if(_name STREQUAL "support" OR _name STREQUAL "bench")
      continue()
    endif()
    file(GLOB _srcs CONFIGURE_DEPENDS "${_dir}/*.cpp")
    if(NOT _srcs)
      continue()
    endif()
    set(_target "test_${_name}")
    add_executable(${_target} ${_srcs})
    target_link_libraries(${_target} PRIVATE ${ARG_LIBS})
    if(NOT EXISTS "${_dir}/main.cpp")
      target_link_libraries(${_target} PRIVATE GTest::gtest_main)
    endif()
    target_link_libraries(${_target} PRIVATE GTest::gtest GTest::gmock)
    set_target_properties(${_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    add_test(NAME "${kind}.${_name}" COMMAND ${_target} --gtest_color=no)
    if(EXISTS "${_dir}/test.cmake")
      include("${_dir}/test.cmake")
    endif()
  endforeach()
endfunction()
