#!/usr/bin/env bash
# The browser build's libraries: SDL2, SDL2_ttf, SDL2_mixer, FreeType, HarfBuzz, FriBidi, Bullet,
# Recast/Detour and stb, built with Debian's emscripten from Debian's own source packages into one
# static prefix, plus nlohmann-json's headers. Debian's emscripten has no working ports, so its
# `-sUSE_SDL=2` cannot be used. The prefix is kept in WEB_DEPS (default build/web-deps) with a
# stamp of the source versions and of this script, so a second run takes a moment.
# As root it installs the Debian packages it needs (and enables source packages); otherwise it
# prints the line to run and fails.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
WEB_DEPS=${WEB_DEPS:-$here/build/web-deps}
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs  # emcc's optimising link needs acorn from there

pkgs=(emscripten node-acorn chromium python3-websocket dpkg-dev libstb-dev nlohmann-json3-dev
      cmake ninja-build pkg-config make fonts-dejavu-core)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sources=(libsdl2 freetype harfbuzz fribidi bullet recastnavigation libsdl2-ttf libsdl2-mixer)
# Source packages come from the deb-src lines, which a fresh Debian 12 does not enable.
have_src=yes
apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' || have_src=no
if [ ${#missing[@]} -gt 0 ] || [ $have_src = no ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "the browser build needs, as root:"
    [ ${#missing[@]} -gt 0 ] && echo "  apt-get install -y ${missing[*]}"
    [ $have_src = no ] && echo "  deb-src lines in the apt sources (Types: deb deb-src), then apt-get update"
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if [ $have_src = no ]; then
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | while read -r line; do
        grep -qxF "$line" /etc/apt/sources.list || echo "$line" >>/etc/apt/sources.list
      done
    fi
    echo "enabled Debian source packages"
  fi
  apt-get update -qq
  [ ${#missing[@]} -gt 0 ] && { echo "installing: ${missing[*]}"; apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
fi

# The stamp: every source package's version, the compiler's, and this script.
stamp_text=$( {
  for s in "${sources[@]}"; do apt-cache showsrc "$s" | sed -n 's/^Version: //p' | head -1 | sed "s/^/$s /"; done
  emcc --version 2>/dev/null | head -1
  dpkg-query -W -f='stb ${Version}\n' libstb-dev
  dpkg-query -W -f='nlohmann-json ${Version}\n' nlohmann-json3-dev
  sha256sum "$0" | cut -d' ' -f1
} )
prefix=$WEB_DEPS/prefix
if [ -f "$WEB_DEPS/stamp" ] && [ "$(cat "$WEB_DEPS/stamp")" = "$stamp_text" ]; then
  exit 0
fi
echo "building the browser build's libraries into $prefix (a few minutes, once)"
rm -rf "$WEB_DEPS"
mkdir -p "$WEB_DEPS/src" "$prefix"
cd "$WEB_DEPS/src"
for s in "${sources[@]}"; do apt-get source -qq "$s" >/dev/null 2>&1 || { echo "apt-get source $s failed"; exit 1; }; done
srcdir() { find "$WEB_DEPS/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
log=$WEB_DEPS/build.log
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
cmake_lib() {  # NAME SOURCE-DIR ARGS...
  local name=$1 dir=$2
  shift 2
  local t0=$SECONDS
  echo "== $name" >>"$log"
  emcmake cmake -S "$dir" -B "$WEB_DEPS/obj/$name" "${common[@]}" "$@" >>"$log" 2>&1 &&
    cmake --build "$WEB_DEPS/obj/$name" -j "$JOBS" >>"$log" 2>&1 &&
    cmake --install "$WEB_DEPS/obj/$name" >>"$log" 2>&1 ||
    { echo "building $name failed; see $log"; tail -20 "$log"; exit 1; }
  echo "  $name: $((SECONDS - t0)) s"
}

cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
(
  t0=$SECONDS
  cd "$(srcdir fribidi)"
  echo "== fribidi" >>"$log"
  # config.sub knows no wasm32 host, and without --host configure would run its test programs.
  { emconfigure ./configure --prefix="$prefix" --disable-shared --enable-static --host=i686-pc-linux-gnu &&
    emmake make -C lib -j "$JOBS" && emmake make -C lib install && emmake make install-pkgconfigDATA; } \
    >>"$log" 2>&1 || { echo "building fribidi failed; see $log"; tail -20 "$log"; exit 1; }
  echo "  fribidi: $((SECONDS - t0)) s"
)
cmake_lib bullet "$(srcdir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF
cmake_lib recast "$(srcdir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF
cmake_lib sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -Dharfbuzz_DIR="$prefix/lib/cmake/harfbuzz"
# The game synthesises its clips and plays raw samples: every codec but WAVE off.
cmake_lib sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# stb: Debian's headers with their implementations compiled once.
mkdir -p "$WEB_DEPS/obj/stb" "$prefix/include" "$prefix/lib/pkgconfig"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$prefix/include/"
cat >"$WEB_DEPS/obj/stb/stb.c" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image.h"
#include "stb_image_write.h"
EOF
emcc -O2 -c "$WEB_DEPS/obj/stb/stb.c" -I"$prefix/include" -o "$WEB_DEPS/obj/stb/stb.o" >>"$log" 2>&1
emar rcs "$prefix/lib/libstb.a" "$WEB_DEPS/obj/stb/stb.o"
cat >"$prefix/lib/pkgconfig/stb.pc" <<EOF
prefix=$prefix
Name: stb
Description: single-file image libraries
Version: 0
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib -lstb
EOF

# nlohmann-json: headers and its CMake package, as Debian ships them.
cp -r /usr/include/nlohmann "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/" 2>/dev/null ||
  cp -r /usr/lib/cmake/nlohmann_json "$prefix/share/cmake/"

echo "$stamp_text" >"$WEB_DEPS/stamp"
echo "browser libraries ready in $prefix"
