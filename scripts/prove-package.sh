#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 system and uses it as an operator would: a
# minimal bookworm made by debootstrap in a scratch folder, the package installed there by apt
# (its dependencies come from Debian's archive, nothing from this machine), then as a new user
# without privileges: lanhe-admin creates a demonstration database and checks it, lanhe starts
# offscreen and then under an X server and reaches its login dialog on the database it creates
# in the user's data folder, and removing the package leaves that folder as it was. The menu
# entry and the icon are checked where a desktop looks for them.
#
#   scripts/prove-package.sh [--no-cache] [--screenshot FILE.png] [PACKAGE.deb]
#
# Without PACKAGE.deb the package is made by cpack from the build (LANHE_BUILD_DIR, default
# build). The base system and the downloaded packages are kept in ~/.cache/lanhe (XDG_CACHE_HOME)
# so that a rerun needs only the archive's indexes; --no-cache starts from nothing and refills it.
# LANHE_DEBIAN_MIRROR names another Debian mirror. Needs root; without it, or when the archive
# cannot be reached, the proof is skipped (exit 77) unless LANHE_TEST_REQUIRE_CHROOT is set.
set -euo pipefail
started=$SECONDS

use_cache=1
screenshot=""
deb=""
while [ $# -gt 0 ]; do
  case $1 in
    --no-cache) use_cache=0 ;;
    --screenshot) screenshot=$(realpath -m "$2"); shift ;;
    -*) echo "usage: $0 [--no-cache] [--screenshot FILE.png] [PACKAGE.deb]" >&2; exit 2 ;;
    *) deb=$(realpath "$1") ;;
  esac
  shift
done

cd "$(dirname "$0")/.."

