# The home page tests run korvane-server (scripts/build builds the native
# preset first) and repair files below the prefix's Windows folder; each
# repaired file climbs to 100 % in one-percent steps of 10 ms.
set_tests_properties(win32.home PROPERTIES TIMEOUT 180)
