# Start and close of the built program against korvane-server: bench_startup.exe
add_executable(bench_startup "${KORVANE_BENCH_DIR}/StartupBench.cpp")
target_link_libraries(bench_startup PRIVATE korvane_testsupport korvane_core)
set_target_properties(bench_startup PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
add_dependencies(bench_startup Korvane)
