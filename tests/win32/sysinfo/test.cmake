# The version-resource tests read the built Korvane.exe; the process tests
# start, wait for and end copies of a tiny console program.
add_executable(korvane_test_child "${CMAKE_CURRENT_LIST_DIR}/child/TestChild.cpp")
target_link_libraries(korvane_test_child PRIVATE korvane_core)
target_link_options(korvane_test_child PRIVATE -municode)
set_target_properties(korvane_test_child PROPERTIES
  OUTPUT_NAME "korvane-test-child" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
add_dependencies(${_target} Korvane korvane_test_child)
