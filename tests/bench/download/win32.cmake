# Download throughput of TDownload beside curl (a benchmark, not a test):
#   cmake --build --preset win32 --target bench-download
# (needs the native korvane-server; scripts/build builds both presets).
add_executable(bench_download "${KORVANE_BENCH_DIR}/DownloadBench.cpp")
target_link_libraries(bench_download PRIVATE korvane_core)
target_link_options(bench_download PRIVATE -municode)
set_target_properties(bench_download PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
add_custom_target(bench-download
  COMMAND "${KORVANE_BENCH_DIR}/run-bench.sh" "${KORVANE_NATIVE_BUILD_DIR}/bin/korvane-server"
          "${CMAKE_BINARY_DIR}/wine-run" "$<TARGET_FILE:bench_download>"
  DEPENDS bench_download
  USES_TERMINAL
  COMMENT "TDownload against curl (200 MB over loopback)")
