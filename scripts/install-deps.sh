#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, running and testing SpringCheck needs.
# Idempotent: when every package is already present it does nothing.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake g++ pkg-config
  # toolkit: Widgets, PrintSupport, Test, offscreen and xcb platforms, CUPS print plugin
  qt6-base-dev
  # the faces put in for "MS Sans Serif": Liberation Sans (Arial's measures) and the
  # narrow Nimbus Sans for captions wider than their places
  fonts-liberation2 fonts-urw-base35
  # printing: jobs submitted through libcups, so a refused job is told
  libcups2-dev
  # the batch checker: CSV (RFC 4180) and its command line
  libcsv-dev libcli11-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # a catalogue split by rows across processes, as the README shows: GNU parallel, and the
  # Perl CSV module its --csv needs
  parallel libtext-csv-perl
  # locale-independence tests of the number texts (de_DE.UTF-8)
  locales-all
  # end-to-end tests of the real binary
  xvfb xauth xdotool xclip fonts-dejavu-core python3
  # the screen reader's view of the program: a private D-Bus session (dbus-run-session,
  # dbus-send), the accessibility bus, and pyatspi for the system's python3
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  # printing tests against a real CUPS with a PDF queue
  cups cups-client printer-driver-cups-pdf poppler-utils
  # packaging: the .deb (cpack finds its dependencies with dpkg-shlibdeps, which needs
  # file), the desktop file and metainfo validators, and an SVG renderer for the icon test
  dpkg-dev file desktop-file-utils appstream librsvg2-bin
  # the desktop's view of the entry and its type: xdg-mime, gio, the MIME database
  xdg-utils libglib2.0-bin shared-mime-info
  # the manual pages, written from each program's --help, and the package's checks:
  # lintian, and man to read the pages back
  help2man lintian man-db
  # fuzz targets (libFuzzer) and their sanitizer runtimes
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
)

# One dpkg-query for all (it fails when any package is unknown to it, hence || true):
# a run with nothing to do stays well under a second.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null |
  awk '$NF == "installed" && $(NF-1) == "ok" { sub(/:.*/, "", $1); print $1 }' || true)
missing=()
for p in "${PACKAGES[@]}"; do
  grep -qx -- "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
