# The repair window tests run korvane-server (scripts/build builds the native
# preset first); the window waits three seconds between the starts of two files.
set_tests_properties(win32.repairwindow PROPERTIES TIMEOUT 300)
