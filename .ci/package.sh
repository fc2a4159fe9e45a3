#!/usr/bin/env bash
# Continuous integration for the Debian package: builds it with scripts/build-deb.sh (whose tests
# check the metainfo, the desktop entry and the manual pages), checks its control fields, contents,
# lintian and hardening, installs it, runs the three programs from the installed files, and
# removes it again.
# Runs as root, since it installs a package; the machine is left with the packages it had.
# Needs the packages of "install-deps.sh ci".
set -euo pipefail
source "$(dirname "$0")/../tools/shell/x_session.sh"
cd "$veltrane_root"
tmp=$x_session_dir
installed=no

cleanup() {
  x_session_stop
  if [ "$installed" = yes ]; then
    step "Removing the package after a failure"
    apt-get remove -y -q veltrane || true
  fi
}
trap cleanup EXIT

[ "$(id -u)" -eq 0 ] || fail "run as root: the package is installed and removed again"
if package_installed veltrane; then
  fail "veltrane is installed already; this check installs and removes it, so remove it first"
fi

step "scripts/build-deb.sh build-package (the unit tests run inside the package build)"
rm -rf build-package
deb=$(scripts/build-deb.sh build-package | tail -n 1)
[ -f "$deb" ] || fail "build-deb.sh printed no package path: $deb"
echo "$deb"

