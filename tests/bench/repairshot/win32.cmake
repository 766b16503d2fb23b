# The repair window in the middle of a run, for looking at (not a test).
# scripts/screenshot-repair runs it under Xvfb against korvane-server.
add_executable(KorvaneRepairShot WIN32 "${KORVANE_BENCH_DIR}/RepairShot.cpp")
target_link_libraries(KorvaneRepairShot PRIVATE korvane_testsupport korvane_core korvane_pictures)
target_link_options(KorvaneRepairShot PRIVATE -municode)
set_target_properties(KorvaneRepairShot PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
add_dependencies(KorvaneRepairShot korvane_dist)
