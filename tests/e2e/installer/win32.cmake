# The setup program under Wine in a prefix of its own: silent install in a
# given language, the installed program's start, an upgrade that keeps the
# user's files, and a silent uninstall.
if(TARGET installer)
  add_test(NAME installer.wine
    COMMAND "${KORVANE_E2E_DIR}/test-setup.sh" "${KORVANE_SETUP}"
            "${CMAKE_BINARY_DIR}/e2e/korvane-e2e-driver.exe" "${CMAKE_BINARY_DIR}/setup-stage"
            "${CMAKE_BINARY_DIR}/wineprefix-setup" "${PROJECT_SOURCE_DIR}/scripts/make-wineprefix")
  set_tests_properties(installer.wine PROPERTIES TIMEOUT 600)
endif()
