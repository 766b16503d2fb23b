# The DLL page worked from outside by the end-to-end driver: it opens from the
# side menu, its scan lists two libraries the prefix lacks, and Fix All puts
# them in place byte-identical through the repair window.
add_test(NAME dllpage.wine
  COMMAND "${KORVANE_E2E_DIR}/test-dll-page.sh"
          "${CMAKE_BINARY_DIR}/e2e/korvane-e2e-driver.exe" "${KORVANE_BIN_DIR}"
          "${KORVANE_NATIVE_BUILD_DIR}/bin" "${CMAKE_BINARY_DIR}/library-key/private.pem"
          "${CMAKE_BINARY_DIR}/wineprefix-dllpage" "${CMAKE_BINARY_DIR}/e2e/dllpage"
          "${PROJECT_SOURCE_DIR}/scripts/make-wineprefix")
set_tests_properties(dllpage.wine PROPERTIES TIMEOUT 900)
