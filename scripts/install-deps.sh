#!/usr/bin/env bash
# Installs the Debian packages Quoven builds and tests with, when any is missing.
set -euo pipefail

# Qt's own texts in Portuguese come from qt6-translations-l10n; a machine without a display
# runs the client on the VNC server of tigervnc-standalone-server (vncpasswd from
# tigervnc-tools). The test of a screen reader on the accessibility bus runs the client on an
# X server of its own (xvfb) with a session bus (dbus-daemon) and at-spi's bus (at-spi2-core).
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev libgtest-dev
          libsodium-dev poppler-utils sqlite3 ccache qt6-translations-l10n
          tigervnc-standalone-server tigervnc-tools zlib1g-dev libisal-dev fonts-dejavu-core
          xvfb dbus-daemon at-spi2-core)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}; run as root (or install them) first." >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
