# Scrolling a tree-grid of 100,000 rows: bench_treegrid.exe prints its figures.
add_executable(bench_treegrid "${KORVANE_BENCH_DIR}/TreeGridBench.cpp")
target_link_libraries(bench_treegrid PRIVATE korvane_testsupport korvane_core korvane_pictures)
set_target_properties(bench_treegrid PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