suite=bookworm
mirror=${LANHE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${mirror%/debian}/debian-security
build=${LANHE_BUILD_DIR:-build}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/lanhe/package-proof
user=clerk
home=/home/$user

skip() {
  if [ -n "${LANHE_TEST_REQUIRE_CHROOT:-}" ]; then
    echo "package proof: $1 (required by LANHE_TEST_REQUIRE_CHROOT)" >&2
    exit 1
  fi
  echo "package proof: skipped: $1"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "needs root to make a chroot"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/install-deps.sh)"
wget -q --spider --timeout=20 --tries=2 "$mirror/dists/$suite/InRelease" ||
  skip "the Debian archive $mirror cannot be reached"

step() { echo "[$((SECONDS - started))s] $*"; }
fail() {
  echo "package proof: FAILED: $*" >&2
  exit 1
}

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/lanhe-package.XXXXXX")")
root=$work/root
# Whatever ends the script: the processes started inside the chroot end, everything mounted in it
# is unmounted, and only then is the folder removed; a mount that will not go keeps the folder.
cleanup() {
  local status=$? link pid target
  trap - EXIT INT TERM
  for link in /proc/[0-9]*/root; do
    target=$(readlink "$link" 2>/dev/null) || continue
    if [ "$target" = "$root" ]; then
      pid=${link#/proc/}
      kill -KILL "${pid%/root}" 2>/dev/null || true
    fi
  done
  while read -r target; do
    umount "$target" 2>/dev/null || umount -l "$target" || true
  done < <(findmnt -rn -o TARGET | grep -F "$work/" | sort -r)
  if findmnt -rn -o TARGET | grep -qF "$work/"; then
    echo "package proof: still mounted under $work, left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
  rm -rf "$cache/$suite-minbase.tar.$$" "$cache/archives.$$"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ -z "$deb" ]; then
  step "making the package from $build"
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
  deb=$(echo "$work"/package/lanhe_*.deb)
fi
[ -f "$deb" ] || fail "no package at $deb"

# A minimal bookworm as the installer leaves it: the release, its updates and the security archive.
base=$cache/$suite-minbase.tar
[ $use_cache -eq 1 ] || rm -rf "$cache"
mkdir -p "$cache/archives" "$root"
# A base older than a month is made anew, so that the proof does not drift far from a new install.
if [ -f "$base" ] && [ -z "$(find "$base" -mtime +30)" ]; then
  step "unpacking the cached $suite base system"
  tar -C "$root" -xf "$base"
else
  step "debootstrap --variant=minbase $suite"
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap"; }
  cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
  rm -f "$root"/var/cache/apt/archives/*.deb
  tar -C "$root" -cf "$base.$$" . && mv "$base.$$" "$base"
fi

# A throwaway system need not survive a power cut: dpkg skips its syncs.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
mount -t proc proc "$root/proc"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
cp "$deb" "$root/tmp/"
cp -l "$cache"/archives/*.deb "$root/var/cache/apt/archives/" 2>/dev/null ||
  cp "$cache"/archives/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true

as_root() { chroot "$root" "$@"; }
apt_install() {
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "$@" >>"$work/apt.log" 2>&1 ||
    { tail -30 "$work/apt.log" >&2; fail "apt-get install $*"; }
}
# The user's commands see a login's environment and nothing of this one. A command, not a
# function, so that a background one's process id is the program's own.
as_user=(chroot --userspec="$user:$user" "$root" env -i HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash
  PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8)

step "apt-get update"
as_root apt-get update -q >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; fail "apt-get update"; }
# Only what the package depends on: the recommended packages add features, never what it needs.
step "apt-get install ./$(basename "$deb")"
apt_install "/tmp/$(basename "$deb")"
as_root dpkg -s lanhe | grep -qx 'Status: install ok installed' || fail "lanhe is not installed"

step "as user $user: lanhe-admin create --demo, check"
as_root useradd --create-home --shell /bin/bash "$user"
"${as_user[@]}" lanhe-admin create --demo "$home/demo.mdb" >"$work/admin.log" 2>&1 ||
  { cat "$work/admin.log" >&2; fail "lanhe-admin create --demo"; }
"${as_user[@]}" lanhe-admin check "$home/demo.mdb" >>"$work/admin.log" 2>&1 ||
  { cat "$work/admin.log" >&2; fail "lanhe-admin check"; }

data=$home/.local/share/lanhe
# Starts lanhe as the user in the background with the environment given ($@), and waits until
# its first start has made the database in the data folder and noted that in cfg.ini.
start_lanhe() {
  "${as_user[@]}" "$@" lanhe >>"$work/lanhe.log" 2>&1 &
  lanhe_pid=$!
  for _ in $(seq 1 60); do
    if [ -f "$root$data/lanhe.mdb" ] && grep -qs '^dbOpened=1' "$root$data/cfg.ini"; then
      return 0
    fi
    kill -0 "$lanhe_pid" 2>/dev/null || { cat "$work/lanhe.log" >&2; fail "lanhe ended at start-up"; }
    sleep 1
  done
  fail "lanhe made no database in $data within a minute"
}
stop_lanhe() {
  kill -0 "$lanhe_pid" 2>/dev/null || { cat "$work/lanhe.log" >&2; fail "lanhe ended by itself"; }
  kill "$lanhe_pid"
  wait "$lanhe_pid" 2>/dev/null || true
}

step "as user $user: lanhe, offscreen"
start_lanhe QT_QPA_PLATFORM=offscreen
# Still there a while later: waiting for the operator, not ended by an error on the way.
sleep 5
stop_lanhe
"${as_user[@]}" lanhe-admin check "$data/lanhe.mdb" >>"$work/admin.log" 2>&1 ||
  { cat "$work/admin.log" >&2; fail "lanhe-admin check of the database lanhe made"; }

# The menu entry, checked with what a desktop reads it with: in the applications folder, valid,
# its command on the path, its icon in the theme every desktop falls back to.
step "the menu entry and its icon"
apt_install xvfb x11-utils desktop-file-utils
entry=$root/usr/share/applications/lanhe.desktop
icon=$root/usr/share/icons/hicolor/64x64/apps/lanhe.png
[ -f "$entry" ] || fail "no menu entry at /usr/share/applications/lanhe.desktop"
as_root desktop-file-validate "${entry#"$root"}" || fail "the menu entry is not valid"
grep -qx 'Name\[zh_CN\]=岚禾生产管理系统' "$entry" || fail "the menu entry lacks its Chinese name"
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ "$(sed -n 's/^Icon=//p' "$entry")" = lanhe ] || fail "the menu entry's icon is not lanhe"
"${as_user[@]}" sh -c "command -v $exec_command" >/dev/null || fail "the menu entry's command $exec_command is not on the path"
[ "$(identify -format '%m %wx%h' "$icon")" = "PNG 64x64" ] || fail "the icon is not a 64x64 PNG"

# On a screen: which window is open is read from the X server, and its picture from the frame
# buffer the server keeps in a file.
step "as user $user: lanhe under Xvfb"
"${as_user[@]}" mkdir "$home/fb"
"${as_user[@]}" Xvfb -displayfd 1 -nolisten tcp -screen 0 1024x768x24 -fbdir "$home/fb" >"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 20); do
  [ -s "$work/display" ] && break
  sleep 0.5
done
display=:$(head -n 1 "$work/display")
[ "$display" != : ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
start_lanhe DISPLAY="$display"
login=""
for _ in $(seq 1 30); do
  login=$("${as_user[@]}" xwininfo -display "$display" -root -tree 2>/dev/null | grep -F '"登陆"') && break
  sleep 1
done
[ -n "$login" ] || { "${as_user[@]}" xwininfo -display "$display" -root -tree >&2; fail "no login window on the screen"; }
sleep 2
if [ -n "$screenshot" ]; then
  convert "xwd:$root$home/fb/Xvfb_screen0" "$screenshot" || fail "could not convert the screen to $screenshot"
  step "the screen is in $screenshot"
fi
stop_lanhe
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true

# The user's files stay when the package goes, and again when its configuration is purged (by
# dpkg: apt knows a package installed from a file only while it is installed).
user_files() { (cd "$root$home" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
user_files >"$work/home.sum"
uninstall() {
  step "$*"
  DEBIAN_FRONTEND=noninteractive as_root "$@" >>"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; fail "$*"; }
  for gone in /usr/bin/lanhe /usr/lib/lanhe "${entry#"$root"}"; do
    [ ! -e "$root$gone" ] || fail "$gone is still there after $*"
  done
  user_files | diff "$work/home.sum" - >&2 || fail "$* changed the user's files"
}
uninstall apt-get remove -y -q lanhe
uninstall dpkg --purge lanhe

# The packages fetched for this run serve the next one.
as_root apt-get autoclean -q >>"$work/apt.log" 2>&1
mkdir -p "$cache/archives.$$"
cp -l "$root"/var/cache/apt/archives/*.deb "$cache/archives.$$/" 2>/dev/null ||
  cp "$root"/var/cache/apt/archives/*.deb "$cache/archives.$$/"
rm -rf "$cache/archives" && mv "$cache/archives.$$" "$cache/archives"

step "package proof: every check passed"
