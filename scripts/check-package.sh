#!/usr/bin/env bash
# Builds the Debian package and checks that a distribution could take it:
# lintian finds no error and no warning (hardening included), the desktop
# entry and the AppStream metainfo validate, the hicolor icons are there at
# every size; then installs it with apt-get as a user would, checks that the
# installed program shows its window under Xvfb, and removes the package
# again (unless it was installed before). Needs root or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh check-package
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The package's own tree, as install.sh deb builds it: CPack's install
# manifest must never replace the one of a /usr/local install.
cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKURENOPI_SANITIZE=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr/local >/dev/null
cmake --build build/deb -j"$(nproc)" --target kurenopi
rm -f build/deb/kurenopi_*.deb
(cd build/deb && cpack >/dev/null)
deb=$(ls build/deb/kurenopi_*.deb)
echo "package: $deb"

# lintian prints every tag it finds; warnings fail as errors do.
if lintian --fail-on error,warning --display-info "$deb"; then
  echo "lintian: no error, no warning"
else
  fail "lintian"
fi

appstream_id=io.github.kurenopi.kurenopi
icon_sizes=(16 24 32 48 64 128 256)
expected=(usr/bin/kurenopi usr/share/applications/kurenopi.desktop
          usr/share/metainfo/$appstream_id.metainfo.xml usr/share/man/man1/kurenopi.1.gz
          usr/share/doc/kurenopi/copyright usr/share/doc/kurenopi/changelog.gz)
for size in "${icon_sizes[@]}"; do
  expected+=(usr/share/icons/hicolor/${size}x${size}/apps/kurenopi.png)
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in "${expected[@]}"; do
  grep -qx "\./$f" <<<"$contents" || fail "not in the package: /$f"
done

was_installed=0
[ "$(dpkg-query -W -f='${Status}' kurenopi 2>/dev/null || true)" = "install ok installed" ] && was_installed=1
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  if [ $was_installed -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq kurenopi >/dev/null || true
  fi
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null

# Validators: any remark at all (hints included) counts, so that the entry
# keeps one main category.
out=$(desktop-file-validate /usr/share/applications/kurenopi.desktop 2>&1) && [ -z "$out" ] \
  && echo "desktop entry: valid, no remarks" || fail "desktop-file-validate: $out"
# The project has no web page, and AppStream 1.0 (Debian 13) warns of the
# missing homepage: that one warning is accepted and named, as the
# package's lintian override says; any other warning or error fails.
metainfo=/usr/share/metainfo/$appstream_id.metainfo.xml
if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
  echo "metainfo: $(tail -n 1 <<<"$out")"
else
  others=$(grep -E '^[EW]: ' <<<"$out" | grep -vE '^W: [^ ]+: url-homepage-missing$' || true)
  if [ -z "$others" ] && grep -qE '^W: [^ ]+: url-homepage-missing$' <<<"$out"; then
    echo "metainfo: valid but for the accepted warning url-homepage-missing (the project has no web page)"
  else
    fail "appstreamcli validate: $out"
  fi
fi

# Each icon is a PNG of its directory's size (width and height from IHDR).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
for size in "${icon_sizes[@]}"; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/kurenopi.png
  [ -f "$icon" ] || { fail "missing after install: $icon"; continue; }
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done
pictures=$(for size in "${icon_sizes[@]}"; do
              sha256sum < /usr/share/icons/hicolor/${size}x${size}/apps/kurenopi.png 2>/dev/null
            done | sort -u | wc -l)
[ "$pictures" -eq ${#icon_sizes[@]} ] || fail "two icon sizes hold the same file"
echo "icons: ${icon_sizes[*]} pixels"

source scripts/xvfb.sh
start_xvfb
trap cleanup EXIT
/usr/bin/kurenopi &
program=$!
shown=0
for _ in $(seq 1 100); do
  if xwininfo -root -tree | grep -q '"くれのぴ ver.1.0"'; then shown=1; break; fi
  sleep 0.1
done
[ $shown -eq 1 ] && echo "installed program shows its window" || fail "installed program did not show its window"

if [ $failures -gt 0 ]; then
  echo "check-package: $failures check(s) failed" >&2
  exit 1
fi
echo "check-package: all checks passed"
