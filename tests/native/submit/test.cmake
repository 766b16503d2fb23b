# The client's messages are read by the service's own parser and the other way round.
target_link_libraries(${_target} PRIVATE korvane_server_core)
