#!/usr/bin/env bash
# Runs the Windows installer under Wine on a virtual X desktop, in a fresh prefix, as a Windows
# user or an administrator's script meets it:
#   1. "setup.exe /S" installs; then are checked: the installed files are the zip's, byte for byte,
#      uninstall.exe and the marker veltrane-installation.txt, which lists them; the Start-menu
#      shortcut starts veltrane.exe in the install folder; there is no desktop shortcut; the
#      uninstall key holds exactly the expected values.
#   2. The installed window, started as the shortcut starts it, runs end to end as the zip's does
#      (wine_window.sh).
#   3. With lib\libQt5Core.a and plugins\platforms\qwindows.dll planted in the folder above the
#      program's, Wine's log of the DLLs loaded shows that the window loads its own platform
#      plugin and not the planted one; and that without qt.conf it loads the planted one.
#   4. While the installed window runs, the same version installed again and the uninstall, as
#      the key's QuietUninstallString runs it, end with a non-zero status and change nothing.
#   5. The uninstall then leaves nothing of the program: no file, folder (the folders the
#      installer created among them) or shortcut, and no registry value that names Veltrane.
#   6. An older version installed with "/S /DESKTOPSHORTCUT" (made here from the same installer
#      script, with a file that this version replaces and one that it drops). While its window
#      runs, this version with "/S" ends with a non-zero status and leaves it whole, even when the
#      older version's uninstaller would check nothing itself; once closed,
#      this version replaces it: the files are exactly this version's, the key says this version,
#      the desktop shortcut is kept. The older version then installs silently over this one (a
#      silent downgrade proceeds), and its uninstaller removes the desktop shortcut too.
#   7. Nothing that stands in the way breaks the older installation, which stays whole with its
#      key, shortcuts and uninstaller, and the run ends with a non-zero status: a file held open
#      by holder.exe (tests/desktop/win32/holder.c) for reading with write sharing, as fopen and
#      scanners do, or with no sharing; a DLL that it keeps loaded; a folder where nobody may
#      write; the uninstaller open at its first page. Silent "/D=" values that are no folder to
#      install into end with status 2, a message on standard error and nothing changed. A file
#      held with every sharing is moved aside, and goes once released. Two installers at once
#      leave one version whole, and its installer ended with 0. An uninstall key that names
#      another folder with an uninstall.exe in it leads the installer nowhere; the uninstall that
#      the key's QuietUninstallString starts has removed the folder when it ends, and the install
#      right after it works; an installation whose key was lost is replaced whole; a folder given
#      with ".." leaves no folder behind.
#   8. A folder of the user's files, with files named veltrane.exe and uninstall.exe among them,
#      is not installed into: "/S /D=" that folder ends with a non-zero status, and nothing
#      changes. Installed into new folders inside an empty folder of
#      the user's, the uninstall removes the new folders and keeps the user's.
#   9. The pages, as a user goes through them with Enter, in English and, for a user whose
#      language is Simplified Chinese, in Chinese (told apart by the window's title): the licence
#      notices, the folder, the shortcuts and the finish page, whose "Run Veltrane" starts the
#      window in the install folder, with its icon. A picture of each language's pages is left
#      beside SETUP, installer-pages-en.png and installer-pages-zh.png.
# What stays after an uninstall is the uninstaller's own file, moved into %TEMP%\nsXXXX.tmp (a
# running program cannot delete its own file).
#   windows_installer_test.sh SETUP ZIP
# Needs Wine, Xvfb, openbox, xdotool, xclip, wmctrl, x11-utils, unzip, lnkinfo (liblnk-utils),
# makensis (nsis), MinGW-w64's gcc, ImageMagick, cmake and python3. The prefix and a home folder of its own (Wine
# links the user's Desktop to HOME) are made in a temporary folder and removed at the end.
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
finder_link=$(windows_variable APPDATA)'\Microsoft\Windows\Start Menu\Programs\Veltrane 查找.lnk'
desktop_link=$(windows_variable USERPROFILE)'\Desktop\Veltrane.lnk'
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltrane'
install_unix=$(unix_path "$install_dir")
# Where NSIS puts its copy of the uninstaller (see uninstall), found now, while nothing else runs.
temp_unix=$(unix_path "$(windows_variable TEMP)")
[ -n "$temp_unix" ] || fail "Wine gives no folder for %TEMP%"
programs_unix=$(dirname "$install_unix")
# The highest folder that the default install creates: Windows' folder for per-user programs
# too, when the prefix has none yet.
created_dir=$install_dir
[ -d "$programs_unix" ] || created_dir=${install_dir%\\*}

