# The content root of this build tree's Wine prefix (scripts/make-content,
# which runs the native korvane-mklib), checked over HTTP with the native
# korvane-server, and its library read back under Wine by test_mklib.
set(_content "${CMAKE_BINARY_DIR}/content")
add_test(NAME win32.content.make
  COMMAND "${PROJECT_SOURCE_DIR}/scripts/make-content" "${KORVANE_WINEPREFIX}" "${_content}")
set_tests_properties(win32.content.make PROPERTIES FIXTURES_SETUP korvane_content
  ENVIRONMENT "KORVANE_LIBRARY_KEY=${KORVANE_LIBRARY_PRIVATE_KEY_FILE}")
add_test(NAME win32.content.serve
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/check-content.sh" "${KORVANE_NATIVE_BUILD_DIR}/bin/korvane-server" "${_content}")
set_tests_properties(win32.content.serve PROPERTIES FIXTURES_REQUIRED korvane_content TIMEOUT 60)
set_tests_properties(win32.mklib PROPERTIES
  FIXTURES_REQUIRED korvane_content
  ENVIRONMENT "KORVANE_PREFIX_LIBRARY=${_content}/Xml/Windows 7 Ultimate Edition Service Pack 1 64-bit.DAT")
