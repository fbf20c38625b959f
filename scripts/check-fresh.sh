#!/usr/bin/env bash
# Proves the README's commands on a brand-new Debian 12 or 13: makes a
# minimal root with debootstrap from this machine's Debian package source
# (the same URIs, with the chosen release's suites), puts a clean clone of
# the committed HEAD in it, and runs the commands there as root, one after
# the other, reporting each one's result and time. Every order gets a fresh
# copy of the new root. Needs root, the package source and several minutes;
# not part of .ci/run.
#
#   check-fresh.sh [--keep] [--release bookworm|trixie] [ORDER ...]
#
# --release picks the root's Debian (bookworm is 12, trixie 13); without it,
# this machine's own. An ORDER is a comma-separated list of steps; the
# default is "readme" (the README's order, then remove) and
# "reverse,readme" (the other way round, then the README's order again in
# the same root). Steps:
#   run check-version test screenshots install install-deb check-package bench
#   remove (scripts/install.sh remove; /usr/local must be as the root had it)
#   build-windows (scripts/build-windows.sh: the Windows program)
#   user-install, user-remove (scripts/install.sh and its remove as a user
#   with sudo)
# CHECK_FRESH_CPUS=6 keeps the roots' builds and tests on six processors
# (a list such as 4-5 names them); CHECK_FRESH_DIR (default /var/tmp) holds
# the roots and the logs; --keep leaves them there.
set -euo pipefail
# One block, read whole before it starts: editing this file while it runs
# cannot change what runs.
{
src=$(cd "$(dirname "$0")/.." && pwd)
keep=0
release=""
while [ $# -gt 0 ]; do
  case $1 in
    --keep) keep=1; shift ;;
    --release)
      release=${2:-}
      case $release in
        bookworm|trixie) ;;
        *) echo "check-fresh.sh: --release takes bookworm or trixie" >&2; exit 2 ;;
      esac
      shift 2 ;;
    *) break ;;
  esac
done
orders=("$@")
[ ${#orders[@]} -gt 0 ] || orders=(readme reverse,readme)
[ "$(id -u)" -eq 0 ] || { echo "check-fresh.sh: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }

# The README's commands, in the README's order, as the README writes them.
readme_steps=(run test screenshots install install-deb check-package build-windows bench check-version)
declare -A command=(
  [run]="bash scripts/run.sh"
  [check-version]="objcopy -O binary --only-section=.kurenopi_version build/run/shell/kurenopi /dev/stdout | strings -e S"
  [test]="bash scripts/test.sh"
  [screenshots]="bash scripts/screenshots.sh"
  [install]="bash scripts/install.sh"
  [install-deb]="bash scripts/install.sh deb"
  [check-package]="bash scripts/check-package.sh"
  [bench]="bash scripts/bench.sh"
  [remove]="bash scripts/install.sh remove"
  [build-windows]="bash scripts/build-windows.sh"
  [user-install]="bash scripts/install.sh"
  [user-remove]="bash scripts/install.sh remove"
)
# The README must still say each command, in this order; otherwise this
# script checks something the README does not promise.
line=0
for step in "${readme_steps[@]}"; do
  at=$(grep -nF -- "${command[$step]}" "$src/README.md" | head -n 1 | cut -d: -f1)
  if [ -z "$at" ] || [ "$at" -lt "$line" ]; then
    echo "check-fresh.sh: README.md does not say '${command[$step]}' after line $line" >&2
    exit 2
  fi
  line=$at
done
# remove ends the README's order, wherever the README says it.
grep -qF -- "${command[remove]}" "$src/README.md" ||
  { echo "check-fresh.sh: README.md does not say '${command[remove]}'" >&2; exit 2; }

commit=$(git -C "$src" rev-parse HEAD)
if [ -n "$(git -C "$src" status --porcelain)" ]; then
  echo "note: the working tree has uncommitted changes; only commit ${commit:0:12} is checked"
fi

# This machine's Debian sources, deb822 stanzas and one-line entries alike,
# for its own release's suites (bookworm, bookworm-updates,
# bookworm-security), turned into the chosen release's.
host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$host" ] || { echo "check-fresh.sh: /etc/os-release names no release" >&2; exit 2; }
release=${release:-$host}
case $release in
  bookworm) number=12 ;;
  trixie) number=13 ;;
esac
sources=$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } | awk '
  function flush() { if (uris != "" && types ~ /(^| )deb( |$)/ && enabled != "no") {
      n = split(uris, u, " "); m = split(suites, s, " ")
      for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print "deb " u[i] " " s[j] " " comps }
    uris = suites = comps = types = enabled = "" }
  /^[ \t]*#/ { next }
  /^deb[ \t]/ { sub(/\[[^]]*\] */, ""); print; next }
  /^[ \t]*$/ { flush(); next }
  /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
  /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
  /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
  /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
  /^Enabled:/ { sub(/^Enabled:[ \t]*/, ""); enabled = tolower($0) }
  END { flush() }' | awk -v host="$host" -v release="$release" '
    $3 == host || index($3, host "-") == 1 { $3 = release substr($3, length(host) + 1); print }' | sort -u)