# The helper that holds a file open, keeps a DLL loaded or starts a command line as written.
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$WINEPREFIX/drive_c/holder.exe" \
  "$repo/tests/desktop/win32/holder.c" || fail "cannot build holder.exe"

# Everything of the prefix and of its home, and the registry as Wine saves it on ending.
snapshot() {
  timeout 60 wineserver -w
  find -L "$WINEPREFIX/drive_c" "$HOME" | sort
}
snapshot >"$tmp/fresh"

# run_wine PROGRAM ARGS...: runs an installer or uninstaller and waits for every process it
# starts (the uninstaller run in place starts a copy of itself that removes its file).
run_wine() {
  local status=0
  timeout 120 wine "$@" </dev/null || status=$?
  timeout 120 wineserver -w
  [ "$status" -eq 0 ] || fail "$*: exit status $status"
}

# refused WHAT PROGRAM ARGS...: runs an installer or uninstaller that must end with a non-zero
# status (and start nothing: the window may be running, so Wine is not waited for).
refused() {
  local what=$1 status=0
  shift
  timeout 120 wine "$@" </dev/null || status=$?
  [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "$what: exit status $status"
  echo "$what: refused, exit status $status"
}

# key_value NAME: the uninstall key's value NAME.
key_value() {
  wine reg query "$key" /v "$1" | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}

# quiet_uninstall [refused|at-once]: runs the key's QuietUninstallString, "UNINSTALL.EXE" /S
# _?=FOLDER, which must succeed, or with "refused", fail; "at-once" does not wait for anything
# that it may have started.
quiet_uninstall() {
  local quiet program arguments status=0
  quiet=$(key_value QuietUninstallString)
  [[ $quiet =~ ^\"([^\"]*)\"\ (.*)$ ]] || fail "QuietUninstallString $quiet"
  program=$(unix_path "${BASH_REMATCH[1]}")
  read -r -a arguments <<<"${BASH_REMATCH[2]}"
  case ${1:-} in
    refused) refused "the uninstall" "$program" "${arguments[@]}" ;;
    at-once)
      timeout 120 wine "$program" "${arguments[@]}" || status=$?
      [ "$status" -eq 0 ] || fail "the uninstall: exit status $status"
      ;;
    *) run_wine "$program" "${arguments[@]}" ;;
  esac
}

# check_link LINK [PROGRAM]: the shortcut starts PROGRAM (veltrane.exe unless given) of the
# install folder, in that folder.
check_link() {
  local file
  file=$(unix_path "$1")
  [ -f "$file" ] || fail "no shortcut $1"
  lnkinfo "$file" >"$tmp/link" || fail "lnkinfo cannot read $1"
  target=$(sed -n 's/^\tLocal path[\t ]*: //p' "$tmp/link")
  workdir=$(sed -n 's/^\tWorking directory[\t ]*: //p' "$tmp/link")
  [ "$target" = "$install_dir\\${2:-veltrane.exe}" ] || fail "$1 starts $target"
  [ "$workdir" = "$install_dir" ] || fail "$1 starts in $workdir"
}

