# SPDX-License-Identifier: GPL-3.0-or-later
# Instrumentation, apart from the warnings: every target of ours gets it through trivek_core.
#   TRIVEK_SANITIZE  the address (with leak detection) and undefined-behaviour sanitizers;
#   TRIVEK_FUZZ      those and the coverage libFuzzer steers by (clang only), for the fuzz build.
add_library(trivek_sanitizers INTERFACE)

set(TRIVEK_FUZZ_ACTIVE OFF)
if(TRIVEK_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(TRIVEK_FUZZ_ACTIVE ON)
    target_compile_options(trivek_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
  else()
    message(WARNING "TRIVEK_FUZZ needs clang (libFuzzer); the fuzz targets are not built")
  endif()
endif()

if(TRIVEK_SANITIZE OR TRIVEK_FUZZ_ACTIVE)
  target_compile_options(trivek_sanitizers INTERFACE -fsanitize=address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(trivek_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
