#!/usr/bin/env bash
# Installs, from Debian's packages, whatever Ostrel needs to build, run and test that this machine
# does not have yet. Safe to run again: it installs only what is missing, so on a machine that is
# set up it runs no apt-get and needs neither the network nor root.
#
# Every name below is the name Debian installs the package under (dpkg-query knows it once it is
# installed), never a virtual name that only apt resolves: a virtual name would never count as
# installed and would send every run to apt-get.
#
#   bash scripts/install-deps.sh --check   lists what is missing and fails, installs nothing
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-translations-l10n libgl-dev
    libxlsxwriter-dev zlib1g-dev libdxflib-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-noto-cjk
    python3 python3-ezdxf python3-openpyxl poppler-utils imagemagick
    xvfb openbox x11-utils xdotool
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if [ "${1:-}" = "--check" ]; then
    echo "Not installed under these names: ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
