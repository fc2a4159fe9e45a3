#!/usr/bin/env bash
# Continuous integration for the Debian package: builds it, checks its control fields and
# contents, installs it, runs both programs from the installed files, and removes it again.
# Runs as root, since it installs a package; the machine is left with the packages it had.
# Needs the packages of "install-deps.sh ci" and x11-utils (xprop).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-package
tmp=$(mktemp -d)
installed=no
pids=()

step() { printf '\n== %s\n' "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ "$installed" = yes ]; then
    step "Removing the package after a failure"
    apt-get remove -y -q veltrane || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

[ "$(id -u)" -eq 0 ] || fail "run as root: the package is installed and removed again"
if dpkg-query -W -f='${Status}' veltrane 2>/dev/null | grep -q 'install ok installed'; then
  fail "veltrane is installed already; this check installs and removes it, so remove it first"
fi

step "Icon files agree with packaging/make_icon.py"
python3 packaging/make_icon.py --check
echo "icon files: ok"

step "Release build in $build/"
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DVELTRANE_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"

step "cpack -G DEB"
(cd "$build" && cpack -G DEB)
debs=("$PWD/$build"/veltrane_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

step "Control fields of $(basename "$deb")"
dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
version=$(sed -n 's/^project(veltrane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(field Package)" = veltrane ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project: $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for needed in 'libqt5gui5 | libqt5gui5-gles' libqt5core5a libqt5widgets5 libc6 libstdc++6; do
  case ", $depends," in
    *", $needed"[,\ ]*) ;;
    *) fail "Depends lacks $needed: $depends" ;;
  esac
done
echo "control fields: ok"

step "Contents"
dpkg-deb -c "$deb"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$tmp/files"
sort >"$tmp/expected-files" <<'EOF'
./usr/bin/veltrane
./usr/bin/veltrane-search
./usr/share/applications/veltrane.desktop
./usr/share/icons/hicolor/16x16/apps/veltrane.png
./usr/share/icons/hicolor/32x32/apps/veltrane.png
./usr/share/icons/hicolor/48x48/apps/veltrane.png
./usr/share/veltrane/tes.ico
EOF
diff -u "$tmp/expected-files" "$tmp/files" || fail "unexpected package contents"
echo "contents: ok"

step "apt-get install $(basename "$deb")"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=120 "$deb"

step "veltrane-search xx窝x"
status=0
timeout 30 /usr/bin/veltrane-search xx窝x >"$tmp/out" || status=$?
printf '安乐窝\n调三窝四\n条三窝四\n' >"$tmp/expected-out"
cat "$tmp/out"
[ "$status" -eq 0 ] || fail "veltrane-search exited with $status"
cmp "$tmp/expected-out" "$tmp/out" || fail "veltrane-search printed other bytes"
echo "veltrane-search: ok"

step "Desktop entry"
entry=/usr/share/applications/veltrane.desktop
desktop-file-validate "$entry"
cat "$entry"
workdir=$(sed -n 's/^Path=//p' "$entry")
program=$(sed -n 's/^Exec=//p' "$entry")
[ "$workdir" = /usr/share/veltrane ] || fail "Path=$workdir"
[ -f "$workdir/tes.ico" ] || fail "no tes.ico in $workdir"
[ "$program" = /usr/bin/veltrane ] || fail "Exec=$program"
echo "desktop entry: ok"

step "Window under Xvfb, started as the desktop entry starts it"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(cat "$tmp/display")"
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
sleep 1
(cd "$workdir" && exec "$program") &
window_pid=$!
pids+=("$window_pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Veltrane$' | head -n 1) ||
  fail "no window named Veltrane within 20 s"
echo "window $window is up"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (48 x 48)' ||
  fail "the window has no 48 pixel icon: tes.ico was not read from $workdir"
echo "window icon from $workdir/tes.ico: ok"
timeout 10 xdotool windowactivate --sync "$window"
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$window_pid" 2>/dev/null && fail "the window did not close within 10 s"
status=0
wait "$window_pid" || status=$?
[ "$status" -eq 0 ] || fail "veltrane exited with $status"
echo "window closed, exit status 0: ok"

step "apt-get remove veltrane"
apt-get remove -y -q -o DPkg::Lock::Timeout=120 veltrane
installed=no
! dpkg-query -W -f='${Status}' veltrane 2>/dev/null | grep -q 'install ok installed' ||
  fail "veltrane is still installed"

step "Package check passed"
