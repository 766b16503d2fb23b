target_link_libraries(${_target} PRIVATE korvane_server_core)
add_dependencies(${_target} korvane-server)
