# Benchmark of the scan walk (a program that prints its figures, not a test).
add_executable(scan_bench "${KORVANE_BENCH_DIR}/ScanBench.cpp" "${KORVANE_BENCH_DIR}/BenchTree.cpp")
target_link_libraries(scan_bench PRIVATE korvane_core psapi)
set_target_properties(scan_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
