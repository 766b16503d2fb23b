# The update checks against the native korvane-server (each check lingers
# 1000 ms after its question by design); copies of the built program give the
# version resources.
add_dependencies(${_target} Korvane)
set_tests_properties("${kind}.${_name}" PROPERTIES TIMEOUT 300 COST 500)
