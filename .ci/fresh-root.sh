#!/usr/bin/env bash
# Continuous integration from nothing: a bare Debian 12 root (debootstrap's minbase with git and
# ca-certificates, from the Debian mirror that this machine's apt is configured with), a fresh
# clone of this checkout's last commit inside it with the shared folder beside it, and there the
# README's commands as a new user runs them: scripts/test.sh, then scripts/build-deb.sh. A
# package that the scripts forget to install fails here, whatever this machine has installed,
# and so does a check that is skipped for want of one.
# Runs as root (debootstrap, chroot and the mounts need it); the root is removed afterwards.
# Downloaded packages are kept in ${XDG_CACHE_HOME:-~/.cache}/veltrane/fresh-root/, so that a
# second run on the same machine fetches nothing again; they are only files, never installed.
#   fresh-root.sh
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
cd "$veltrane_root"

[ "$(id -u)" -eq 0 ] || fail "run as root: debootstrap and chroot need it"
install_missing debootstrap

# The first Debian mirror of apt's sources, in either format (deb822 .sources or a sources.list).
mirror=$(
  { cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } |
    awk '/^URIs:/ { uri = $2 } /^Suites:/ && / bookworm( |$)/ && uri != "" { print uri; exit }'
)
[ -n "$mirror" ] || mirror=$(
  { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
    awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }'
)
[ -n "$mirror" ] || fail "apt names no Debian 12 (bookworm) mirror to make the root from"

cache=${XDG_CACHE_HOME:-$HOME/.cache}/veltrane/fresh-root
mkdir -p "$cache/debootstrap" "$cache/apt"
work=$(mktemp -d)
root=$work/root
cleanup() {
  # Unmount first: the root's /dev is this machine's.
  if [ -d "$root" ]; then
    findmnt -rn -o TARGET | grep -F "$root/" | sort -r | xargs -r umount -l
  fi
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

step "A bare Debian 12 root from $mirror"
debootstrap --variant=minbase --include=git,ca-certificates --cache-dir="$cache/debootstrap" \
  bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }

# The root reaches the mirror as this machine does: its apt sources and settings (not the ones
# that drop apt's cache), its name servers.
cp -a /etc/apt/sources.list.d/. "$root/etc/apt/sources.list.d/"
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$root/etc/apt/"
find /etc/apt/apt.conf.d -maxdepth 1 -type f ! -name 'docker-*' -exec cp {} "$root/etc/apt/apt.conf.d/" \;
cp /etc/resolv.conf "$root/etc/resolv.conf"
for fs in proc sys dev; do mount --rbind "/$fs" "$root/$fs" && mount --make-rslave "$root/$fs"; done
mount --bind "$cache/apt" "$root/var/cache/apt/archives"

step "A fresh clone of $(git rev-parse --short HEAD), with the shared folder beside it"
git clone -q --no-local "$veltrane_root" "$root/src/veltrane"
git -C "$root/src/veltrane" checkout -q "$(git rev-parse HEAD)"
[ -d "$veltrane_root/../shared" ] && cp -a "$veltrane_root/../shared" "$root/src/shared"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /src/veltrane && $1"
}
step "scripts/test.sh on the bare root"
in_root scripts/test.sh 2>&1 | tee "$work/test.log"
# A check whose tool is missing is skipped, not failed: here that is a package the scripts forgot.
if grep -q "tests did not run" "$work/test.log"; then
  fail "checks were skipped on the bare root: a package that they need is not installed"
fi
step "scripts/build-deb.sh on the same root"
in_root 'deb=$(scripts/build-deb.sh) && dpkg-deb -I "$deb" >/dev/null && echo "$deb"'
