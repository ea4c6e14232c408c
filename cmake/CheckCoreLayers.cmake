# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the core's includes run one way: cmake -DCORE_DIR=src/core -P CheckCoreLayers.cmake
#
# Every file of the core lies in a layer folder named N_name; a file includes only its own layer
# and the layers below it (smaller N). Inside a layer, a subsystem folder includes only itself and
# the layer's own files, never a sibling subsystem, and the layer's own files include no
# subsystem of theirs. The core includes nothing of the forms and nothing of Qt, nothing of
# another top-level folder of the project (app/, script/, security/, ui/: the core stands below
# them all), and nothing by a relative path with "..", which would step around these rules.

cmake_minimum_required(VERSION 3.25)

if(NOT CORE_DIR)
  message(FATAL_ERROR "CheckCoreLayers: CORE_DIR is not set")
endif()

# Every file on disk, not the build's list: a file the list forgot is checked all the same.
file(GLOB_RECURSE files RELATIVE "${CORE_DIR}" "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp"
     "${CORE_DIR}/*.h.in")
if(NOT files)
  message(FATAL_ERROR "CheckCoreLayers: no source under ${CORE_DIR}")
endif()

set(faults "")
set(layer_names "")

# The layer number, the layer folder and the subsystem folder ("" at the layer's root) of a path
# below core/.
function(trivek_place path out_number out_layer out_subsystem)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts depth)
  list(GET parts 0 layer)
  set(number "")
  if(depth GREATER 1 AND layer MATCHES "^([1-9][0-9]*)_[a-z0-9_]+$")
    set(number ${CMAKE_MATCH_1})
  endif()
  set(subsystem "")
  if(depth GREATER 2)
    list(GET parts 1 subsystem)
  endif()
  set(${out_number} "${number}" PARENT_SCOPE)
  set(${out_layer} "${layer}" PARENT_SCOPE)
  set(${out_subsystem} "${subsystem}" PARENT_SCOPE)
endfunction()

foreach(file ${files})
  trivek_place("${file}" number layer subsystem)
  if(number STREQUAL "")
    list(APPEND faults "${file}: lies outside the layer folders N_name")
    continue()
  endif()
  list(APPEND layer_names "${layer}")
  file(STRINGS "${CORE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]*/)?\\.\\.[/>\"]")
      list(APPEND faults
           "${file}: ${line} (a relative path: the core's headers are named \"core/...\")")
      continue()
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](ui/|Q)")
      list(APPEND faults "${file}: ${line} (the core has no forms and no Qt)")
      continue()
    endif()
    # The project's headers stand in quotes with their path from src/; a header the build
    # generates (install_settings.h) has no folder.
    if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "core")
      list(APPEND faults
           "${file}: ${line} (another top-level folder of the project, above the core)")
      continue()
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"core/([^\"]+)\"")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    trivek_place("${target}" target_number target_layer target_subsystem)
    if(target_number STREQUAL "")
      list(APPEND faults "${file}: includes core/${target}, outside the layer folders")
    elseif(target_number GREATER number)
      list(APPEND faults "${file}: includes core/${target}, a higher layer")
    elseif(target_number EQUAL number AND NOT target_subsystem STREQUAL ""
           AND NOT target_subsystem STREQUAL subsystem)
      if(subsystem STREQUAL "")
        list(APPEND faults "${file}: includes core/${target}, a subsystem of its own layer")
      else()
        list(APPEND faults "${file}: includes core/${target}, a sibling subsystem")
      endif()
    endif()
  endforeach()
endforeach()

# Two folders with one number would leave their order open.
list(REMOVE_DUPLICATES layer_names)
set(numbers "")
foreach(layer ${layer_names})
  string(REGEX REPLACE "_.*" "" n "${layer}")
  if(n IN_LIST numbers)
    list(APPEND faults "layer number ${n} is given to more than one folder")
  endif()
  list(APPEND numbers ${n})
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The core's layers are broken:\n  ${text}")
endif()
list(SORT layer_names)
list(JOIN layer_names " -> " order)
message(STATUS "Core layers, lowest first: ${order}")
