#!/usr/bin/env bash
# Sets up, builds and runs every test, headless and in parallel. The tests run with a
# temporary folder of their own: anything they leave behind there fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cd build
scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvor-tests-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
status=0
TMPDIR="$scratch" ctest --output-on-failure --parallel "$(nproc)" --timeout 300 || status=$?
left="$(find "$scratch" -mindepth 1 -maxdepth 1)"
if [ -n "$left" ]; then
  echo "The tests left these behind in the temporary folder:" >&2
  echo "$left" >&2
  status=1
fi
exit "$status"
