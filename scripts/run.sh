#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up on a fresh Debian 12 machine and starts Trivek on the demo course.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --programs
# The programs alone: no tests, benchmarks or fuzz corpora (and no GoogleTest) to start one.
"$root/scripts/build.sh" -DTRIVEK_BUILD_TESTS=OFF
# The program looks for DEMO3.DAT in its working folder: the build folder holds the built one.
cd "${BUILD_DIR:-$root/build}"
exec ./bin/trivek