step "Control fields of $(basename "$deb")"
dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
version=$(project_version)
[ "$(field Package)" = veltrane ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project: $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# Each entry as an extended regular expression; a version may follow each package name.
v='( \([^)]*\))?'
for needed in "libqt5gui5$v \| libqt5gui5-gles$v" "libqt5core5a$v" "libqt5widgets5$v" "libc6$v" \
  "libstdc\+\+6$v" \
  'fonts-arphic-ukai \| fonts-arphic-uming \| fonts-noto-cjk \| fonts-wqy-microhei \| fonts-wqy-zenhei'; do
  grep -qE ", $needed," <<<", $depends," || fail "Depends lacks $needed: $depends"
done
[ "$(field Recommends)" = "fonts-arphic-ukai, fonts-arphic-uming, qttranslations5-l10n" ] ||
  fail "Recommends: $(field Recommends)"
echo "control fields: ok"

step "Contents"
dpkg-deb -c "$deb"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$tmp/files"
id=io.github.veltrane.veltrane
{
  printf '%s\n' ./usr/bin/veltrane ./usr/bin/veltrane-search ./usr/bin/veltrane-finder \
    "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/applications/$id.finder.desktop" "./usr/share/metainfo/$id.finder.metainfo.xml" \
    ./usr/share/doc/veltrane/changelog.gz ./usr/share/doc/veltrane/copyright \
    ./usr/share/bash-completion/completions/veltrane-search \
    ./usr/share/icons/hicolor/scalable/apps/veltrane.svg \
    ./usr/share/man/man1/veltrane.1.gz ./usr/share/man/man1/veltrane-search.1.gz \
    ./usr/share/man/zh_CN/man1/veltrane-search.1.gz \
    ./usr/share/locale/zh_CN/LC_MESSAGES/veltrane-search.mo \
    ./usr/share/man/man1/veltrane-finder.1.gz \
    ./usr/share/veltrane/tes.ico
  for size in 16 32 48 64 128 256; do
    echo "./usr/share/icons/hicolor/${size}x$size/apps/veltrane.png"
  done
} | sort >"$tmp/expected-files"
diff -u "$tmp/expected-files" "$tmp/files" || fail "unexpected package contents"
echo "contents: ok"

step "lintian --pedantic: no error or warning"
lintian --pedantic --display-info "$deb" | tee "$tmp/lintian"
! grep -q '^[EW]:' "$tmp/lintian" || fail "lintian reports errors or warnings"
echo "lintian: ok"

step "The three programs hardened and stripped of .comment"
dpkg-deb -x "$deb" "$tmp/root"
# The listings go to files first: grep -q would stop reading early, and pipefail would then count
# readelf's broken pipe as a failure.
for program in veltrane veltrane-search veltrane-finder; do
  readelf -dlSW --dyn-syms "$tmp/root/usr/bin/$program" >"$tmp/elf"
  grep -q 'BIND_NOW' "$tmp/elf" || fail "$program is not linked with -z now"
  grep -q 'GNU_RELRO' "$tmp/elf" || fail "$program has no RELRO segment"
  grep -q ' \.comment ' "$tmp/elf" && fail "$program keeps its .comment section"
  grep -q '__stack_chk_fail' "$tmp/elf" || fail "$program has no stack protector"
done
echo "hardening: ok"

step "On a machine without a Chinese font, installing brings one in (apt-get --simulate)"
# This machine's package database less the Chinese fonts that the package may depend on.
fonts='fonts-arphic-ukai|fonts-arphic-uming|fonts-noto-cjk|fonts-wqy-microhei|fonts-wqy-zenhei'
awk -v RS= -v ORS='\n\n' -v fonts="^Package: ($fonts)\n" '$0 !~ fonts' /var/lib/dpkg/status \
  >"$tmp/status-without-fonts"
compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null || apt-get update -q
for recommends in yes no; do
  apt-get install --simulate -q -o Dir::State::status="$tmp/status-without-fonts" \
    -o APT::Install-Recommends=$recommends "$deb" >"$tmp/simulation"
  grep -E "^Inst ($fonts) " "$tmp/simulation" || fail "no Chinese font comes with the package"
done
echo "a Chinese font comes with the package: ok"

step "apt-get install $deb"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=120 "$deb"

step "veltrane-search --version and xx窝x"
[ "$(timeout 30 /usr/bin/veltrane-search --version)" = "veltrane-search $version" ] ||
  fail "veltrane-search --version does not name $version"
status=0
timeout 30 /usr/bin/veltrane-search xx窝x >"$tmp/out" || status=$?
printf '安乐窝\n调三窝四\n条三窝四\n' >"$tmp/expected-out"
cat "$tmp/out"
[ "$status" -eq 0 ] || fail "veltrane-search exited with $status"
# The three idioms, in table order, end what it prints.
tail -n 3 "$tmp/out" | cmp "$tmp/expected-out" - || fail "veltrane-search printed other bytes"
echo "veltrane-search: ok"

step "veltrane-search in Chinese, and its Chinese manual page"
# A write that fails is said in the language of the messages; /dev/full fails every write.
status=0
LC_ALL=C.UTF-8 LANGUAGE=zh_CN timeout 30 /usr/bin/veltrane-search --version >/dev/full \
  2>"$tmp/err" || status=$?
cat "$tmp/err"
[ "$status" -eq 2 ] && grep -q '^veltrane-search: 无法写入标准输出' "$tmp/err" ||
  fail "veltrane-search does not speak Chinese from its installed catalogue (status $status)"
page=$(LC_ALL=C.UTF-8 man -L zh_CN -w veltrane-search)
[ "$page" = /usr/share/man/zh_CN/man1/veltrane-search.1.gz ] || fail "man -L zh_CN finds $page"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -L zh_CN veltrane-search >"$tmp/page" 2>"$tmp/warnings"
grep -q '^名称' "$tmp/page" || fail "man -L zh_CN veltrane-search shows no Chinese page"
[ ! -s "$tmp/warnings" ] || fail "man warns on the Chinese page: $(cat "$tmp/warnings")"
echo "Chinese messages and manual page: ok"

step "Installed desktop entry"
entry=/usr/share/applications/$id.desktop
cat "$entry"
workdir=$(sed -n 's/^Path=//p' "$entry")
program=$(sed -n 's/^Exec=//p' "$entry")
[ "$workdir" = /usr/share/veltrane ] || fail "Path=$workdir"
[ -f "$workdir/tes.ico" ] || fail "no tes.ico in $workdir"
[ "$program" = /usr/bin/veltrane ] || fail "Exec=$program"
echo "desktop entry: ok"

step "Window on a virtual X desktop, started as the desktop entry starts it"
x_session_start || fail "no virtual X desktop"
mkdir -m 700 "$tmp/runtime"
window_start installed "$workdir" 20 env LANG=C.UTF-8 XDG_RUNTIME_DIR="$tmp/runtime" "$program"
echo "window $window is up"
xprop -id "$window" _NET_WM_ICON >"$tmp/icon"
grep -q 'Icon (48 x 48)' "$tmp/icon" ||
  fail "the window has no 48 pixel icon: tes.ico was not read from $workdir"
echo "window icon from $workdir/tes.ico: ok"
window_close installed 10
echo "window closed, exit status 0, no output: ok"

step "The finder on a virtual X desktop, started as its desktop entry starts it"
bash tests/desktop/finder_test.sh / "/usr/share/applications/$id.finder.desktop" ||
  fail "the installed finder does not answer as a user expects"

step "apt-get remove veltrane"
apt-get remove -y -q -o DPkg::Lock::Timeout=120 veltrane
installed=no
! package_installed veltrane || fail "veltrane is still installed"

step "Package check passed"
