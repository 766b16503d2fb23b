# The form-body tests read the body back with the HTTP library the server uses.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KORVANE_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(${_target} PRIVATE PkgConfig::KORVANE_TEST_HTTPLIB)
