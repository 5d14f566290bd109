#!/usr/bin/env bash
# Installs emscripten and builds the WebAssembly libraries the web build links
# (SDL2, SDL2_image, SDL2_ttf with freetype, SDL2_mixer, Box2D) from Debian's
# source packages into build/web-deps. Slow the first time (SDL2 takes
# minutes); a library already built is skipped. It also installs what the
# site's build reads from this machine: the fonts it embeds, the icon
# rasteriser, brotli for the site's compressed copies and zip for the release. With --browser it also installs
# Chromium and playwright-core for the browser tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix"

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

want_browser=0
[ "${1:-}" = "--browser" ] && want_browser=1

packages=(emscripten cmake ninja-build pkg-config dpkg-dev xz-utils fonts-comfortaa librsvg2-bin brotli zip)
[ $want_browser = 1 ] && packages+=(chromium)
# npm from Debian only where there is none: a machine's own Node.js brings its own
# npm, and Debian's would fight it.
[ $want_browser = 1 ] && ! command -v npm >/dev/null && packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
apt_update() {
  [ $updated = 1 ] && return
  $sudo_cmd apt-get update -qq
  updated=1
}
if [ ${#missing[@]} -gt 0 ]; then
  apt_update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

# Debian's emscripten finds its JavaScript modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs

# apt-get source needs deb-src lines; ours sit in a file of their own.
srclist=/etc/apt/sources.list.d/googly-deb-src.sources
ensure_deb_src() {
  if [ ! -f $srclist ]; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
      $sudo_cmd tee $srclist >/dev/null
    updated=0
  fi
  apt_update
}

# Unpacks a Debian source package once (a half-done unpack is redone); prints its folder.
fetch_source() {
  local pkg=$1
  if [ ! -f "$deps/src/$pkg/.unpacked" ]; then
    ensure_deb_src >&2
    rm -rf "$deps/src/$pkg"
    mkdir -p "$deps/src/$pkg"
    (cd "$deps/src/$pkg" && apt-get source -qq "$pkg" >&2)
    touch "$deps/src/$pkg/.unpacked"
  fi
  find "$deps/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Builds and installs one CMake project into the prefix, unless its stamp says it
# was built with these same options. Size over speed: the page downloads them.
build_cmake() {
  local name=$1 src=$2
  shift 2
  local stamp=$deps/stamps/$name recipe
  recipe=$(printf "%s\n" MinSizeRel "$@"; if [ -n "${patch:-}" ]; then sha256sum <"$patch"; fi)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    echo "web-deps: $name already built"
    return
  fi
  echo "web-deps: building $name"
  local bdir=$deps/build/$name
  rm -rf "$bdir"
  emcmake cmake -S "$src" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.configure.log"
  cmake --build "$bdir" >"$deps/$name.build.log"
  cmake --install "$bdir" >"$deps/$name.install.log"
  mkdir -p "$deps/stamps"
  printf '%s' "$recipe" >"$stamp"
}

sdl=$(fetch_source libsdl2)
# What a page needs: video, events, audio and timers. SDL's own switch for a small
# static build drops the fast blitters (WebGL draws); its software renderer stays
# for a browser without WebGL.
build_cmake sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
  -DSDL_LOADSO=OFF -DSDL_DISKAUDIO=OFF "-DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1 -DSDL_VIDEO_RENDER_SW=1"

ft=$(fetch_source freetype)
# TrueType fonts only: our module list replaces FreeType's, which has every format.
patch=$root/scripts/web-deps/ftmodule.h
cp "$patch" "$ft/include/freetype/config/ftmodule.h"
build_cmake freetype "$ft" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
patch=""

common_sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")

img=$(fetch_source libsdl2-image)
# SVG art only: nanosvg is built in, so no outside image codecs are needed.
build_cmake sdl2_image "$img" "${common_sdl[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=ON

ttf=$(fetch_source libsdl2-ttf)
build_cmake sdl2_ttf "$ttf" "${common_sdl[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF

mix=$(fetch_source libsdl2-mixer)
# The short sounds are WAV made in code; the music is Ogg Vorbis, read by the
# decoder SDL2_mixer carries itself (stb_vorbis), so no outside codec library.
build_cmake sdl2_mixer "$mix" "${common_sdl[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

b2=$(fetch_source box2d)
build_cmake box2d "$b2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

json=$(fetch_source nlohmann-json3)
build_cmake nlohmann_json "$json" -DJSON_BuildTests=OFF -DJSON_Install=ON

# SDL2's satellite libraries install no pkg-config files from CMake; the
# backend finds all four through pkg-config, as on the desktop.
for lib in SDL2_image:sdl2_image SDL2_ttf:sdl2_ttf SDL2_mixer:sdl2_mixer; do
  name=${lib%%:*}
  extra=""
  [ "$name" = SDL2_ttf ] && extra=" -lfreetype"
  printf 'prefix=%s\nName: %s\nDescription: %s for WebAssembly\nVersion: 2\nRequires: sdl2\nLibs: -L${prefix}/lib -l%s%s\nCflags: -I${prefix}/include/SDL2\n' \
    "$prefix" "$name" "$name" "$name" "$extra" >"$prefix/lib/pkgconfig/$name.pc"
done

# playwright-core for the tests, Lighthouse for bench/web-lighthouse.mjs; in one
# install, as npm drops what an install without a package list does not name.
if [ $want_browser = 1 ] && { [ ! -d "$root/build/web-test/node_modules/playwright-core" ] ||
                              [ ! -d "$root/build/web-test/node_modules/lighthouse" ]; }; then
  mkdir -p "$root/build/web-test"
  (cd "$root/build/web-test" && npm install --no-save --silent playwright-core lighthouse >/dev/null)
fi
echo "web-deps: ready in $prefix"
