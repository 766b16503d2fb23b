# The download task tests run the native korvane-server (scripts/build builds
# the native preset first); a few transfers stall on purpose for a second.
set_tests_properties(win32.tasks PROPERTIES TIMEOUT 300)
