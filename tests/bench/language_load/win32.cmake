# Loading a full language file and looking texts up: bench_language_load.exe
add_executable(bench_language_load "${KORVANE_BENCH_DIR}/LanguageLoadBench.cpp")
target_link_libraries(bench_language_load PRIVATE korvane_testsupport korvane_core)
set_target_properties(bench_language_load PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
