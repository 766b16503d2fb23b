# The key reference libraries are signed with. The program holds the public
# key (generated/library_public_key.h); the maker signs with the private key
# (korvane-mklib sign), which never enters the repository.
#
# KORVANE_LIBRARY_PUBLIC_KEY names the maker's public key (PEM). Left empty,
# a key pair is made once in the build tree (library-key/), so a clean clone
# builds and tests without a manual step; the tests and scripts/make-content
# sign with its private key. KORVANE_LIBRARY_PRIVATE_KEY names the private key
# the Windows tests sign their libraries with (defaults to the generated one).
set(KORVANE_LIBRARY_PUBLIC_KEY "" CACHE FILEPATH "PEM P-256 public key compiled into the program (empty: generated)")
set(KORVANE_LIBRARY_PRIVATE_KEY "" CACHE FILEPATH "PEM P-256 private key the Windows tests sign with (empty: generated)")

find_program(KORVANE_OPENSSL openssl REQUIRED)

function(korvane_openssl)
  execute_process(COMMAND "${KORVANE_OPENSSL}" ${ARGN} RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "openssl ${ARGN} failed: ${_err}")
  endif()
endfunction()

# "0x.., 0x.., ..." of `count` bytes from `offset` in a hex text.
function(korvane_hex_bytes hex offset count out)
  math(EXPR _start "${offset} * 2")
  math(EXPR _length "${count} * 2")
  string(SUBSTRING "${hex}" ${_start} ${_length} _part)
  string(REGEX REPLACE "(..)" "0x\\1," _list "${_part}")
  set(${out} "${_list}" PARENT_SCOPE)
endfunction()

set(_keys "${CMAKE_BINARY_DIR}/library-key")
set(_public "${KORVANE_LIBRARY_PUBLIC_KEY}")
set(_private "${KORVANE_LIBRARY_PRIVATE_KEY}")
if(NOT _public)
  if(NOT EXISTS "${_keys}/private.pem")
    file(MAKE_DIRECTORY "${_keys}")
    korvane_openssl(ecparam -name prime256v1 -genkey -noout -out "${_keys}/private.pem")
    korvane_openssl(ec -in "${_keys}/private.pem" -pubout -out "${_keys}/public.pem")
    message(STATUS "Generated a library signing key pair in ${_keys}")
  endif()
  set(_public "${_keys}/public.pem")
  if(NOT _private)
    set(_private "${_keys}/private.pem")
  endif()
endif()
set(KORVANE_LIBRARY_PUBLIC_KEY_FILE "${_public}")
set(KORVANE_LIBRARY_PRIVATE_KEY_FILE "${_private}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_public}")

# A P-256 public key in DER (SubjectPublicKeyInfo) is 91 bytes ending in the
# uncompressed point 04 || X || Y.
korvane_openssl(ec -pubin -in "${_public}" -outform DER -out "${_keys}/public.der")
file(READ "${_keys}/public.der" _der HEX)
string(LENGTH "${_der}" _length)
string(SUBSTRING "${_der}" 52 2 _form)
if(NOT _length EQUAL 182 OR NOT _form STREQUAL "04")
  message(FATAL_ERROR "${_public} is not a P-256 public key")
endif()
korvane_hex_bytes("${_der}" 27 64 KORVANE_LIBRARY_KEY_XY)
configure_file("${PROJECT_SOURCE_DIR}/cmake/library_public_key.h.in"
  "${CMAKE_BINARY_DIR}/generated/library_public_key.h" @ONLY)

# The tests' signing key: the private scalar d, and the point of its public key.
set(KORVANE_TEST_KEY_D "")
set(KORVANE_TEST_KEY_XY "")
if(_private AND EXISTS "${_private}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_private}")
  # RFC 5915 in DER: 30 77 02 01 01 04 20 <d> a0 0a <curve> a1 44 03 42 00 04 <X> <Y>.
  korvane_openssl(ec -in "${_private}" -outform DER -out "${_keys}/test-private.der")
  file(READ "${_keys}/test-private.der" _der HEX)
  file(REMOVE "${_keys}/test-private.der")
  string(LENGTH "${_der}" _length)
  if(NOT _length EQUAL 242)
    message(FATAL_ERROR "${_private} is not a P-256 private key")
  endif()
  korvane_hex_bytes("${_der}" 7 32 KORVANE_TEST_KEY_D)
  korvane_hex_bytes("${_der}" 57 64 KORVANE_TEST_KEY_XY)
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/test_library_key.h.in"
  "${CMAKE_BINARY_DIR}/generated/test/test_library_key.h" @ONLY)
