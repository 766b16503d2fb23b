# The HTTP tests run the native korvane-server (scripts/build builds the
# native preset first) and openssl s_server for HTTPS; one stalled transfer
# waits out the 5000 ms time-out, and the requests to a deaf listener wait
# out theirs.
set_tests_properties(win32.http PROPERTIES TIMEOUT 240)
