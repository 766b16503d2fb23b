# The library of this build tree's Wine prefix, made by the native
# korvane-mklib before the test reads it under Wine.
set(_lib_dir "${CMAKE_BINARY_DIR}/mklib-test")
file(MAKE_DIRECTORY "${_lib_dir}")
add_test(NAME win32.mklib.library
  COMMAND sh -c "\"$0\" \"$1\" && \"$2\" build --system \"$3\" \"$1/drive_c/windows\" \"$4\""
    "${PROJECT_SOURCE_DIR}/scripts/make-wineprefix" "${KORVANE_WINEPREFIX}"
    "${KORVANE_NATIVE_BUILD_DIR}/bin/korvane-mklib"
    "Windows 7 Ultimate Edition Service Pack 1 64-bit" "${_lib_dir}/prefix.DAT")
set_tests_properties(win32.mklib.library PROPERTIES FIXTURES_SETUP mklib_prefix_library)
set_tests_properties(win32.mklib PROPERTIES
  FIXTURES_REQUIRED mklib_prefix_library
  ENVIRONMENT "KORVANE_PREFIX_LIBRARY=${_lib_dir}/prefix.DAT")
