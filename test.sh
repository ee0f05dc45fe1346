#!/usr/bin/env bash
# Installs what the build needs, then builds and runs every test twice: a normal build and one
# with AddressSanitizer and UndefinedBehaviorSanitizer (each runs a short judged monkey too,
# MonkeySoakShort). Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=$(nproc 2>/dev/null || echo 2)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

status=0
run_suite() {  # name build_dir cmake-args...
  local name=$1 dir=$2; shift 2
  echo "== $name build"
  scripts/setup.sh "$dir" -DQH_WERROR=$werror "$@" || return 1
  cmake --build "$dir" -j "$jobs" || return 1
  echo "== $name tests"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600
}

# Line tables only (-g1): every backtrace and sanitizer report still names file and line, and a
# full build takes about a fifth less than with full debug information.
run_suite normal build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" || status=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitizers build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DQH_SANITIZE=ON -DQH_BENCH=OFF || status=1
exit $status
