#!/usr/bin/env bash
# Installs the Debian packages that a task needs, skipping those already present.
#   install-deps.sh build   compiler, CMake, Qt 5 Widgets and its lrelease, UTF-8 library,
#                           gettext's tools that compile the message catalogues and gather their
#                           template (the preset release)
#   install-deps.sh run     the above, plus the Chinese fonts the windows are drawn with and Qt's
#                           translations, whose Chinese the finder's context menus take
#   install-deps.sh test    the above, plus test frameworks, what the desktop tests drive, the
#                           locale sources the companion's cases make their locales from,
#                           Python, which makes the icon tests' files, and the tools that build
#                           the manual pages and check them, the desktop entry and the metainfo
#                           (the presets tests and asan)
#   install-deps.sh fuzz    the build's packages, plus clang and its libFuzzer runtime (the
#                           preset fuzz)
#   install-deps.sh bench   the build's packages, plus Google Benchmark (the preset bench)
#   install-deps.sh windows the cross build for Windows, its zip and installer, and their tests
#                           under Wine on a virtual X desktop (scripts/test-windows.sh), with
#                           GoogleTest for the build machine, which runs the companion's cases
#                           against the Windows program, the build machine's lrelease, which
#                           makes the finder's translations, and Qt's Chinese translation, which
#                           the zip ships (the presets windows and windows-tests)
#   install-deps.sh ci      all of the above, plus what the continuous integration run adds
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"

build=(cmake ninja-build make g++ qtbase5-dev qttools5-dev-tools libutfcpp-dev gettext)
# As the package's dependencies do: without a font that covers Chinese, every label is a box.
fonts=(fonts-arphic-ukai fonts-arphic-uming)
desktop=(xvfb xauth openbox xdotool xclip wmctrl x11-utils "${fonts[@]}")
run=("${build[@]}" "${fonts[@]}" qttranslations5-l10n)
test=("${run[@]}" libgtest-dev libgmock-dev "${desktop[@]}" locales python3 scdoc man-db
      desktop-file-utils appstream)
fuzz=("${build[@]}" clang libclang-rt-14-dev)
bench=("${build[@]}" libbenchmark-dev)
windows=(cmake ninja-build make g++ libutfcpp-dev gettext libgtest-dev libgmock-dev
         qttools5-dev-tools qttranslations5-l10n g++-mingw-w64-x86-64-posix wine64 wine xz-utils
         unzip strip-nondeterminism nsis liblnk-utils imagemagick "${desktop[@]}" locales python3)
ci=("${test[@]}" "${fuzz[@]}" "${bench[@]}" "${windows[@]}" python3 python3-jieba unicode-data
    dpkg-dev file libxcb1-dev pkg-config lintian clang-format shellcheck debootstrap)
# The table check runs npm. A Node.js from elsewhere may bring its own npm and conflict with
# Debian's npm package, so the commands decide, not the package names.
command -v node >/dev/null || ci+=(nodejs)
command -v npm >/dev/null || ci+=(npm)

case "${1:-}" in
  build) install_missing "${build[@]}" ;;
  run) install_missing "${run[@]}" ;;
  test) install_missing "${test[@]}" ;;
  fuzz) install_missing "${fuzz[@]}" ;;
  bench) install_missing "${bench[@]}" ;;
  windows) install_missing "${windows[@]}" ;;
  ci) install_missing "${ci[@]}" ;;
  *) echo "usage: $0 build|run|test|fuzz|bench|windows|ci" >&2; exit 2 ;;
esac
