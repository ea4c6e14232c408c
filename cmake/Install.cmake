# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install`: the programs into bin/, the course (DEMO3.DAT, the textbook, the manual,
# the help file) into share/trivek/, where the programs find it from their own folder; the
# desktop entry, the icon, the AppStream metainfo, the manual pages, the copyright file and the
# changelog where a desktop and a distribution look for them. The package is made from the same.
include(GNUInstallDirs)
set(TRIVEK_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/trivek)
# The Debian layout: the package's name, not the project's, under share/doc.
set(TRIVEK_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/trivek)
set(TRIVEK_MAINTAINER "Trivek developers <trivek@users.noreply.github.com>")

install(TARGETS trivek-bank trivek-results RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TRIVEK_DEMO_BANK} ${PROJECT_SOURCE_DIR}/data/SYSHELP.LBH
              ${PROJECT_SOURCE_DIR}/data/style.css
        DESTINATION ${TRIVEK_INSTALL_DATA_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/textbook ${PROJECT_SOURCE_DIR}/data/manual
        DESTINATION ${TRIVEK_INSTALL_DATA_DIR})

# The changelog in Debian's form and the metainfo's releases, both from CHANGELOG.md; the
# manual pages with the version; everything a package keeps compressed, compressed without
# timestamps so that two builds give the same bytes.
set(_pkg ${PROJECT_BINARY_DIR}/packaging)
set(_metainfo ${_pkg}/${TRIVEK_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${_pkg}/changelog.gz ${_metainfo}
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DPACKAGE=trivek
          "-DMAINTAINER=${TRIVEK_MAINTAINER}" -DTRIVEK_APP_ID=${TRIVEK_APP_ID}
          -DDEBIAN_OUT=${_pkg}/changelog
          -DMETAINFO_IN=${PROJECT_SOURCE_DIR}/data/${TRIVEK_APP_ID}.metainfo.xml.in
          -DMETAINFO_OUT=${_metainfo} -P ${PROJECT_SOURCE_DIR}/packaging/changelog.cmake
  COMMAND gzip -9nf ${_pkg}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/changelog.cmake
          ${PROJECT_SOURCE_DIR}/data/${TRIVEK_APP_ID}.metainfo.xml.in
  COMMENT "Making the Debian changelog and the metainfo from CHANGELOG.md"
  VERBATIM)
set(TRIVEK_MAN_PAGES trivek-bank trivek-results)
if(TRIVEK_BUILD_UI)
  list(APPEND TRIVEK_MAN_PAGES trivek trivek-viewer)
endif()
# The English pages, and the Russian ones beside them in man/ru (Debian's place for them).
set(_man_gz "")
set(_man_ru_gz "")
foreach(page ${TRIVEK_MAN_PAGES})
  foreach(language "" ru)
    set(_in ${PROJECT_SOURCE_DIR}/man/${page}.1)
    set(_out ${_pkg}/man/${page}.1)
    if(language)
      set(_in ${PROJECT_SOURCE_DIR}/man/${language}/${page}.1)
      set(_out ${_pkg}/man/${language}/${page}.1)
    endif()
    configure_file(${_in} ${_out} @ONLY)
    add_custom_command(
      OUTPUT ${_out}.gz
      COMMAND gzip -9nkf ${_out}
      DEPENDS ${_out}
      VERBATIM)
    if(language)
      list(APPEND _man_ru_gz ${_out}.gz)
    else()
      list(APPEND _man_gz ${_out}.gz)
    endif()
  endforeach()
endforeach()
add_custom_target(trivek_packaging_files ALL
                  DEPENDS ${_pkg}/changelog.gz ${_metainfo} ${_man_gz} ${_man_ru_gz})

install(FILES ${_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_man_ru_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
# README.Debian names the initial teacher password only when it is the documented default.
if(TRIVEK_TEACHER_PASSWORD_IS_DEFAULT)
  set(TRIVEK_README_PASSWORD "In this package its initial\n  value is\n\n      pruk\n")
else()
  set(TRIVEK_README_PASSWORD "In this package its initial\n  value is the one chosen when the package was built.\n")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/README.Debian.in ${_pkg}/README.Debian @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_pkg}/changelog.gz
              ${_pkg}/README.Debian
        DESTINATION ${TRIVEK_INSTALL_DOC_DIR})

if(TRIVEK_BUILD_UI)
  # The viewer goes beside the program, where the program looks for it first.
  install(TARGETS trivek trivek-viewer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The print module where the program looks for it, ../TRIVEK_PRINT_MODULE_DIR from its own
  # folder: a private module, not a library for others (no soname, not in the linker's path).
  if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin")
    message(FATAL_ERROR "CMAKE_INSTALL_BINDIR is ${CMAKE_INSTALL_BINDIR}: the program finds its "
                        "print module from bin/ only")
  endif()
  install(TARGETS trivek-print LIBRARY DESTINATION ${TRIVEK_PRINT_MODULE_DIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  install(FILES ${TRIVEK_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(DIRECTORY ${TRIVEK_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The desktop entry names the program and the course folder by the prefix installed to, which
  # is known only then (a package installs to /usr whatever the build was configured with).
  install(CODE "
    set(TRIVEK_APP_ID ${TRIVEK_APP_ID})
    set(PROJECT_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
    set(PROJECT_VERSION_MINOR ${PROJECT_VERSION_MINOR})
    set(_entry_in \"${PROJECT_SOURCE_DIR}/data/${TRIVEK_APP_ID}.desktop.in\")
    set(_entry_out \"${PROJECT_BINARY_DIR}/desktop/${TRIVEK_APP_ID}.desktop\")
    set(_bindir \"${CMAKE_INSTALL_BINDIR}\")
    set(_datadir \"${CMAKE_INSTALL_DATADIR}\")
    include(\"${PROJECT_SOURCE_DIR}/packaging/desktop_entry.cmake\")
  ")
endif()

# A document folder set at build time holds for every installation of this build.
if(NOT TRIVEK_DOC_DIR STREQUAL "")
  install(CODE "message(STATUS \"The programs look for their documents in ${TRIVEK_DOC_DIR} \
(TRIVEK_DOC_DIR), not in the installed share/trivek.\")")
endif()

include(${PROJECT_SOURCE_DIR}/packaging/Package.cmake)
