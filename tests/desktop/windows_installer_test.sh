#!/usr/bin/env bash
# Runs the Windows installer under Wine on a virtual X desktop, in a fresh prefix, as a Windows
# user or an administrator's script meets it:
#   1. "setup.exe /S" installs; then are checked: the installed files are the zip's, byte for byte,
#      and uninstall.exe; the Start-menu shortcut starts veltrane.exe in the install folder; there
#      is no desktop shortcut; the uninstall key holds exactly the expected values.
#   2. The installed window, started as the shortcut starts it, runs end to end as the zip's does
#      (wine_window.sh).
#   3. "uninstall.exe /S", as the key's QuietUninstallString names it, leaves nothing of the
#      program: no file, folder or shortcut, and no registry value that names Veltrane.
#   4. An older version installed with "/S /DESKTOPSHORTCUT" (made here from the same installer
#      script, with a file that this version replaces and one that it drops), then this one with
#      "/S" over it: the files are exactly this version's, the key says this version, the desktop
#      shortcut is kept; the uninstaller then removes the desktop shortcut too.
# What stays after an uninstall is Windows' and NSIS's, never the program's: the folder
# %LOCALAPPDATA%\Programs (Windows' own folder for per-user programs) and NSIS's temporary copy of
# the uninstaller, %TEMP%\~nsuN.tmp\Un.exe (a running program cannot delete itself).
#   windows_installer_test.sh SETUP ZIP
# Needs Wine, Xvfb, openbox, xdotool, xclip, wmctrl, x11-utils, unzip, lnkinfo (liblnk-utils),
# makensis (nsis), cmake and python3. The prefix and a home folder of its own (Wine links the
# user's Desktop to HOME) are made in a temporary folder and removed at the end.
set -u
setup=$(realpath "$1")
zip=$(realpath "$2")
repo=$(cd "$(dirname "$0")/../.." && pwd)

source "$repo/tools/shell/x_session.sh"
source "$repo/tests/desktop/wine_window.sh"
tmp=$x_session_dir
end_session() {
  wineserver -k 2>/dev/null
  x_session_stop
}
trap end_session EXIT

export XDG_CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache} HOME=$tmp/home WINEPREFIX=$tmp/prefix
export WINEDEBUG=-all
# No Mono or Gecko prompts, and no menu entries for the Unix desktop from the shortcuts.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_FONTDIR
export LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir "$HOME"

x_session_start || fail "no virtual X desktop"
timeout 300 wineboot -i >/dev/null 2>&1 || fail "no Wine prefix"
timeout 60 wineserver -w

mkdir "$tmp/unzipped"
unzip -q "$zip" -d "$tmp/unzipped" || fail "cannot unzip $zip"
zipped=$(find "$tmp/unzipped" -mindepth 1 -maxdepth 1 -type d)
version=$(basename "$zipped" | sed -n 's/^veltrane-\(.*\)-win64$/\1/p')
[ -n "$version" ] || fail "no version in the name of $zipped"

# Windows' folders of the prefix's user, as Windows paths and as Unix paths.
windows_variable() { wine cmd /c "echo %$1%" | tr -d '\r'; }
unix_path() { realpath -m "$(winepath -u "$1" 2>/dev/null)"; }
install_dir=$(windows_variable LOCALAPPDATA)'\Programs\Veltrane'
start_menu_link=$(windows_variable APPDATA)'\Microsoft\Windows\Start Menu\Programs\Veltrane.lnk'
desktop_link=$(windows_variable USERPROFILE)'\Desktop\Veltrane.lnk'
temp_dir=$(windows_variable TEMP)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltrane'
install_unix=$(unix_path "$install_dir")

# Everything of the prefix and of its home, and the registry as Wine saves it on ending.
snapshot() {
  timeout 60 wineserver -w
  find -L "$WINEPREFIX/drive_c" "$HOME" | sort
}
snapshot >"$tmp/fresh"

# run_wine PROGRAM ARGS...: runs an installer or uninstaller and waits for every process it
# starts (the uninstaller runs a copy of itself and returns at once).
run_wine() {
  local status=0
  timeout 120 wine "$@" || status=$?
  timeout 120 wineserver -w
  [ "$status" -eq 0 ] || fail "$*: exit status $status"
}

# check_link LINK: the shortcut starts veltrane.exe of the install folder, in that folder.
check_link() {
  local file
  file=$(unix_path "$1")
  [ -f "$file" ] || fail "no shortcut $1"
  lnkinfo "$file" >"$tmp/link" || fail "lnkinfo cannot read $1"
  target=$(sed -n 's/^\tLocal path[\t ]*: //p' "$tmp/link")
  workdir=$(sed -n 's/^\tWorking directory[\t ]*: //p' "$tmp/link")
  [ "$target" = "$install_dir\\veltrane.exe" ] || fail "$1 starts $target"
  [ "$workdir" = "$install_dir" ] || fail "$1 starts in $workdir"
}

