#!/usr/bin/env bash
# Installs what the build, the program and the tests need (Debian 12), then configures and
# builds into build/. Safe to run again: it installs only what is missing. Arguments name
# the build targets to build (all of them when none is named).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  qt6-base-dev libxlsxwriter-dev libzip-dev libsodium-dev libsqlcipher-dev sqlcipher
  libcurl4-openssl-dev fonts-wqy-microhei qt6-translations-l10n
  cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  python3-pyftpdlib python3-openpyxl poppler-utils xvfb xauth binutils
)
# KELVOR_EXTRA_PACKAGES: more packages a caller needs (scripts/fuzz.sh: clang).
read -r -a extra <<< "${KELVOR_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  # Another apt-get or the system's updater may hold the package locks: wait for them.
  lock_wait=(-o DPkg::Lock::Timeout=600)
  "${sudo_cmd[@]}" apt-get "${lock_wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "${lock_wait[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

# KELVOR_SETUP_PACKAGES_ONLY=1: install only (scripts/fuzz.sh builds elsewhere).
if [ "${KELVOR_SETUP_PACKAGES_ONLY:-}" = 1 ]; then exit 0; fi

build_type="${KELVOR_BUILD_TYPE:-RelWithDebInfo}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
