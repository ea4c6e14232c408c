# SPDX-License-Identifier: GPL-3.0-or-later
# The initial teacher password, taken at configure time and hashed at once: the build folder
# keeps only its salt and key (the cache entry TRIVEK_TEACHER_PASSWORD_KEY and the header
# generated/teacher_password.h), never the text. Where it comes from, the first one given:
#   -DTRIVEK_TEACHER_PASSWORD=TEXT       the entry is taken out of the cache at once;
#   -DTRIVEK_TEACHER_PASSWORD_FILE=PATH  the file's first line; the path is not kept either;
#   the environment variable TRIVEK_TEACHER_PASSWORD.
# Given none, a reconfigure keeps the password the build already has, and a first configure
# takes "pruk". The password is hashed as the program hashes what the teacher types: its
# Windows-1251 bytes, as many as the program keeps (src/security/trivek_password_hash.cpp).

set(_pw_default pruk)
set(_pw_tool ${PROJECT_BINARY_DIR}/generated/trivek_password_hash)
set(_pw_sources ${PROJECT_SOURCE_DIR}/src/security/trivek_password_hash.cpp
                ${PROJECT_SOURCE_DIR}/src/security/nettle_password_digest.cpp
                ${PROJECT_SOURCE_DIR}/src/core/1_base/cp1251.cpp
                ${PROJECT_SOURCE_DIR}/src/core/1_base/utf8.cpp)
# The tool is made before the build starts (its own rules come from the same sources), and
# again only when a source, the password rules or the mask change.
set(_pw_inputs ${_pw_sources} ${PROJECT_SOURCE_DIR}/src/core/1_base/password.h
               ${PROJECT_BINARY_DIR}/generated/install_settings.h)
set(_pw_make_tool FALSE)
foreach(_pw_input IN LISTS _pw_inputs)
  if(EXISTS ${_pw_tool} AND ${_pw_input} IS_NEWER_THAN ${_pw_tool})
    set(_pw_make_tool TRUE)
  endif()
endforeach()
if(NOT EXISTS ${_pw_tool} OR _pw_make_tool)
  try_compile(_pw_tool_made ${PROJECT_BINARY_DIR}/CMakeFiles/trivek_password_hash
              SOURCES ${_pw_sources}
              CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/src;${PROJECT_BINARY_DIR}/generated;${NETTLE_INCLUDE_DIRS}"
              LINK_LIBRARIES ${CMAKE_DL_LIBS}
              CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON
              OUTPUT_VARIABLE _pw_tool_log
              COPY_FILE ${_pw_tool})
  if(NOT _pw_tool_made)
    message(FATAL_ERROR "cannot build the teacher password's hashing tool:\n${_pw_tool_log}")
  endif()
endif()

# Where the password comes from this time, if from anywhere.
set(_pw_given FALSE)
set(_pw_env_set_here FALSE)
if(DEFINED CACHE{TRIVEK_TEACHER_PASSWORD} OR DEFINED TRIVEK_TEACHER_PASSWORD)
  set(_pw_text "${TRIVEK_TEACHER_PASSWORD}")
  unset(TRIVEK_TEACHER_PASSWORD CACHE)
  unset(TRIVEK_TEACHER_PASSWORD)
  set(_pw_given TRUE)
elseif(DEFINED CACHE{TRIVEK_TEACHER_PASSWORD_FILE} OR DEFINED TRIVEK_TEACHER_PASSWORD_FILE)
  set(_pw_file "${TRIVEK_TEACHER_PASSWORD_FILE}")
  unset(TRIVEK_TEACHER_PASSWORD_FILE CACHE)
  unset(TRIVEK_TEACHER_PASSWORD_FILE)
  if(NOT EXISTS "${_pw_file}" OR IS_DIRECTORY "${_pw_file}")
    message(FATAL_ERROR "TRIVEK_TEACHER_PASSWORD_FILE: no such file: ${_pw_file}")
  endif()
  file(READ "${_pw_file}" _pw_text)
  string(FIND "${_pw_text}" "\n" _pw_end)
  if(_pw_end GREATER_EQUAL 0)
    string(SUBSTRING "${_pw_text}" 0 ${_pw_end} _pw_text)
  endif()
  string(REGEX REPLACE "\r$" "" _pw_text "${_pw_text}")
  set(_pw_given TRUE)
elseif(DEFINED ENV{TRIVEK_TEACHER_PASSWORD})
  set(_pw_given TRUE)
elseif(NOT DEFINED CACHE{TRIVEK_TEACHER_PASSWORD_KEY}
       OR NOT "$CACHE{TRIVEK_TEACHER_PASSWORD_MASK}" STREQUAL "${_trivek_mask}")
  if(DEFINED CACHE{TRIVEK_TEACHER_PASSWORD_KEY} AND NOT TRIVEK_TEACHER_PASSWORD_IS_DEFAULT)
    # The mask decides where a password ends, and the build no longer has the text.
    message(FATAL_ERROR "TRIVEK_SCRAMBLE_MASK changed: give the teacher password again "
                        "(TRIVEK_TEACHER_PASSWORD_FILE or the environment variable "
                        "TRIVEK_TEACHER_PASSWORD)")
  endif()
  set(_pw_text "${_pw_default}")
  set(_pw_given TRUE)
endif()

