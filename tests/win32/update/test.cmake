# The start-up tests run the built program (with its shipped files) against
# the native korvane-server; each check waits up to 10 s by design.
add_dependencies(${_target} Korvane)
set_tests_properties("${kind}.${_name}" PROPERTIES TIMEOUT 300)
