# The Windows program and its tests, cross-compiled with mingw-w64 (i686).
include(cmake/Sources.cmake)

set(KORVANE_DEPS_DIR "/opt/korvane" CACHE PATH "Third-party sources prepared by scripts/setup")
set(KORVANE_NATIVE_BUILD_DIR "${PROJECT_SOURCE_DIR}/build/native" CACHE PATH
  "Native build tree whose server and tools the Windows tests use")

add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601
  _WIN32_IE=0x0800 STRICT)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-cast-function-type)
add_link_options(-static -static-libgcc -static-libstdc++)

# --- third party -----------------------------------------------------------
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

set(_pugi "${KORVANE_DEPS_DIR}/src/pugixml-1.13")
if(NOT EXISTS "${_pugi}/src/pugixml.cpp")
  message(FATAL_ERROR "pugixml sources missing at ${_pugi}: run scripts/setup")
endif()
add_library(pugixml STATIC "${_pugi}/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${_pugi}/src")
target_compile_options(pugixml PRIVATE -w)

set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

# --- Wine: the build tree's own prefix runs the program and the tests -------
set(KORVANE_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
configure_file("${PROJECT_SOURCE_DIR}/cmake/wine-run.in" "${CMAKE_BINARY_DIR}/wine-run" @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")

# --- the program ------------------------------------------------------------
set(KORVANE_WIN32_LIBS
  wininet gdiplus ole32 oleaut32 uuid mstask shell32 shlwapi comctl32 comdlg32
  advapi32 version user32 gdi32 kernel32 msimg32 winmm psapi bcrypt)

include(cmake/LibraryKey.cmake)

add_library(korvane_core STATIC ${KORVANE_ALL_SOURCES})
target_include_directories(korvane_core PUBLIC ${KORVANE_INCLUDE_DIRS})
target_link_libraries(korvane_core PUBLIC pugixml ZLIB::ZLIB ${KORVANE_WIN32_LIBS})
target_include_directories(korvane_core PRIVATE "${CMAKE_BINARY_DIR}/generated")

set(KORVANE_BIN_DIR "${CMAKE_BINARY_DIR}/bin")
configure_file("${PROJECT_SOURCE_DIR}/resources/version.h.in"
  "${CMAKE_BINARY_DIR}/generated/korvane_version.h" @ONLY)

include(cmake/Pictures.cmake)

file(GLOB KORVANE_RC_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/*.rc")
add_executable(Korvane WIN32 "${PROJECT_SOURCE_DIR}/source/app/Main.cpp" ${KORVANE_RC_FILES})
target_link_libraries(Korvane PRIVATE korvane_core korvane_pictures)
target_link_options(Korvane PRIVATE -municode)
target_include_directories(Korvane PRIVATE "${CMAKE_BINARY_DIR}/generated")
set_target_properties(Korvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KORVANE_BIN_DIR}")
set_property(SOURCE ${KORVANE_RC_FILES} APPEND PROPERTY OBJECT_DEPENDS
  "${PROJECT_SOURCE_DIR}/resources/Korvane.manifest" "${PROJECT_SOURCE_DIR}/resources/Korvane.ico")
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${CMAKE_BINARY_DIR}/generated -I${PROJECT_SOURCE_DIR}/resources")

# Files that ship beside the program (configuration, language files converted
# to UTF-16LE with BOM, skins, splash).
file(GLOB_RECURSE KORVANE_DIST_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/dist/*")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/dist.stamp"
  COMMAND "${PROJECT_SOURCE_DIR}/cmake/stage-dist.sh" "${PROJECT_SOURCE_DIR}/resources/dist" "${KORVANE_BIN_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${CMAKE_BINARY_DIR}/dist.stamp"
  DEPENDS ${KORVANE_DIST_FILES} "${PROJECT_SOURCE_DIR}/cmake/stage-dist.sh"
  COMMENT "Staging the files that ship beside Korvane.exe")
add_custom_target(korvane_dist ALL DEPENDS "${CMAKE_BINARY_DIR}/dist.stamp")
add_dependencies(Korvane korvane_dist)

include(cmake/Installer.cmake)

# --- tests ------------------------------------------------------------------
file(GLOB KORVANE_TEST_SUPPORT CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/win32/support/*.cpp")
add_library(korvane_testsupport STATIC ${KORVANE_TEST_SUPPORT})
target_include_directories(korvane_testsupport PUBLIC "${PROJECT_SOURCE_DIR}/tests/win32/support"
  PRIVATE "${CMAKE_BINARY_DIR}/generated/test")
target_link_libraries(korvane_testsupport PUBLIC korvane_core GTest::gtest ws2_32)
target_compile_definitions(korvane_testsupport PUBLIC
  KORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KORVANE_BIN_DIR="${KORVANE_BIN_DIR}"
  KORVANE_NATIVE_BUILD_DIR="${KORVANE_NATIVE_BUILD_DIR}")

# Tests link the pictures too, so that pages and controls find them.
korvane_add_test_folders(win32 LIBS korvane_testsupport korvane_core korvane_pictures)

# Benchmarks (not tests): tests/bench/<name>/ with a win32.cmake that adds the target.
file(GLOB _bench_defs "${PROJECT_SOURCE_DIR}/tests/bench/*/win32.cmake")
foreach(_def IN LISTS _bench_defs)
  get_filename_component(KORVANE_BENCH_DIR "${_def}" DIRECTORY)
  include("${_def}")
endforeach()

# End-to-end programs (tests/e2e/<name>/win32.cmake): the driver of the main
# job and the page host it may run against.
file(GLOB _e2e_defs "${PROJECT_SOURCE_DIR}/tests/e2e/*/win32.cmake")
foreach(_def IN LISTS _e2e_defs)
  get_filename_component(KORVANE_E2E_DIR "${_def}" DIRECTORY)
  include("${_def}")
endforeach()
