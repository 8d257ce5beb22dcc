#!/usr/bin/env bash
# Installs what the build, the program and the tests need (Debian 12), then configures and
# builds into build/. Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  qt6-base-dev libqt6sql6-sqlite libxlsxwriter-dev libzip-dev libsodium-dev
  libcurl4-openssl-dev fonts-wqy-microhei
  cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  python3-pyftpdlib python3-openpyxl poppler-utils xvfb xauth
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
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# KELVOR_SETUP_PACKAGES_ONLY=1: install only (scripts/fuzz.sh builds elsewhere).
if [ "${KELVOR_SETUP_PACKAGES_ONLY:-}" = 1 ]; then exit 0; fi

build_type="${KELVOR_BUILD_TYPE:-RelWithDebInfo}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
fi
cmake --build build --parallel "$(nproc)"
