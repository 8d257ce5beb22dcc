#!/usr/bin/env bash
# Sets up, builds and starts the program. Arguments are passed to the program
# (an optional path of a timetable document).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/src/app/kelvor "$@"
