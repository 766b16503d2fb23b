# The game page tests run korvane-server (scripts/build builds the native
# preset first); some packs stall on purpose for a few seconds.
set_tests_properties(win32.game PROPERTIES TIMEOUT 240)
