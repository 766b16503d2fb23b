# The scan page tests run korvane-server (scripts/build builds the native
# preset first) and repair files below the prefix's Windows folder through the
# repair window.
set_tests_properties(win32.scanpages PROPERTIES TIMEOUT 300)