# check_installed FOLDER VERSION DESKTOP: the files of FOLDER are installed, with the uninstaller
# and nothing else; the shortcuts (a desktop shortcut when DESKTOP is yes) and the uninstall key.
check_installed() {
  local folder=$1 version=$2 desktop=$3 file kib=0 size
  (cd "$folder" && find . -type f | sort) >"$tmp/expected-files"
  printf '%s\n' ./uninstall.exe ./veltrane-installation.txt | sort -m - "$tmp/expected-files" \
    >"$tmp/expected-installed"
  (cd "$install_unix" && find . -type f | sort) >"$tmp/installed"
  diff -u "$tmp/expected-installed" "$tmp/installed" || fail "$version: other files installed"
  while read -r file; do
    cmp -s "$folder/$file" "$install_unix/$file" || fail "$version: $file differs"
    size=$(stat -c %s "$folder/$file")
    kib=$((kib + (size + 1023) / 1024))
  done <"$tmp/expected-files"
  # The marker: the version, the folder that the install created, the files and the folders,
  # deepest first, in byte order of their paths.
  {
    printf 'Veltrane=%s\nCreatedFolder=%s\n' "$version" "$created_dir"
    (cd "$folder" && find . -type f | cut -c3- | LC_ALL=C sort | sed 's|^|File=|')
    (cd "$folder" && find . -mindepth 1 -type d | cut -c3- | LC_ALL=C sort -r | sed 's|^|Folder=|')
  } | tr / '\\' >"$tmp/expected-marker"
  iconv -f UTF-16 -t UTF-8 "$install_unix/veltrane-installation.txt" | tr -d '\r' >"$tmp/marker" ||
    fail "$version: the marker is no UTF-16"
  diff -u "$tmp/expected-marker" "$tmp/marker" || fail "$version: the marker differs"

  check_link "$start_menu_link"
  check_link "$finder_link" veltrane-finder.exe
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
    cat <<EOF_KEY
CreatedFolder|REG_SZ|$created_dir
DisplayIcon|REG_SZ|$install_dir\\veltrane.exe
DisplayName|REG_SZ|Veltrane
DisplayVersion|REG_SZ|$version
EstimatedSize|REG_DWORD|$estimate
InstallLocation|REG_SZ|$install_dir
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
Publisher|REG_SZ|The Veltrane developers
QuietUninstallString|REG_SZ|"$install_dir\\uninstall.exe" /S _?=$install_dir
UninstallString|REG_SZ|"$install_dir\\uninstall.exe" _?=$install_dir
EOF_KEY
  } | sort >"$tmp/expected-key"
  diff -u "$tmp/expected-key" "$tmp/key" || fail "$version: the uninstall key differs"
  echo "$version installed: $(wc -l <"$tmp/installed") files, shortcuts, uninstall key: ok"
}

# uninstall: runs the key's QuietUninstallString; nothing of the program stays.
uninstall() {
  quiet_uninstall
  snapshot >"$tmp/after"
  # The uninstaller's own file, which it moved there, stays in %TEMP%.
  local temp_copy=$temp_unix/ns
  diff "$tmp/fresh" "$tmp/after" |
    grep -v -E -e "^> ${temp_copy//./\\.}[0-9A-Za-z]+\.tmp$" -e '^[0-9,]+[acd][0-9,]+$' \
      >"$tmp/left" && fail "left after uninstalling: $(cat "$tmp/left")"
  wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall key is still there"
  timeout 60 wineserver -w
  grep -i -n veltrane "$WINEPREFIX"/*.reg && fail "the registry still names Veltrane"
  echo "uninstalled: no file, folder, shortcut or registry value of the program left"
}

# start_installed NAME: starts the installed window in its folder, as its shortcuts do.
start_installed() {
  window_start "$1" "$install_unix" 60 wine "$install_unix/veltrane.exe"
}

# platform_plugins NAME: starts the installed window with Wine's log of the DLLs it loads, and
# closes it; sets loaded, the Unix paths of the platform plugins loaded, and icon, the window's.
platform_plugins() {
  window_start "$1" "$install_unix" 60 \
    sh -c 'WINEDEBUG=+loaddll exec wine "$1" 2>"$2"' - "$install_unix/veltrane.exe" "$tmp/$1.dlls"
  icon=$(xprop -id "$window" _NET_WM_ICON | md5sum)
  window_close "$1" 20
  # Wine logs: trace:loaddll:build_module Loaded L"C:\\users\\...\\qwindows.dll" at ...
  loaded=$(sed -n 's/.*Loaded L"\([^"]*qwindows\.dll\)".*/\1/p' "$tmp/$1.dlls" |
    sed 's/\\\\/\\/g' | while read -r dll; do unix_path "$dll"; done)
}

