# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian expects of a package's programs: checked string and memory functions
# where the compiler optimises (glibc's fortify needs optimisation, and warns without it), and
# relocations read-only and bound at start-up.
add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(LINKER:-z,relro,-z,now)
