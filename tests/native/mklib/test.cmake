target_link_libraries(${_target} PRIVATE korvane_mklib_core)
add_dependencies(${_target} korvane-mklib)
find_package(OpenSSL REQUIRED)
target_link_libraries(${_target} PRIVATE OpenSSL::Crypto)
