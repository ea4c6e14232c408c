# SPDX-License-Identifier: GPL-3.0-or-later
# Turns the installation settings into generated/install_settings.h in the build tree.
# The viewer command lines never stand in the clear in the binary; the teacher password is not
# compiled in at all, only its salted key (cmake/TeacherPassword.cmake makes it at configure time).

math(EXPR _trivek_mask "${TRIVEK_SCRAMBLE_MASK}")
if(_trivek_mask LESS 1 OR _trivek_mask GREATER 255)
  message(FATAL_ERROR "TRIVEK_SCRAMBLE_MASK must be a nonzero byte, not ${TRIVEK_SCRAMBLE_MASK}")
endif()

# Bytes of TEXT as a C initialiser list, each byte transformed by EXPR (with @b@ for the byte
# and @i@ for its 1-based position).
function(trivek_bytes_list text expr out)
  string(HEX "${text}" _hex)
  string(LENGTH "${_hex}" _len)
  set(_list "")
  set(_pos 0)
  set(_i 1)
  while(_pos LESS _len)
    string(SUBSTRING "${_hex}" ${_pos} 2 _byte)
    math(EXPR _b "0x${_byte}")
    string(REPLACE "@b@" "${_b}" _e "${expr}")
    string(REPLACE "@i@" "${_i}" _e "${_e}")
    math(EXPR _v "(${_e}) & 255" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND _list "${_v}, ")
    math(EXPR _pos "${_pos} + 2")
    math(EXPR _i "${_i} + 1")
  endwhile()
  set(${out} "${_list}" PARENT_SCOPE)
endfunction()

string(LENGTH "${TRIVEK_VIEWER_COMMAND}" _cmd_len)
if(NOT _cmd_len EQUAL 19)
  message(FATAL_ERROR "TRIVEK_VIEWER_COMMAND must be exactly 19 characters, not ${_cmd_len}")
endif()
trivek_bytes_list("${TRIVEK_VIEWER_COMMAND}" "@b@ - @i@ + 256" TRIVEK_VIEWER_TABLE_BYTES)

# The document folder as the programs find it from their own folder: ../share/trivek once
# installed. The build tree gets a link at the same place to the source data/, so the built
# programs read the documents being edited.
include(GNUInstallDirs)
file(RELATIVE_PATH TRIVEK_DOC_DIR_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/trivek)
cmake_path(ABSOLUTE_PATH TRIVEK_DOC_DIR_FROM_PROGRAM BASE_DIRECTORY ${PROJECT_BINARY_DIR}/bin
           NORMALIZE OUTPUT_VARIABLE _trivek_build_doc_link)
cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${_trivek_build_doc_link} NORMALIZE _trivek_link_inside)
if(_trivek_link_inside AND NOT EXISTS ${_trivek_build_doc_link})
  cmake_path(GET _trivek_build_doc_link PARENT_PATH _trivek_link_parent)
  file(MAKE_DIRECTORY ${_trivek_link_parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${_trivek_build_doc_link} SYMBOLIC)
endif()

set(TRIVEK_SCRAMBLE_MASK_VALUE ${_trivek_mask})
configure_file(${PROJECT_SOURCE_DIR}/src/core/1_base/install_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/install_settings.h @ONLY)
