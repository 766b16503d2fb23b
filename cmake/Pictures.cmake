# Program pictures: every resources/pictures/*.png becomes a resource of type
# RCDATA named after its file, upper-cased (the program looks pictures up
# without regard to case). The list is regenerated when a picture is added or
# removed; the object is rebuilt when one changes.
file(GLOB KORVANE_PICTURES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/pictures/*.png")
list(SORT KORVANE_PICTURES)

set(_picture_lines "")
set(_picture_ids "")
foreach(_png IN LISTS KORVANE_PICTURES)
  get_filename_component(_file "${_png}" NAME)
  string(REGEX REPLACE "\\.png$" "" _name "${_file}")
  string(TOUPPER "${_name}" _id)
  if(NOT _id MATCHES "^[A-Z_][A-Z0-9_]*$")
    message(FATAL_ERROR "Picture file name is not a resource name: ${_file}")
  endif()
  if(_id IN_LIST _picture_ids)
    message(FATAL_ERROR "Two pictures share the resource name ${_id}")
  endif()
  list(APPEND _picture_ids "${_id}")
  string(APPEND _picture_lines "${_id} RCDATA \"${_png}\"\n")
endforeach()

set(KORVANE_PICTURES_RC "${CMAKE_BINARY_DIR}/generated/pictures.rc")
file(CONFIGURE OUTPUT "${KORVANE_PICTURES_RC}"
  CONTENT "// Generated from resources/pictures by cmake/Pictures.cmake.\n@_picture_lines@" @ONLY)

# An object library, so that every executable linking it carries the
# resources (a static library would drop them: nothing references them).
add_library(korvane_pictures OBJECT "${KORVANE_PICTURES_RC}")
set_property(SOURCE "${KORVANE_PICTURES_RC}" APPEND PROPERTY OBJECT_DEPENDS ${KORVANE_PICTURES})
