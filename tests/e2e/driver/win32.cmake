# korvane-e2e-driver.exe: presses a page's buttons from outside the program.
add_executable(korvane-e2e-driver "${KORVANE_E2E_DIR}/main.cpp")
target_link_options(korvane-e2e-driver PRIVATE -municode)
target_link_libraries(korvane-e2e-driver PRIVATE korvane_core)
set_target_properties(korvane-e2e-driver PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")