# check_installed FOLDER VERSION DESKTOP: the files of FOLDER are installed, with the uninstaller
# and nothing else; the shortcuts (a desktop shortcut when DESKTOP is yes) and the uninstall key.
check_installed() {
  local folder=$1 version=$2 desktop=$3 file kib=0 size
  (cd "$folder" && find . -type f | sort) >"$tmp/expected-files"
  echo ./uninstall.exe | sort -m - "$tmp/expected-files" >"$tmp/expected-installed"
  (cd "$install_unix" && find . -type f | sort) >"$tmp/installed"
  diff -u "$tmp/expected-installed" "$tmp/installed" || fail "$version: other files installed"
  while read -r file; do
    cmp -s "$folder/$file" "$install_unix/$file" || fail "$version: $file differs"
    size=$(stat -c %s "$folder/$file")
    kib=$((kib + (size + 1023) / 1024))
  done <"$tmp/expected-files"

  check_link "$start_menu_link"
  if [ "$desktop" = yes ]; then
    check_link "$desktop_link"
  else
    [ ! -e "$(unix_path "$desktop_link")" ] || fail "a desktop shortcut that was not asked for"
  fi

  # reg prints "    NAME    TYPE    DATA" for each value.
  wine reg query "$key" | tr -d '\r' | sed -n 's/^    //p' | sed 's/    /|/g' | sort >"$tmp/key"
  local estimate
  estimate=$(sed -n 's/^EstimatedSize|REG_DWORD|//p' "$tmp/key")
  [ $((estimate)) -ge $((kib - 100)) ] && [ $((estimate)) -le $((kib + 100)) ] ||
    fail "EstimatedSize $((estimate)) KiB, the files have $kib KiB"
  {
    [ "$desktop" = yes ] && echo "DesktopShortcut|REG_DWORD|0x1"
    cat <<EOF
DisplayIcon|REG_SZ|$install_dir\\veltrane.exe
DisplayName|REG_SZ|Veltrane
DisplayVersion|REG_SZ|$version
EstimatedSize|REG_DWORD|$estimate
InstallLocation|REG_SZ|$install_dir
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
Publisher|REG_SZ|The Veltrane developers
QuietUninstallString|REG_SZ|"$install_dir\\uninstall.exe" /S
UninstallString|REG_SZ|"$install_dir\\uninstall.exe"
EOF
  } | sort >"$tmp/expected-key"
  diff -u "$tmp/expected-key" "$tmp/key" || fail "$version: the uninstall key differs"
  echo "$version installed: $(wc -l <"$tmp/installed") files, shortcuts, uninstall key: ok"
}

# uninstall: runs the key's QuietUninstallString; nothing of the program stays.
uninstall() {
  local quiet
  quiet=$(sed -n 's/^QuietUninstallString|REG_SZ|//p' "$tmp/key")
  [ "$quiet" = "\"$install_dir\\uninstall.exe\" /S" ] || fail "QuietUninstallString $quiet"
  run_wine "$(unix_path "$install_dir\\uninstall.exe")" /S
  snapshot >"$tmp/after"
  # Windows' folder for per-user programs, and NSIS's copy of the uninstaller, are not ours.
  local programs nsis_temp
  programs=$(unix_path "$(dirname "${install_dir//\\//}" | tr / '\\')")
  nsis_temp=$(unix_path "$temp_dir")/~nsu
  diff "$tmp/fresh" "$tmp/after" | grep -v -x -F -e "> $programs" |
    grep -v -E -e "^> ${nsis_temp//./\\.}[0-9]+\.tmp(/Un\.exe)?$" -e '^[0-9,]+[acd][0-9,]+$' \
      >"$tmp/left" && fail "left after uninstalling: $(cat "$tmp/left")"
  wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall key is still there"
  timeout 60 wineserver -w
  grep -i -n veltrane "$WINEPREFIX"/*.reg && fail "the registry still names Veltrane"
  echo "uninstalled: no file, folder, shortcut or registry value of the program left"
}

echo "== setup.exe /S into a fresh prefix"
run_wine "$setup" /S
check_installed "$zipped" "$version" no

echo "== The installed window, started as its Start-menu shortcut starts it"
check_link "$start_menu_link"
wine_window_new_session
wine_window_end_to_end "$(unix_path "$target")" "$(unix_path "$workdir")"

echo "== uninstall.exe /S"
uninstall

echo "== An older version with a desktop shortcut, then this one over it"
# A few files keep it quick to make: one that this version replaces, one it drops.
mkdir -p "$tmp/older/licenses"
cp "$zipped/tes.ico" "$tmp/older/"
echo "the older version's read-me" >"$tmp/older/README.txt"
echo "a notice that only the older version has" >"$tmp/older/licenses/older-notice.txt"
cmake -DSTAGE="$tmp/older" -DOUTPUT="$tmp/older.nsh" \
  -P "$repo/packaging/windows/nsis-files.cmake" || fail "cannot list the older version's files"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION=0.9.0 -DFILES="$tmp/older.nsh" \
  -DOUTFILE="$tmp/older-setup.exe" "$repo/packaging/windows/veltrane.nsi" ||
  fail "cannot make the older version's installer"
run_wine "$tmp/older-setup.exe" /S /DESKTOPSHORTCUT
check_installed "$tmp/older" 0.9.0 yes
run_wine "$setup" /S
check_installed "$zipped" "$version" yes
uninstall
echo "PASS: the installer under Wine"