echo "== setup.exe /S into a fresh prefix"
run_wine "$setup" /S
check_installed "$zipped" "$version" no

echo "== The installed window, started as its Start-menu shortcut starts it"
check_link "$start_menu_link"
wine_window_new_session
wine_window_end_to_end "$(unix_path "$target")" "$(unix_path "$workdir")"

echo "== Qt's platform plugin beside the program, whatever the folder above holds"
mkdir -p "$programs_unix/lib" "$programs_unix/plugins/platforms"
: >"$programs_unix/lib/libQt5Core.a"
cp "$install_unix/platforms/qwindows.dll" "$programs_unix/plugins/platforms/"
platform_plugins planted
[ "$loaded" = "$install_unix/platforms/qwindows.dll" ] ||
  fail "with a plugin planted in the folder above, the window loaded: $loaded"
icon_in_folder=$icon
echo "with qt.conf: the window loaded its own platform plugin alone"
mv "$install_unix/qt.conf" "$tmp/qt.conf"
platform_plugins planted-without-qt-conf
mv "$tmp/qt.conf" "$install_unix/qt.conf"
[ "$loaded" = "$programs_unix/plugins/platforms/qwindows.dll" ] ||
  fail "without qt.conf, the window did not load the planted plugin but: $loaded"
echo "without qt.conf: the window loaded the planted plugin, so the check above can fail"
rm -r "${programs_unix:?}/lib" "${programs_unix:?}/plugins"

echo "== While the installed window runs: this version again, and the uninstall"
start_installed running
refused "setup.exe /S while the window runs" "$setup" /S
check_installed "$zipped" "$version" no
quiet_uninstall refused
check_installed "$zipped" "$version" no
window_close running 20

echo "== uninstall.exe /S, as the key's QuietUninstallString runs it"
uninstall

echo "== An older version with a desktop shortcut, then this one over it"
# The zip's files, with a file that this version replaces and one that it drops. makensis
# compresses them quickly with zlib.
cp -r "$zipped" "$tmp/older"
echo "the older version's read-me" >"$tmp/older/README.txt"
echo "a notice that only the older version has" >"$tmp/older/licenses/older-notice.txt"
cmake -DSTAGE="$tmp/older" -DOUTPUT="$tmp/older.nsh" \
  -P "$repo/packaging/windows/nsis-files.cmake" || fail "cannot list the older version's files"
makensis -V1 -INPUTCHARSET UTF8 '-XSetCompressor /FINAL zlib' -DVERSION=0.9.0 \
  -DFILES="$tmp/older.nsh" -DOUTFILE="$tmp/older-setup.exe" \
  "$repo/packaging/windows/veltrane.nsi" || fail "cannot make the older version's installer"
run_wine "$tmp/older-setup.exe" /S /DESKTOPSHORTCUT
check_installed "$tmp/older" 0.9.0 yes
# An uninstaller that checks nothing, in the older one's place: it removes what it can, the key
# and itself, and ends with status 0. The installer must find the window running before it.
cat >"$tmp/careless.nsi" <<'EOF_NSI'
Unicode true
Target amd64-unicode
RequestExecutionLevel user
OutFile careless-setup.exe
Section
  WriteUninstaller "$EXEDIR\careless-uninstall.exe"
SectionEnd
Section Uninstall
  RMDir /r "$INSTDIR"
  DeleteRegKey HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltrane"
SectionEnd
EOF_NSI
makensis -V1 "$tmp/careless.nsi" || fail "cannot make the careless uninstaller"
run_wine "$tmp/careless-setup.exe" /S
mv "$install_unix/uninstall.exe" "$tmp/older-uninstall.exe"
cp "$tmp/careless-uninstall.exe" "$install_unix/uninstall.exe"
start_installed older-running
refused "setup.exe /S while the older version's window runs" "$setup" /S
window_close older-running 20
cp "$tmp/older-uninstall.exe" "$install_unix/uninstall.exe"
check_installed "$tmp/older" 0.9.0 yes
run_wine "$setup" /S
check_installed "$zipped" "$version" yes

