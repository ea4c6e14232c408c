# `cmake --install`: the programs into bin/, the course (DEMO3.DAT, the textbook, the manual,
# the help file) into share/trivek/, and a desktop entry that starts the program in that folder,
# where it finds DEMO3.DAT.
include(GNUInstallDirs)
set(TRIVEK_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/trivek)
set(TRIVEK_INSTALL_FULL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/trivek)

install(TARGETS trivek-bank RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TRIVEK_BUILD_UI)
  # The viewer goes beside the program, where the program looks for it first.
  install(TARGETS trivek trivek-viewer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${CMAKE_SOURCE_DIR}/data/trivek.desktop.in ${CMAKE_BINARY_DIR}/trivek.desktop
                 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/trivek.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
install(FILES ${TRIVEK_DEMO_BANK} ${CMAKE_SOURCE_DIR}/data/SYSHELP.LBH
              ${CMAKE_SOURCE_DIR}/data/style.css
        DESTINATION ${TRIVEK_INSTALL_DATA_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/textbook ${CMAKE_SOURCE_DIR}/data/manual
        DESTINATION ${TRIVEK_INSTALL_DATA_DIR})

# The document folder is compiled in: an installation whose programs look elsewhere would lose
# its textbook once the source tree is gone.
if(NOT TRIVEK_DOC_DIR STREQUAL TRIVEK_INSTALL_FULL_DATA_DIR)
  install(CODE "message(WARNING \"The programs look for their documents in ${TRIVEK_DOC_DIR}, \
not in the installed ${TRIVEK_INSTALL_FULL_DATA_DIR}: configure with \
-DTRIVEK_DOC_DIR=${TRIVEK_INSTALL_FULL_DATA_DIR} for an installation.\")")
endif()
