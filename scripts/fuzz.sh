#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer and the address and
# undefined-behaviour sanitizers into build-fuzz/, and runs one of them.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is document, settings, workbook, loader or attendance. The run starts from the seed corpus in
# fuzz/corpus/TARGET; inputs it finds go to build-fuzz/corpus/TARGET, findings to
# build-fuzz/findings/. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  echo "targets: document settings workbook loader attendance" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2
case "$target" in
  document|settings|workbook|loader|attendance) ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac

# The program's own dependencies, and clang with its libFuzzer and sanitizer runtimes.
KELVOR_SETUP_PACKAGES_ONLY=1 KELVOR_EXTRA_PACKAGES="clang libclang-rt-14-dev" scripts/setup.sh

if [ ! -f build-fuzz/build.ninja ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DKELVOR_BUILD_FUZZ=ON -DKELVOR_BUILD_TESTS=OFF -DKELVOR_BUILD_BENCH=OFF
fi
cmake --build build-fuzz --target "fuzz_$target" --parallel "${KELVOR_FUZZ_JOBS:-4}"

corpus="build-fuzz/corpus/$target"
findings="build-fuzz/findings/$target"
mkdir -p "$corpus" "$findings"
export QT_QPA_PLATFORM=offscreen
# Every run writes files (atomic replacements that sync): a memory-backed folder keeps it fast.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# ASan and UBSan stop at the first error; libFuzzer writes the input beside the findings.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -artifact_prefix="$findings/" \
  -rss_limit_mb=4096 "$@" "$corpus" "fuzz/corpus/$target"
