#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ clang pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev libpng-dev libmpg123-dev libvorbis-dev libsdl2-dev
  libsmf-dev libmp3lame-dev libfccp-dev fretsonfire-songs-muldjord fretsonfire-songs-sectoid
  libfreetype-dev fonts-dejavu-core fonts-wqy-microhei
  xvfb x11-apps
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # apt's and dpkg's lines only when they fail (sudo asks for its password on the terminal).
  if ! out=$({ $SUDO apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"; } 2>&1); then
    printf '%s\n' "$out" >&2
    echo "deps: could not install ${missing[*]}" >&2
    exit 1
  fi
fi
