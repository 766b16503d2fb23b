# korvane-schedule-seed.exe: puts three of the program's schedules into the
# Task Scheduler (or removes them) for the schedule page's screenshot.
add_executable(korvane-schedule-seed "${KORVANE_E2E_DIR}/main.cpp")
target_link_options(korvane-schedule-seed PRIVATE -municode)
target_link_libraries(korvane-schedule-seed PRIVATE korvane_core)
set_target_properties(korvane-schedule-seed PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/e2e")
