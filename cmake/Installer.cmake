# The setup program Korvane-Setup-<version>.exe (NSIS), made from a staged copy
# of the program folder. The version is the one the program's version
# resource carries.
set(KORVANE_SERVER_URL "http://127.0.0.1:8080" CACHE STRING
  "The maker's server address written into the installed Config\\Menu.xml")
find_program(KORVANE_MAKENSIS makensis)
if(NOT KORVANE_MAKENSIS)
  message(WARNING "makensis not found (Debian package nsis): no setup program is built")
  return()
endif()

set(KORVANE_SETUP "${CMAKE_BINARY_DIR}/Korvane-Setup-${PROJECT_VERSION}.exe")
file(GLOB KORVANE_INSTALLER_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/installer/*")
add_custom_command(
  OUTPUT "${KORVANE_SETUP}"
  COMMAND "${PROJECT_SOURCE_DIR}/cmake/make-setup.sh" "$<TARGET_FILE:Korvane>"
          "${PROJECT_SOURCE_DIR}/resources/dist" "${CMAKE_BINARY_DIR}/setup-stage"
          "${KORVANE_SERVER_URL}" "${PROJECT_VERSION}" "${KORVANE_SETUP}"
          "${PROJECT_SOURCE_DIR}/resources/installer" "${PROJECT_SOURCE_DIR}/resources/Korvane.ico"
  DEPENDS Korvane ${KORVANE_DIST_FILES} ${KORVANE_INSTALLER_FILES}
          "${PROJECT_SOURCE_DIR}/cmake/make-setup.sh" "${PROJECT_SOURCE_DIR}/cmake/stage-dist.sh"
  COMMENT "Building the setup program ${KORVANE_SETUP}")
add_custom_target(installer ALL DEPENDS "${KORVANE_SETUP}")