echo "== The older version over this one, silently"
run_wine "$tmp/older-setup.exe" /S
check_installed "$tmp/older" 0.9.0 yes
uninstall

# hold ACCESS/SHARE FILE: holder.exe holds FILE (a Windows path) open for ACCESS, sharing SHARE
# with other openers (see holder.c), or with "load", keeps the DLL FILE loaded, until release.
hold() {
  local how=(load)
  [ "$1" = load ] || how=(open "${1%/*}" "${1#*/}")
  rm -f "$WINEPREFIX/drive_c/held"
  wine 'C:\holder.exe' "${how[@]}" "$2" 'C:\held' </dev/null >"$tmp/holder.out" 2>&1 &
  holder=$!
  until_ok 60 test -e "$WINEPREFIX/drive_c/held" || fail "holder.exe $*: $(cat "$tmp/holder.out")"
}
release() {
  rm "$WINEPREFIX/drive_c/held"
  wait "$holder" || fail "holder.exe ended with status $?: $(cat "$tmp/holder.out")"
  timeout 60 wineserver -w
}

# run_as_written LINE: the command line LINE, as written (Wine quotes the arguments that it is
# given), through holder.exe; sets status and err, the installer's standard error.
run_as_written() {
  printf '%s' "$1" >"$WINEPREFIX/drive_c/command.txt"
  status=0
  timeout 120 wine 'C:\holder.exe' run 'C:\command.txt' </dev/null 2>"$tmp/err" || status=$?
  rm "$WINEPREFIX/drive_c/command.txt"
  err=$(tr -d '\r' <"$tmp/err")
}

echo "== What stands in the way of an upgrade or an uninstall leaves the installation whole"
run_wine "$tmp/older-setup.exe" /S /DESKTOPSHORTCUT
check_installed "$tmp/older" 0.9.0 yes
setup_windows=$(winepath -w "$setup")
# Each of the ways in which a file can be in use, with what it stops. r/rw is how C's fopen opens
# a file for reading, and how scanners and indexers do.
while read -r share file stopped; do
  hold "$share" "$install_dir\\$file"
  if [ "$stopped" != uninstall ]; then
    refused "setup.exe /S while holder.exe ($share) holds $file" "$setup" /S
    check_installed "$tmp/older" 0.9.0 yes
  fi
  if [ "$stopped" != upgrade ]; then
    quiet_uninstall refused
    check_installed "$tmp/older" 0.9.0 yes
  fi
  release
done <<'EOF_HELD'
r/rw Qt5Core.dll both
r/rw README.txt upgrade
r/rw veltrane.exe uninstall
rw/- licenses\LGPL-3.txt upgrade
load Qt5Core.dll both
EOF_HELD
echo "files held open with write sharing, and a loaded DLL: nothing changed"

# Nobody may write in a folder of sysfs, the administrator neither.
ln -s /sys/kernel "$WINEPREFIX/drive_c/rofolder"
refused "setup.exe /S /D=C:\\rofolder\\Veltrane" "$setup" /S '/D=C:\rofolder\Veltrane'
rm "$WINEPREFIX/drive_c/rofolder"
check_installed "$tmp/older" 0.9.0 yes

# A folder of the installation where nothing can be written: the files written before it go,
# and the installation comes back as it was.
mv "$install_unix/licenses" "$tmp/licenses"
ln -s /sys/kernel "$install_unix/licenses"
(cd "$install_unix" && find . | sort && find . -type f -exec md5sum {} + | sort) >"$tmp/before"
refused "setup.exe /S with the folder licenses unwritable" "$setup" /S
(cd "$install_unix" && find . | sort && find . -type f -exec md5sum {} + | sort) >"$tmp/after"
diff -u "$tmp/before" "$tmp/after" || fail "a failed install did not put the installation back"
rm "$install_unix/licenses"
mv "$tmp/licenses" "$install_unix/licenses"
check_installed "$tmp/older" 0.9.0 yes

