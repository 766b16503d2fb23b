# Benchmark of the scan walk and of the home page's scan (a program that
# prints its figures, not a test).
add_executable(scan_bench "${KORVANE_BENCH_DIR}/ScanBench.cpp" "${KORVANE_BENCH_DIR}/BenchTree.cpp"
  "${KORVANE_BENCH_DIR}/PageScan.cpp")
target_link_libraries(scan_bench PRIVATE korvane_testsupport korvane_core korvane_pictures psapi)
set_target_properties(scan_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
