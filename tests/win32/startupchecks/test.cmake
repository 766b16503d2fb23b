# Whole starts of the built program against the native korvane-server; each
# check waits up to 10 s by design, and one case lets them all wait it out.
add_dependencies(${_target} Korvane)
# It starts copies of the program, which the single-instance tests must not meet.
set_tests_properties("${kind}.${_name}" PROPERTIES TIMEOUT 300 COST 500 RESOURCE_LOCK korvane_instance)
