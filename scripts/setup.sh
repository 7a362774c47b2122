#!/usr/bin/env bash
# Installs every Debian package the project needs and the locales its tests use.
# Skips what is present; uses sudo only when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libicu-dev zlib1g-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core fonts-wqy-microhei
  locales time
  clang libclang-rt-14-dev
  libxcb1-dev libxcb-xfixes0-dev xvfb xdotool x11-utils openbox xcompmgr
  qt6-translations-l10n
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales the tests and the benchmark run under.
wanted_locales=(en_US.UTF-8 zh_CN.UTF-8 zh_CN.GBK en_US.ISO-8859-1)
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/-//g')
need_gen=0
for l in "${wanted_locales[@]}"; do
  norm=$(echo "$l" | tr 'A-Z' 'a-z' | sed 's/-//g')
  if ! grep -qx "$norm" <<<"$have"; then
    need_gen=1
    charset=${l#*.}
    [ "$charset" = "$l" ] && charset=UTF-8
    line="$l $charset"
    [ "$l" = "en_US.ISO-8859-1" ] && line="en_US ISO-8859-1"
    grep -qxF "$line" /etc/locale.gen 2>/dev/null || echo "$line" | as_root tee -a /etc/locale.gen >/dev/null
  fi
done
if [ "$need_gen" -eq 1 ]; then
  echo "setup: generating locales"
  as_root locale-gen >/dev/null
fi
