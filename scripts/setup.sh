#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (skips apt when all are present).
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  qt6-base-dev libgl-dev libxcb1-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libavformat-dev libavcodec-dev libavutil-dev ffmpeg
  libmagick++-dev imagemagick libimagequant-dev libpng-dev zlib1g-dev liblcms2-dev
  zopfli gifsicle
  libcurl4-openssl-dev libjsoncpp-dev libgoogle-glog-dev libssl-dev uuid-dev libpugixml-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev
  fonts-wqy-microhei xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
