# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings every target of ours gets; CI turns them into errors.
add_library(trivek_warnings INTERFACE)
target_compile_options(trivek_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
# GCC 12 reports std::string concatenation as overlapping copies at -O2 (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(trivek_warnings INTERFACE -Wno-restrict)
endif()
if(TRIVEK_WARNINGS_AS_ERRORS)
  target_compile_options(trivek_warnings INTERFACE -Werror)
endif()