if(_pw_given AND DEFINED _pw_text AND _pw_text STREQUAL "")
  message(FATAL_ERROR "TRIVEK_TEACHER_PASSWORD: the teacher password must not be empty")
endif()
if(_pw_given)
  if(NOT DEFINED ENV{TRIVEK_TEACHER_PASSWORD} OR DEFINED _pw_text)
    set(_pw_env_set_here TRUE)
    set(_pw_env_before "$ENV{TRIVEK_TEACHER_PASSWORD}")
    set(_pw_env_was_set FALSE)
    if(DEFINED ENV{TRIVEK_TEACHER_PASSWORD})
      set(_pw_env_was_set TRUE)
    endif()
    set(ENV{TRIVEK_TEACHER_PASSWORD} "${_pw_text}")
  endif()
  # The same password given again keeps its salt and key, so nothing is rebuilt.
  set(_pw_kept FALSE)
  if(DEFINED CACHE{TRIVEK_TEACHER_PASSWORD_KEY}
     AND "$CACHE{TRIVEK_TEACHER_PASSWORD_MASK}" STREQUAL "${_trivek_mask}")
    string(REPLACE " " ";" _pw_cached "$CACHE{TRIVEK_TEACHER_PASSWORD_KEY}")
    list(GET _pw_cached 1 _pw_cached_salt)
    execute_process(COMMAND ${_pw_tool} ${_pw_cached_salt} RESULT_VARIABLE _pw_result
                    OUTPUT_VARIABLE _pw_out ERROR_VARIABLE _pw_err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(_pw_result EQUAL 0 AND _pw_out STREQUAL "$CACHE{TRIVEK_TEACHER_PASSWORD_KEY}")
      set(_pw_kept TRUE)
    endif()
  endif()
  if(NOT _pw_kept)
    execute_process(COMMAND ${_pw_tool} RESULT_VARIABLE _pw_result
                    OUTPUT_VARIABLE _pw_out ERROR_VARIABLE _pw_err OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(_pw_env_set_here)
    if(_pw_env_was_set)
      set(ENV{TRIVEK_TEACHER_PASSWORD} "${_pw_env_before}")
    else()
      unset(ENV{TRIVEK_TEACHER_PASSWORD})
    endif()
    unset(_pw_env_before)
  endif()
  set(_pw_is_default FALSE)
  if(DEFINED _pw_text AND _pw_text STREQUAL _pw_default)
    set(_pw_is_default TRUE)
  elseif(NOT DEFINED _pw_text AND "$ENV{TRIVEK_TEACHER_PASSWORD}" STREQUAL _pw_default)
    set(_pw_is_default TRUE)
  endif()
  unset(_pw_text)
  if(NOT _pw_result EQUAL 0)
    string(STRIP "${_pw_err}" _pw_err)
    message(FATAL_ERROR "TRIVEK_TEACHER_PASSWORD: ${_pw_err}")
  endif()
  if(NOT _pw_err STREQUAL "" AND NOT _pw_kept)
    string(STRIP "${_pw_err}" _pw_err)
    message(WARNING "TRIVEK_TEACHER_PASSWORD: ${_pw_err}")
  endif()
  set(TRIVEK_TEACHER_PASSWORD_KEY "${_pw_out}" CACHE INTERNAL
      "Iterations, salt and PBKDF2-HMAC-SHA256 key of the initial teacher password")
  set(TRIVEK_TEACHER_PASSWORD_MASK "${_trivek_mask}" CACHE INTERNAL
      "The scramble mask the teacher password was kept under")
  set(TRIVEK_TEACHER_PASSWORD_IS_DEFAULT ${_pw_is_default} CACHE INTERNAL
      "Whether the initial teacher password is the documented default")
endif()

# The header the program compiles in; written only when the key changes.
string(REPLACE " " ";" _pw_parts "${TRIVEK_TEACHER_PASSWORD_KEY}")
list(GET _pw_parts 0 TRIVEK_TEACHER_PASSWORD_ITERATIONS)
list(GET _pw_parts 1 _pw_salt_hex)
list(GET _pw_parts 2 _pw_key_hex)
string(REGEX REPLACE "(..)" "0x\\1, " TRIVEK_TEACHER_PASSWORD_SALT_BYTES "${_pw_salt_hex}")
string(REGEX REPLACE "(..)" "0x\\1, " TRIVEK_TEACHER_PASSWORD_KEY_BYTES "${_pw_key_hex}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/teacher_password.h CONTENT
"// Generated at configure time from the teacher password; do not edit.
#pragma once

#include <cstdint>

namespace trivek::install {

// The initial teacher password as a salted PBKDF2-HMAC-SHA256 key.
inline constexpr std::uint32_t TeacherPasswordIterations = @TRIVEK_TEACHER_PASSWORD_ITERATIONS@;
inline constexpr unsigned char TeacherPasswordSalt[] = {@TRIVEK_TEACHER_PASSWORD_SALT_BYTES@};
inline constexpr unsigned char TeacherPasswordKey[] = {@TRIVEK_TEACHER_PASSWORD_KEY_BYTES@};

}  // namespace trivek::install
" @ONLY)
# Build folders of before kept the password as text for a build step.
file(REMOVE ${PROJECT_BINARY_DIR}/generated/teacher_password.txt)