mirror=$(awk -v release="$release" '$3 == release {print $2; exit}' <<<"$sources")
[ -n "$mirror" ] || { echo "check-fresh.sh: no Debian $host source in /etc/apt/sources.list*" >&2; exit 2; }

if ! command -v debootstrap >/dev/null 2>&1; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

work=$(mktemp -d "${CHECK_FRESH_DIR:-/var/tmp}/kurenopi-fresh.XXXXXX")
logs=$work/logs
mkdir -p "$logs"
mounted=()
release() {  # ends whatever a step left running in the roots, then unmounts
  local i root pid
  for root in "$work"/root-*; do
    [ -d "$root" ] || continue
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
      [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null || true
    done
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" || true
  done
  mounted=()
}
cleanup() {
  release
  if [ $keep -eq 0 ] && ! grep -q " $work/" /proc/mounts; then
    rm -rf --one-file-system "$work"
  else
    echo "kept: $work"
  fi
}
trap cleanup EXIT
# Interrupted, it still ends what runs in the roots and unmounts them.
trap 'exit 130' INT TERM

echo "== debootstrap: Debian $number ($release, minbase) from $mirror"
base=$work/base
start=$(date +%s)
if ! debootstrap --variant=minbase bookworm "$base" "$mirror" >"$logs/debootstrap.log" 2>&1; then
  echo "debootstrap failed; last lines of $logs/debootstrap.log:"; tail -n 20 "$logs/debootstrap.log"
  keep=1; exit 1
fi
printf '%s\n' "$sources" >"$base/etc/apt/sources.list"
# The machine's own fetch settings (proxies, a mirror's date checks) go with
# its source; nothing else of its configuration does, nor any file a
# package owns (another release's package has its own version of it, and
# dpkg would stop to ask which to keep).
for f in /etc/apt/apt.conf.d/*; do
  grep -q '^[[:space:]]*Acquire::' "$f" 2>/dev/null && ! dpkg -S "$f" >/dev/null 2>&1 &&
    cp "$f" "$base/etc/apt/apt.conf.d/"
done
cp /etc/resolv.conf "$base/etc/resolv.conf"
chroot "$base" apt-get clean
echo "   done in $(( $(date +%s) - start )) s: $(chroot "$base" dpkg-query -W | wc -l) packages"

in_root() {  # in_root ROOT USER COMMAND: runs COMMAND in the clone, as a login would
  local root=$1 user=$2 cmd=$3 home=/root
  [ "$user" = root ] || home=/home/$user
  local cpus=()
  case ${CHECK_FRESH_CPUS:-} in
    "") ;;
    *[!0-9]*) cpus=(taskset -c "$CHECK_FRESH_CPUS") ;;
    *) cpus=(taskset -c "0-$((CHECK_FRESH_CPUS - 1))") ;;
  esac
  local as=(/bin/bash -c)
  [ "$user" = root ] || as=(/bin/su -s /bin/bash "$user" -c)
  "${cpus[@]}" chroot "$root" /usr/bin/env -i HOME="$home" USER="$user" LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    "${as[@]}" "cd $home/kurenopi && $cmd" </dev/null
}

local_tree() { (cd "$1/usr/local" && find . | sort); }

# check STEP LOG STATUS ROOT: says whether the step did its job.
check() {
  local step=$1 log=$2 status=$3 root=$4
  case $step in
    run)
      # No display in the root: the program is built and started, and says so.
      [ "$status" -ne 0 ] && [ "$(tail -n 1 "$log")" = "kurenopi: cannot open X display" ] \
        && echo "built; the program says: $(tail -n 1 "$log")" ;;
    check-version)
      [ "$status" -eq 0 ] && grep -q 'フラクタル山岳ビューア' "$log" && grep -q '1, 0, 0, 1' "$log" \
        && echo "$(grep -c . "$log") lines, e.g. $(grep -A1 FileDescription "$log" | tr '\n' ' ')" ;;
    test)
      [ "$status" -eq 0 ] || return 1
      local trees; trees=$(grep -E '^== build/(release|asan|windows): [0-9]+ tests' "$log" | tr '\n' ' ')
      [ "$(grep -c '^100% tests passed' "$log")" -eq 3 ] \
        && [ "$(grep -cE '^== build/(release|asan|windows): [0-9]+ tests' "$log")" -eq 3 ] \
        && echo "$trees; $(grep '^100% tests passed' "$log" | head -n 1)" ;;
    screenshots)
      [ "$status" -eq 0 ] && [ -s "$root/root/kurenopi/docs/main-window.png" ] && tail -n 1 "$log" ;;
    install|user-install)
      [ "$status" -eq 0 ] && [ -x "$root/usr/local/bin/kurenopi" ] \
        && [ -f "$root/usr/local/share/metainfo/io.github.kurenopi.kurenopi.metainfo.xml" ] \
        && grep -qE -- '-- (Installing|Up-to-date): /usr/local/bin/kurenopi$' "$log" \
        && echo "/usr/local/bin/kurenopi and its desktop files installed$([ "$step" = user-install ] && echo ' through sudo')" ;;
    remove|user-remove)
      # Every file in CMake's manifest of the install is gone, and every
      # folder on their way that was not there before, unless something
      # not ours is in it now; what was there before stays. Packages the
      # steps pulled in may make folders and files of their own there
      # (fontconfig's share/fonts, the desktop database's mimeinfo.cache):
      # those stay, and are named.
      local left="" others="" entry
      [ "$status" -eq 0 ] && grep -q '^install.sh remove: [0-9]* files removed' "$log" || return 1
      while IFS= read -r entry; do
        case $entry in
          "< "*) left+=" gone:${entry#< .}" ;;
          "> "*)
            entry=/usr/local${entry#> .}
            if [ -f "$work/manifest.list" ] && grep -qxF -- "$entry" "$work/manifest.list"; then
              left+=" $entry"
            elif [ -d "$root$entry" ] && [ ! -L "$root$entry" ] && [ -f "$work/manifest.list" ] &&
                 grep -qF -- "$entry/" "$work/manifest.list" && [ -z "$(ls -A "$root$entry")" ]; then
              left+=" $entry"
            else
              others+=" $entry"
            fi ;;
        esac
      done < <(diff "$work/usr-local.list" <(local_tree "$root") || true)
      if [ -f "$work/manifest.list" ]; then
        while IFS= read -r entry || [ -n "$entry" ]; do
          if [ -e "$root$entry" ] || [ -L "$root$entry" ]; then left+=" $entry"; fi
        done < "$work/manifest.list"
      fi
      [ -z "$left" ] || { echo "left in /usr/local:$left"; return 1; }
      echo "$(tail -n 1 "$log" | sed 's/^install.sh remove: //'); nothing of ours left${others:+; made since by others:$others}" ;;
    build-windows)
      # A PE executable that imports no DLL but the system's own.
      local exe=$root/root/kurenopi/build/windows/kurenopi.exe others
      [ "$status" -eq 0 ] && [ -f "$exe" ] && [ "$(head -c 2 "$exe")" = MZ ] || return 1
      others=$(sed -n 's/^imports: //p' "$log" | grep -viE '^(kernel32|user32|gdi32|opengl32|glu32|msvcrt)\.dll$' || true)
      [ -z "$others" ] || { echo "imports$others"; return 1; }
      echo "build/windows/kurenopi.exe, $(stat -c %s "$exe") bytes, imports $(sed -n 's/^imports: //p' "$log" | paste -sd ' ')" ;;
    install-deb)
      [ "$status" -eq 0 ] && [ -x "$root/usr/bin/kurenopi" ] \
        && echo "package $(chroot "$root" dpkg-query -W -f='${Package} ${Version} ${Status}' kurenopi)" ;;
    check-package)
      [ "$status" -eq 0 ] && grep -q '^check-package: all checks passed' "$log" \
        && grep -E '^(lintian|desktop entry|metainfo|icons):' "$log" | paste -sd ';' | sed 's/;/; /g' ;;
    bench)
      [ "$status" -eq 0 ] || return 1
      local b missing=""
      for b in terrain_bench render_bench shell_bench; do grep -q "^== $b" "$log" || missing+=" $b"; done
      [ -z "$missing" ] && echo "ran terrain_bench, render_bench, shell_bench" ;;
    *) return 1 ;;
  esac
}

overall=0
n=0
for order in "${orders[@]}"; do
  n=$((n + 1))
  root=$work/root-$n
  steps=()
  for step in ${order//,/ }; do
    case $step in
      readme) steps+=("${readme_steps[@]}" remove) ;;
      # The version block is read from the tree run.sh builds, so it stays
      # right after it.
      # remove comes first, with nothing installed, and again before the
      # user's install, so that each install starts from the root's
      # /usr/local and each remove must bring it back.
      reverse) steps+=(remove bench build-windows check-package install-deb install screenshots test run check-version remove
                       user-install user-remove) ;;
      *) [ -n "${command[$step]:-}" ] || { echo "unknown step: $step" >&2; exit 2; }; steps+=("$step") ;;
    esac
  done
  echo "== order $n: ${steps[*]} (a fresh root)"
  cp -a "$base" "$root"
  git clone -q "$src" "$root/root/kurenopi"
  git -C "$root/root/kurenopi" checkout -q --detach "$commit"
  rm -rf "$root/root/kurenopi/.git"
  for m in proc sys dev dev/pts tmp; do
    case $m in
      proc) mount -t proc proc "$root/proc" ;;
      sys) mount -t sysfs sys "$root/sys" ;;
      # The host's /tmp: X servers in the root share the host's network
      # namespace (and so its abstract X sockets), so both must see the
      # same display locks to pick free display numbers.
      *) mount --bind "/$m" "$root/$m" ;;
    esac
    mounted+=("$root/$m")
  done
  i=0
  for step in "${steps[@]}"; do
    i=$((i + 1))
    log=$logs/order$n-$(printf %02d $i)-$step.log
    user=root
    if [ "${step#user-}" != "$step" ]; then
      user=newcomer
      if ! chroot "$root" id newcomer >/dev/null 2>&1; then
        {
          chroot "$root" apt-get install -y -qq --no-install-recommends sudo
          chroot "$root" useradd -m -G sudo -s /bin/bash newcomer
          echo 'newcomer ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/newcomer"
          cp -a "$root/root/kurenopi" "$root/home/newcomer/kurenopi"
          rm -rf "$root/home/newcomer/kurenopi/build"
          chroot "$root" chown -R newcomer:newcomer /home/newcomer/kurenopi
        } >"$log.setup" 2>&1
      fi
    fi
    # What /usr/local holds before an install of ours (the packages a step
    # installs may make folders there too): the remove after it must leave
    # it so. A remove with no install before it must change nothing.
    case $step in
      install|user-install) local_tree "$root" >"$work/usr-local.list" ;;
      remove|user-remove) [ -f "$work/usr-local.list" ] || local_tree "$root" >"$work/usr-local.list" ;;
    esac
    start=$(date +%s)
    status=0
    in_root "$root" "$user" "${command[$step]}" >"$log" 2>&1 || status=$?
    took=$(( $(date +%s) - start ))
    result=$(check "$step" "$log" "$status" "$root") && passed=1 || passed=0
    case $step in
      # CMake's own list of what the install put there, for the remove.
      install) cp "$root/root/kurenopi/build/package/install_manifest.txt" "$work/manifest.list" 2>/dev/null || true ;;
      user-install) cp "$root/home/newcomer/kurenopi/build/package/install_manifest.txt" "$work/manifest.list" 2>/dev/null || true ;;
      remove|user-remove) rm -f "$work/usr-local.list" "$work/manifest.list" ;;
    esac
    if [ $passed -eq 1 ]; then
      printf '   PASS %-14s %4d s  %s\n' "$step" "$took" "$result"
    else
      printf '   FAIL %-14s %4d s  exit %d; %s; last lines of %s:\n' "$step" "$took" "$status" "$result" "$log"
      tail -n 15 "$log" | sed 's/^/        /'
      overall=1
      keep=1
    fi
  done
  release
  rm -f "$work/usr-local.list" "$work/manifest.list"
done
[ $overall -eq 0 ] && echo "check-fresh: every step passed" || echo "check-fresh: some steps failed"
exit $overall
}
