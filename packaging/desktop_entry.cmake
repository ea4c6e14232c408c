# SPDX-License-Identifier: GPL-3.0-or-later
# At install time: writes the desktop entry for the prefix being installed to and installs it.
# Set by the caller: TRIVEK_APP_ID, PROJECT_VERSION_MAJOR and _MINOR, _entry_in, _entry_out, _bindir, _datadir (as GNUInstallDirs
# gives them, relative to the prefix or absolute).
foreach(dir bindir datadir)
  if(IS_ABSOLUTE "${_${dir}}")
    set(_full_${dir} "${_${dir}}")
  else()
    set(_full_${dir} "${CMAKE_INSTALL_PREFIX}/${_${dir}}")
  endif()
endforeach()
set(CMAKE_INSTALL_FULL_BINDIR "${_full_bindir}")
set(TRIVEK_INSTALL_FULL_DATA_DIR "${_full_datadir}/trivek")
configure_file("${_entry_in}" "${_entry_out}" @ONLY)
file(INSTALL "${_entry_out}" DESTINATION "${_full_datadir}/applications")
