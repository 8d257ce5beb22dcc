#!/usr/bin/env bash
# Sets up, builds the program (not the tests or benchmarks) and starts it. It needs a
# graphical session (a display). Arguments are passed to the program (an optional path of a
# timetable document).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh kelvor
exec build/src/app/kelvor "$@"
