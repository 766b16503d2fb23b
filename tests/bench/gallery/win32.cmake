# The control gallery: every control in its states, for looking at (not a test).
# scripts/gallery-screenshot runs it under Xvfb and saves a screenshot.
add_executable(KorvaneGallery WIN32 "${KORVANE_BENCH_DIR}/Gallery.cpp")
target_link_libraries(KorvaneGallery PRIVATE korvane_testsupport korvane_core korvane_pictures)
target_link_options(KorvaneGallery PRIVATE -municode)
set_target_properties(KorvaneGallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
add_dependencies(KorvaneGallery korvane_dist)
