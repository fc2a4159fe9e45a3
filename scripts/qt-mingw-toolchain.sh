# The Qt toolchain for MinGW-w64, unpacked once into a cache folder named after the archive's hash
# and reused from there. Sourced, not run:
#   source scripts/qt-mingw-toolchain.sh
#   qt_mingw_toolchain    # sets toolchain, the unpacked qt5-mingw folder; returns 1 without archive
# VELTRANE_QT_MINGW_ARCHIVE names the archive (default: ../shared/toolchains/qt5-mingw64.tar.xz
# beside the repository); XDG_CACHE_HOME moves the cache.
qt_mingw_toolchain() {
  local repo archive sum cache unpacking
  repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  archive=${VELTRANE_QT_MINGW_ARCHIVE:-$repo/../shared/toolchains/qt5-mingw64.tar.xz}
  if [ ! -f "$archive" ]; then
    echo "no toolchain archive at $archive (set VELTRANE_QT_MINGW_ARCHIVE)" >&2
    return 1
  fi
  sum=$(sha256sum "$archive" | cut -c1-16)
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/veltrane
  toolchain=$cache/toolchain-$sum/qt5-mingw
  if [ ! -f "$toolchain/mingw-w64.cmake" ]; then
    echo "unpacking $archive into $cache/toolchain-$sum"
    mkdir -p "$cache"
    unpacking=$(mktemp -d "$cache/unpacking.XXXXXX")
    tar -xJf "$archive" -C "$unpacking"
    rm -rf "$cache/toolchain-$sum"
    mv "$unpacking" "$cache/toolchain-$sum"
  fi
}
