#!/usr/bin/env bash
# The layer rules, read from the sources and the built libraries:
#   FLTK headers only in platform/;
#   terrain/ plain C++: no GL, no window system, no other folder's headers;
#   platform/ includes nothing of the program's own folders;
#   shell/, dialogs/ and render/ see platform/winapi.h and nothing else of
#   platform/; shell/ and dialogs/ include neither GL nor X;
#   of the calls the platform defines, render/ uses only SwapBuffers,
#   wglGetCurrentDC and GetClientRect.
# Every breach is listed; exit 1 when there is one.
#   layer_rules.sh <source dir> [<render library> <platform library>]
set -uo pipefail
src=$1
render_lib=${2:-}
platform_lib=${3:-}
breaches=0

# Include lines of a folder's sources, as "file:line:header".
includes() {
  find "$src/$1" \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null |
    xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' |
    sed -E "s|^$src/||" |
    sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1:\2/'
}

# forbid <folder> <pattern the header must not match> <allowed header or ""> <rule>
forbid() {
  local line header
  while IFS= read -r line; do
    header=${line##*:}
    if [[ $header =~ $2 && $header != "$3" ]]; then
      echo "$line: $4"
      breaches=$((breaches + 1))
    fi
  done < <(includes "$1")
}

for folder in terrain render shell dialogs resources; do
  forbid "$folder" '^FL/' "" "FLTK headers belong to platform/ alone"
done
forbid terrain '^(GL|GLES[0-9]*|EGL|X11|FL)/|^gl[a-z]*\.h$' "" "terrain/ is plain C++: no GL, no window system"
forbid terrain '^(platform|render|shell|dialogs|resources)/' "" "terrain/ depends on no other folder"
forbid platform '^(terrain|render|shell|dialogs)/' "" "platform/ depends on no part of the program"
for folder in shell dialogs render; do
  forbid "$folder" '^platform/' "platform/winapi.h" "$folder/ sees only platform/winapi.h of the platform"
done
for folder in shell dialogs; do
  forbid "$folder" '^(GL|GLES[0-9]*|EGL|X11)/' "" "$folder/ reaches GL and X only through the platform"
done

# The renderer's calls into the platform: symbols it needs that the
# platform library defines.
if [ -n "$render_lib" ] && [ -n "$platform_lib" ]; then
  needed=$(nm --undefined-only "$render_lib" | awk 'NF == 2 && $1 == "U" { print $2 }' | sort -u)
  defined=$(nm --defined-only "$platform_lib" | awk 'NF == 3 && $2 ~ /^[TWBDR]$/ { print $3 }' | sort -u)
  if [ -z "$defined" ]; then
    echo "no symbols read from $platform_lib"
    breaches=$((breaches + 1))
  fi
  while IFS= read -r call; do
    [ -n "$call" ] || continue
    name=$(echo "$call" | c++filt | sed -E 's/\(.*//')
    case $name in
    SwapBuffers | wglGetCurrentDC | GetClientRect) ;;
    *)
      echo "render/ calls $name of the platform (only SwapBuffers, wglGetCurrentDC, GetClientRect)"
      breaches=$((breaches + 1))
      ;;
    esac
  done < <(comm -12 <(echo "$needed") <(echo "$defined"))
fi

if [ "$breaches" -gt 0 ]; then
  echo "$breaches breach(es) of the layer rules"
  exit 1
fi
echo "layer rules hold"
