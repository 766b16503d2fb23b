# The submission tests run korvane-server (scripts/build builds the native
# preset first); one report waits out a server that delays its answer by 8 s.
set_tests_properties(win32.submit PROPERTIES TIMEOUT 180)
