#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Stackchef need.
# Safe to run again: it only installs what is missing.
set -euo pipefail

PACKAGES=(
  build-essential g++ clang cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev librsvg2-dev libcairo2-dev libfontconfig-dev nlohmann-json3-dev libtweeny-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg
  fonts-noto-cjk fonts-dejavu-core fonts-noto-core fonts-comfortaa fonts-manrope
  xvfb xauth xdotool librsvg2-bin imagemagick strace
  dpkg-dev file
)

# The browser build (`scripts/install-deps.sh --web`, run by `make web`, so by `make test` too):
# Debian's emscripten and the packages whose sources it builds (apt-get source, so a deb-src
# entry for the same suites), the font subsetter, and chromium for its tests. `make play` does
# not need any of it.
WEB=0
if [ "${1:-}" = "--web" ]; then
  WEB=1
  PACKAGES+=(emscripten node-acorn binaryen python3-fonttools python3-websocket chromium dpkg-dev)
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

# The source entries mirror the machine's own binary ones (same archive, suites and keys), so
# apt-get source fetches the same versions from where its packages come from.
if [ "$WEB" = 1 ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "install-deps: adding the Debian source entries (deb-src) for apt-get source"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/stackchef-deb-src.sources > /dev/null
  elif grep -qs '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/stackchef-deb-src.list > /dev/null
  else
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    $SUDO tee /etc/apt/sources.list.d/stackchef-deb-src.sources > /dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  fi
  $SUDO apt-get update -qq
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
