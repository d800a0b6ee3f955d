#!/usr/bin/env bash
# Installs what is missing, builds Orvia with its tests and benchmarks, and
# runs every test twice (the browser checks need Chromium and fail without
# it): in a plain build, then in a build folder of its own with
# AddressSanitizer and UndefinedBehaviorSanitizer, where a memory error, a
# leak or any undefined behaviour fails the test that meets it.
# CXX chooses the compiler: CXX=clang++ builds into build-clang++/ and
# build-clang++-sanitize/. Arguments go to ctest in both passes (-R Formats).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

compiler=$(basename "${CXX:-g++}")
build="$root/build"
[ "$compiler" = g++ ] || build="$root/build-$compiler"

bash "$root/scripts/setup.sh" "$build"
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@")

echo "Second pass: the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
bash "$root/scripts/setup.sh" "$build-sanitize" -DORVIA_SANITIZE=address,undefined
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Not following __tls_get_addr: the leak checker of this toolchain misreads the
# thread-local blocks of libraries loaded at run time (Qt's image plugins)
# under glibc 2.36 and crashes at exit.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0
# Leaks that are not the program's: see the file.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt"
(cd "$build-sanitize" && ctest --output-on-failure -j "$(nproc)" "$@")
