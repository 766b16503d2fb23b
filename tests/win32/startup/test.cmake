# The program's string table and version resource: the instance name and the
# file version are read from the running executable.
target_sources(${_target} PRIVATE "${PROJECT_SOURCE_DIR}/resources/Korvane.rc")
add_dependencies(${_target} Korvane)
# Copies of the program of other tests would answer its single-instance checks.
set_tests_properties("${kind}.${_name}" PROPERTIES TIMEOUT 180 RESOURCE_LOCK korvane_instance)
