# Benchmark (not a test): korvane-server against nginx over the same files.
#   cmake --build --preset native --target bench-server
add_custom_target(bench-server
  COMMAND "${KORVANE_BENCH_DIR}/run-bench.sh" "$<TARGET_FILE:korvane-server>"
  DEPENDS korvane-server
  USES_TERMINAL
  COMMENT "korvane-server against nginx (wrk, loopback)")
