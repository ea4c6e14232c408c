# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in the build tree makes trivek_VERSION_amd64.deb from the installation above.
# CPack rather than a debian/ folder: the package follows the CMake installation that other
# systems use too, and needs nothing beyond CMake and dpkg-dev to build.
set(CPACK_PACKAGE_NAME trivek)
set(CPACK_PACKAGE_VENDOR "Trivek developers")
set(CPACK_PACKAGE_CONTACT "${TRIVEK_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TRIVEK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/trivek/trivek)
# The synopsis, then the extended description: CPack indents its lines and turns an empty line
# into the " ." of a paragraph break.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "training and testing in a first course of bookkeeping")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Trivek (Тривек) is a desktop program in which learners of a first course in
bookkeeping train and are tested on a question bank. The interface is Russian.

In the trainer every answer is judged at once, the right answer is shown and
an explanation can be read; the final control asks the questions in random
order against a time limit, and the blitz quiz draws questions from every
topic. Results tables show right and wrong answers and the score per topic
and per question. Learners work alone or register by name and group; the
teacher looks at any learner's results.

The package holds the program, its course of 19 topics with a textbook of
19 chapters and a user manual, the document viewer trivek-viewer and the
course tool trivek-bank, which builds, checks and converts question banks.")
# Depends: the libraries the programs link (dpkg-shlibdeps; libqt6gui6 among them, which also
# holds the Qt platform plugin of the X display, libqxcb.so, on Debian 12, and libexpat1 and
# libzip4, with which trivek-bank reads XML and word processors' documents), Nettle (libnettle8,
# loaded when a password is first checked, so dpkg-shlibdeps does not see it) and the fonts the
# program substitutes for the dialogs' "MS Sans Serif" and the grids' "Courier New Cyr".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libnettle8, fonts-liberation, fonts-dejavu-core")
# libxlsxwriter is loaded when a table is first saved as XLSX: dpkg-shlibdeps does not see it.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libxlsxwriter4")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
