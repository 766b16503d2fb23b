# korvane-home-host.exe: the home page in a window of its own (end-to-end runs).
add_executable(korvane-home-host WIN32 "${KORVANE_E2E_DIR}/main.cpp")
target_link_libraries(korvane-home-host PRIVATE korvane_core korvane_pictures)
target_link_options(korvane-home-host PRIVATE -municode)
set_target_properties(korvane-home-host PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")
