#!/usr/bin/env bash
# The layer rules, read from the sources and the built libraries:
#   FLTK headers only in platform/;
#   terrain/ plain C++: no GL, no window system, no other folder's headers;
#   platform/ includes nothing of the program's own folders;
#   inside platform/, Xlib and FLTK's X interface (FL/x.H) only in x11/ and
#   fltk/, GLX only in gl/, FLTK's internals (FL_INTERNALS, Fl_X, the
#   Fl::e_* event state) only in fltk/, and the tests' hooks
#   (platform/testing/) included by no file of the layer but theirs;
#   shell/, dialogs/ and render/ see platform/winapi.h and nothing else of
#   platform/; shell/ and dialogs/ include neither GL nor X;
#   of the calls the platform defines, render/ uses only SwapBuffers,
#   wglGetCurrentDC and GetClientRect, and shell/ and dialogs/ use only
#   what platform/winapi.h declares (a file that declares a call of the
#   platform's own files itself and makes it is a breach);
#   the platform library keeps no writable object but Layer()'s record:
#   no namespace-scope, static or thread-local variable of its own.
# Every breach is listed; exit 1 when there is one.
#   layer_rules.sh <source dir> [<render library> <platform library>
#                                [<shell or dialogs library>...]]
set -uo pipefail
src=$1
render_lib=${2:-}
platform_lib=${3:-}
shift $(($# < 3 ? $# : 3))
program_libs=("$@")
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
forbid platform '^(terrain|render|shell|dialogs|resources)/' "" "platform/ depends on no part of the program"

# The layer's include lines, read once for the rules inside it.
mapfile -t platform_includes < <(includes platform)
# inside <allowed paths under platform/, a regex> <pattern the header must not match> <rule>
inside() {
  local line file header
  for line in "${platform_includes[@]}"; do
    file=${line%%:*}
    header=${line##*:}
    if [[ $header =~ $2 && ! ${file#platform/} =~ $1 ]]; then
      echo "$line: $3"
      breaches=$((breaches + 1))
    fi
  done
}
inside '^(x11|fltk)/' '^X11/|^FL/x\.H$' "Xlib and FL/x.H belong to platform/x11/ (and FLTK's internals to platform/fltk/)"
inside '^gl/' '^GL/glx\.h$' "GLX belongs to platform/gl/"
inside '^testing/|^x11/x_test_requests\.cpp$' '^platform/testing/' "no file of the layer calls the tests' hooks (platform/testing/)"
# FLTK's internals outside fltk/, comments aside.
while IFS= read -r line; do
  echo "$line: FLTK's internals belong to platform/fltk/"
  breaches=$((breaches + 1))
done < <(find "$src/platform" \( -name '*.cpp' -o -name '*.h' \) -not -path "$src/platform/fltk/*" -print0 2>/dev/null |
  xargs -0 -r grep -HnE 'FL_INTERNALS|Fl_X\b|Fl::e_[a-z_]+' |
  sed -E "s|^$src/||" |
  awk '{ code = $0; sub(/^[^:]*:[0-9]+:/, "", code); sub(/\/\/.*/, "", code)
         if (code ~ /FL_INTERNALS|Fl_X([^A-Za-z0-9_]|$)|Fl::e_[a-z_]+/) print }' |
  cut -d: -f1,2)
for folder in shell dialogs render; do
  forbid "$folder" '^platform/' "platform/winapi.h" "$folder/ sees only platform/winapi.h of the platform"
done
for folder in shell dialogs; do
  forbid "$folder" '^(GL|GLES[0-9]*|EGL|X11)/' "" "$folder/ reaches GL and X only through the platform"
done

# A library's calls into the platform: symbols it needs that the platform
# library defines, one a line.
calls_into_platform() {
  local needed
  needed=$(nm --undefined-only "$1" | awk 'NF == 2 && $1 == "U" { print $2 }' | sort -u)
  comm -12 <(echo "$needed") <(echo "$defined")
}

if [ -n "$platform_lib" ]; then
  defined=$(nm --defined-only "$platform_lib" | awk 'NF == 3 && $2 ~ /^[TWBDR]$/ { print $3 }' | sort -u)
  if [ -z "$defined" ]; then
    echo "no symbols read from $platform_lib"
    breaches=$((breaches + 1))
  fi
fi

# Writable objects of a library (data, bss, thread-local), one name a line;
# the compiler's own references to the exception personality aside.
writable_objects() {
  objdump -t -C "$1" | awk -F'\t' '
    NF >= 2 {
      n = split($1, left, " "); section = left[n]; flags = substr($1, 18, 7)
      name = $2; sub(/^[0-9a-f]+ /, "", name)
      if (section ~ /^\.(bss|data|tbss|tdata)/ && section !~ /^\.data\.rel\.ro/ &&
          flags !~ /[Fdf]/ && name !~ /^(DW\.ref\.|\.hidden DW\.ref\.)/)
        print name
    }' | sort -u
}

if [ -n "$platform_lib" ]; then
  while IFS= read -r object; do
    case $object in
    "Layer()::state" | "guard variable for Layer()::state") ;;
    *)
      echo "platform/ keeps $object outside Layer()'s record (platform/layer_state.h)"
      breaches=$((breaches + 1))
      ;;
    esac
  done < <(writable_objects "$platform_lib")
fi

if [ -n "$render_lib" ] && [ -n "$platform_lib" ]; then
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
  done < <(calls_into_platform "$render_lib")
fi

# shell/ and dialogs/: every call into the platform is one that winapi.h
# declares (by name: one of another signature would not link). The header
# without its comments, so that a name it only mentions does not count.
if [ -n "$platform_lib" ] && [ ${#program_libs[@]} -gt 0 ]; then
  declared=$(sed -E 's|//.*||' "$src/platform/winapi.h")
  for lib in "${program_libs[@]}"; do
    while IFS= read -r symbol; do
      [ -n "$symbol" ] || continue
      name=$(echo "$symbol" | c++filt)
      case $name in
      std::* | __gnu_cxx::*) continue ;; # library code both instantiate
      esac
      if [[ $name == *"("* ]]; then
        base=${name%%(*}
        pattern="\\b${base##*::}[[:space:]]*\\("
      else
        base=$name
        pattern="\\b${base##*::}\\b"
      fi
      if ! grep -qE "$pattern" <<<"$declared"; then
        echo "$(basename "$lib") calls $base of the platform, which platform/winapi.h does not declare"
        breaches=$((breaches + 1))
      fi
    done < <(calls_into_platform "$lib")
  done
fi

if [ "$breaches" -gt 0 ]; then
  echo "$breaches breach(es) of the layer rules"
  exit 1
fi
echo "layer rules hold"
