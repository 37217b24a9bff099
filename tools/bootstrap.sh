#!/bin/sh
# Installs the Debian packages the build and the tests need, only those that
# are missing, and prepares the Wine prefix once so parallel tests do not race
# to create it.
set -eu

packages="cmake ninja-build g++ clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 xvfb xauth x11-utils imagemagick
  binutils-mipsel-linux-gnu gcc-mipsel-linux-gnu libunicorn-dev libtomlplusplus-dev nlohmann-json3-dev
  genisoimage
  valgrind"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

if [ -n "$missing" ]; then
  echo "bootstrap: installing$missing"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends $missing
fi

if [ ! -f "${WINEPREFIX:-$HOME/.wine}/system.reg" ]; then
  echo "bootstrap: creating the Wine prefix"
  WINEDEBUG=-all wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
fi
