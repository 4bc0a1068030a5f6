# Shared by the scripts: the Debian packages the suite needs, and one configured build.
# shellcheck shell=bash

TALVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Build tools, Qt, libjpeg, benchmarks, the fonts the texts need (and Qt's own texts in Chinese), and
# what the tests start.
TALVANE_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libjpeg62-turbo-dev libgif-dev libbenchmark-dev zlib1g-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core fonts-wqy-microhei fontconfig qt6-translations-l10n
  lrzsz xvfb xauth python3 xdotool
  desktop-file-utils
  lintian file
  libical-dev khard khal vdirsyncer python3-radicale
)

# What the built programs need to run, for the installation disc's runtime installer.
TALVANE_RUNTIME_PACKAGES=(
  libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libjpeg62-turbo libgif7 libical3
  fonts-dejavu-core fonts-wqy-microhei fontconfig qt6-translations-l10n
)

talvane_install_packages() {
  local missing=()
  local p
  for p in "${TALVANE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
      sudo=(sudo)
    else
      echo "These Debian packages are missing and I am not root: ${missing[*]}" >&2
      return 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# talvane_build DIR [cmake options...]: configure (once) and build everything in DIR.
talvane_build() {
  local dir=$1
  shift
  cmake -S "$TALVANE_ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel "${TALVANE_JOBS:-$(nproc)}"
}

# A private home, config, data and runtime folder, so tests never touch the user's own.
talvane_private_env() {
  TALVANE_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/talvane-test.XXXXXX")
  mkdir -p "$TALVANE_SCRATCH"/{home,config,data,runtime,cache,tmp}
  chmod 700 "$TALVANE_SCRATCH/runtime"
  export HOME="$TALVANE_SCRATCH/home"
  export XDG_CONFIG_HOME="$TALVANE_SCRATCH/config"
  export XDG_DATA_HOME="$TALVANE_SCRATCH/data"
  export XDG_CACHE_HOME="$TALVANE_SCRATCH/cache"
  export XDG_RUNTIME_DIR="$TALVANE_SCRATCH/runtime"
  # Temporary files too, so that what a killed test leaves behind goes with the rest.
  export TMPDIR="$TALVANE_SCRATCH/tmp"
  export QT_QPA_PLATFORM=offscreen
  # The tests expect the English texts unless they choose a language themselves.
  export LANG=C.UTF-8
  unset LC_ALL LC_MESSAGES LANGUAGE
  trap 'rm -rf "$TALVANE_SCRATCH"' EXIT
}