# The uninstaller open at its first page, as the Apps entry starts it.
timeout 120 wine "$install_unix/uninstall.exe" "_?=$install_dir" </dev/null >/dev/null 2>&1 &
uninstaller=$!
uninstaller_window() {
  window=$(xdotool search --onlyvisible --name '^Veltrane Uninstall' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
until_ok 60 uninstaller_window || fail "the uninstaller shows no window"
refused "setup.exe /S while the uninstaller waits to be confirmed" "$setup" /S
check_installed "$tmp/older" 0.9.0 yes
# Closed, as its window's close button does: cancelled.
wmctrl -i -c "$window"
wait "$uninstaller" && fail "the uninstaller, cancelled, ended with status 0"
timeout 60 wineserver -w
echo "an unwritable folder, an uninstaller open: nothing changed"

echo "== Silent /D= values that are not a folder to install into"
: >"$WINEPREFIX/drive_c/a-file"
snapshot >"$tmp/before"
while IFS= read -r folder; do
  run_as_written "\"$setup_windows\" /S /D=$folder"
  [ "$status" -eq 2 ] || fail "/D=$folder: exit status $status"
  [[ $err == *"cannot be the install folder"* ]] || fail "/D=$folder: the message is: $err"
  snapshot >"$tmp/after"
  diff "$tmp/before" "$tmp/after" || fail "/D=$folder changed files"
  echo "/D=$folder: $err"
done <<'EOF_FOLDERS'
C:\
X:\
X:\Veltrane
C:/Tools/Veltrane
Tools\Veltrane
"C:\Quoted\Veltrane"
C:\con\Veltrane
C:\Tools\lpt1.txt\Veltrane

C:\a-file
C:\inv*al?id
C:\nl\Veltrane /DESKTOPSHORTCUT
EOF_FOLDERS
rm "$WINEPREFIX/drive_c/a-file"
check_installed "$tmp/older" 0.9.0 yes

echo "== A file held open for reading with every sharing is moved aside, and goes once released"
hold r/rwd "$install_dir\\Qt5Core.dll"
status=0
timeout 120 wine "$setup" /S || status=$?
[ "$status" -eq 0 ] || fail "setup.exe /S over a file held with every sharing: exit status $status"
release
check_installed "$zipped" "$version" yes

echo "== Two installers at once"
for pair in 1 2 3 4; do
  timeout 120 wine "$setup" /S &
  this=$!
  timeout 120 wine "$tmp/older-setup.exe" /S &
  older=$!
  this_status=0 older_status=0
  wait "$this" || this_status=$?
  wait "$older" || older_status=$?
  timeout 120 wineserver -w
  installed=$(key_value DisplayVersion)
  echo "pair $pair: $version ended with $this_status, 0.9.0 with $older_status, $installed installed"
  [[ "$this_status $older_status" =~ ^[02]\ [02]$ ]] || fail "exit statuses other than 0 or 2"
  if [ "$installed" = "$version" ]; then
    [ "$this_status" -eq 0 ] || fail "$version installed, but its installer failed"
    check_installed "$zipped" "$version" yes
  else
    [ "$older_status" -eq 0 ] || fail "0.9.0 installed, but its installer failed"
    check_installed "$tmp/older" 0.9.0 yes
  fi
done

echo "== An uninstall key naming a folder of other files, with an uninstall.exe"
planted=$WINEPREFIX/drive_c/Planted
mkdir "$planted"
cp "$tmp/careless-uninstall.exe" "$planted/uninstall.exe"
echo "my own notes" >"$planted/notes.txt"
wine reg add "$key" /v InstallLocation /d 'C:\Planted' /f >/dev/null
run_wine "$setup" /S
check_installed "$zipped" "$version" yes
[ -f "$planted/uninstall.exe" ] && [ -f "$planted/notes.txt" ] ||
  fail "the installer ran the uninstall.exe of the folder that the key named"
rm -r "$planted"
echo "installed into its own folder; the folder that the key named is as it was"

echo "== The uninstall that the Apps entry starts ends when the files are gone"
quiet_uninstall at-once
[ ! -e "$install_unix" ] || fail "the uninstall has ended, and $install_unix holds: $(ls "$install_unix")"
run_wine "$setup" /S
check_installed "$zipped" "$version" no
uninstall

echo "== An installation whose uninstall key was lost"
run_wine "$tmp/older-setup.exe" /S
check_installed "$tmp/older" 0.9.0 no
wine reg delete "$key" /f >/dev/null
run_wine "$setup" /S
check_installed "$zipped" "$version" no
uninstall

echo "== A folder with .. in it"
run_wine "$setup" /S '/D=C:\dd\x\..\Veltrane'
[ "$(key_value InstallLocation)" = 'C:\dd\Veltrane' ] ||
  fail "installed into $(key_value InstallLocation), not C:\\dd\\Veltrane"
quiet_uninstall
[ ! -e "$WINEPREFIX/drive_c/dd" ] || fail "C:\\dd is left: $(find "$WINEPREFIX/drive_c/dd")"
echo "installed into C:\\dd\\Veltrane; the uninstall left no C:\\dd"

echo "== A folder of the user's files"
users_files=$WINEPREFIX/drive_c/MyStuff
mkdir "$users_files"
echo "my own read-me" >"$users_files/README.txt"
echo "my own licence" >"$users_files/LICENSE.txt"
# Files named as Veltrane's prove nothing.
echo "my own program" >"$users_files/veltrane.exe"
echo "my own uninstaller" >"$users_files/uninstall.exe"
snapshot >"$tmp/before"
(cd "$users_files" && md5sum ./*) >"$tmp/users-files"
refused "setup.exe /S /D=C:\\MyStuff" "$setup" /S '/D=C:\MyStuff'
snapshot >"$tmp/after"
diff "$tmp/before" "$tmp/after" || fail "installing into a folder of the user's changed files"
(cd "$users_files" && md5sum -c --quiet "$tmp/users-files") || fail "the user's files changed"
wine reg query "$key" >/dev/null 2>&1 && fail "an uninstall key after the refused install"
rm -r "$users_files"

echo "== New folders inside an empty folder of the user's"
mkdir "$WINEPREFIX/drive_c/Apps"
run_wine "$setup" /S '/D=C:\Apps\Tools\Veltrane'
[ -f "$WINEPREFIX/drive_c/Apps/Tools/Veltrane/veltrane.exe" ] || fail "nothing installed in C:\\Apps"
created=$(wine reg query "$key" /v CreatedFolder | tr -d '\r' |
  sed -n 's/^ *CreatedFolder *REG_SZ *//p')
[ "$created" = 'C:\Apps\Tools' ] || fail "CreatedFolder $created, want C:\\Apps\\Tools"
quiet_uninstall
[ -d "$WINEPREFIX/drive_c/Apps" ] && [ -z "$(ls -A "$WINEPREFIX/drive_c/Apps")" ] ||
  fail "after the uninstall, C:\\Apps holds: $(ls -A "$WINEPREFIX/drive_c/Apps")"
rmdir "$WINEPREFIX/drive_c/Apps"
echo "uninstalled: C:\\Apps\\Tools and C:\\Apps\\Tools\\Veltrane removed, C:\\Apps kept"

echo "== The pages, in English and in Simplified Chinese"
# alike A B: the pictures A and B differ in 100 pixels at most: a blinking text cursor (the licence
# text has one) does not make a page another.
alike() {
  local pixels
  pixels=$(compare -metric AE "$1" "$2" null: 2>&1)
  [[ $pixels =~ ^[0-9]+$ ]] && [ "$pixels" -le 100 ]
}
# page_shown PREVIOUS: the installer's window shows a picture unlike PREVIOUS that has not changed
# over three looks.
page_shown() {
  import -frame -window "$setup_window" "ppm:$tmp/look.ppm" 2>/dev/null || return 1
  if alike "$tmp/look.ppm" "$tmp/last.ppm" && ! alike "$tmp/look.ppm" "$1"; then
    looks=$((looks + 1))
  else
    looks=0
    cp "$tmp/look.ppm" "$tmp/last.ppm"
  fi
  [ "$looks" -ge 2 ]
}
# finish_shown PREVIOUS: page_shown, and the page is the finish page, whose left part is the dark
# picture of NSIS's wizard (the progress page before it is light there).
finish_shown() {
  page_shown "$1" && python3 - "$tmp/look.ppm" <<'EOF_PY'
import re
import sys

data = open(sys.argv[1], "rb").read()
header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
width, maximum = int(header.group(1)), int(header.group(3))
size = 1 if maximum < 256 else 2
pixels = data[header.end():]
# Columns 20 to 119 of rows 100 to 199 of the picture, whose top is the frame's title bar.
block = [int.from_bytes(pixels[((y * width + x) * 3 + c) * size:][:size], "big")
         for y in range(100, 200) for x in range(20, 120) for c in range(3)]
sys.exit(0 if sum(block) / len(block) < 0.4 * maximum else 1)
EOF_PY
}
# next_page NAME [SHOWN]: waits for the next page (page_shown, or SHOWN) and keeps its picture as
# NAME.ppm.
next_page() {
  looks=0
  : >"$tmp/last.ppm"
  until_ok 30 "${2:-page_shown}" "$tmp/$previous_page.ppm" || fail "$language: no page $1"
  cp "$tmp/look.ppm" "$tmp/$1.ppm"
  previous_page=$1
}
# setup_window_found TITLE: sets setup_window, the installer's window titled TITLE. NSIS ends the
# title with a space; Wine gives the whole title only in _NET_WM_NAME (xdotool reads WM_NAME, where
# a Chinese character is "?").
setup_window_found() {
  local found title
  for found in $(timeout 5 xdotool search --onlyvisible --name '^Veltrane .' 2>/dev/null); do
    title=$(xprop -id "$found" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    if [ "$title" = "$1 " ]; then
      setup_window=$found
      return 0
    fi
  done
  return 1
}
# setup_return LANGUAGE: presses Enter in the installer's window.
setup_return() {
  window_activate "$setup_window" || fail "$1: the installer's window got no keyboard focus"
  xdotool key Return
}
# Wine names files in the character set of the locale it runs in, so the Chinese pages need a
# Chinese locale that is installed (or made into the folder that LOCPATH names), or the shortcut
# "Veltrane 查找" gets another name on disk.
[ "$(LC_ALL=zh_CN.UTF-8 locale charmap 2>/dev/null)" = UTF-8 ] ||
  fail "the locale zh_CN.UTF-8 is not installed (LOCPATH=${LOCPATH:-}); make it with localedef"
# pages LANGUAGE LOCALE TITLE: runs setup.exe under LOCALE and goes through its pages with Enter;
# the window titled TITLE shows them; "Run Veltrane" starts the window in the install folder.
pages() {
  language=$1
  LANG=$2 LC_ALL=$2 wine "$setup" >"$tmp/setup-$1.out" 2>&1 &
  local setup_pid=$! status=0
  until_ok 60 setup_window_found "$3" || fail "$1: no window titled $3"
  previous_page=none
  : >"$tmp/none.ppm"
  for page in notices folder shortcuts; do
    next_page "$1-$page"
    setup_return "$1"
  done
  until_ok 60 test -f "$(unix_path "$start_menu_link")" || fail "$1: nothing installed"
  next_page "$1-finish" finish_shown
  montage "$tmp/$1-"{notices,folder,shortcuts,finish}.ppm -tile 2x2 -geometry +0+0 \
    -define png:exclude-chunks=date,time "$(dirname "$setup")/installer-pages-$1.png" ||
    fail "cannot make the picture of the pages"
  setup_return "$1"
  wait "$setup_pid" || status=$?
  [ "$status" -eq 0 ] || fail "$1: setup.exe ended with status $status"
  until_ok 60 window_found || fail "$1: Run Veltrane started no window"
  window=$(cat "$x_session_dir/window")
  [ "$(xprop -id "$window" _NET_WM_ICON | md5sum)" = "$icon_in_folder" ] ||
    fail "$1: Run Veltrane started the window without its icon"
  wmctrl -i -c "$window"
  timeout 60 wineserver -w
  check_installed "$zipped" "$version" no
  echo "$1: the pages, installed; Run Veltrane started the window in its folder, with its icon"
  uninstall
}
pages en C.UTF-8 "Veltrane Setup"
pages zh zh_CN.UTF-8 "Veltrane 安装"
echo "PASS: the installer under Wine"
