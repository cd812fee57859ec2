#!/usr/bin/env bash
# Builds the libraries of the browser build with Debian's emscripten from Debian's own source
# packages (apt-get source): SDL2, freetype, harfbuzz, SDL2_ttf, SDL2_mixer (raw and WAV sound
# only) and Box2D, into DIR/prefix. Each library is built once; a stamp file marks it done, so a
# second `make web` reuses them. Usage: scripts/web-deps.sh DIR [JOBS]
set -euo pipefail

DIR=$(realpath -m "${1:?usage: web-deps.sh DIR [JOBS]}")
JOBS=${2:-4}
PREFIX="$DIR/prefix"
SRC="$DIR/src"
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$SRC"
# Debian's emscripten runs its optimiser on node with Debian's own JavaScript modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE="$DIR/em-cache"
if [ ! -d "$EM_CACHE" ]; then
  # The packaged cache is read-only and frozen; a copy of it lets emcc write what it adds.
  cp -r /usr/share/emscripten/cache "$EM_CACHE"
fi
export EM_FROZEN_CACHE=0
CFLAGS_WEB="-O2"

# The source package's tree for PACKAGE, unpacked once under $SRC.
source_tree() {
  local pkg=$1 tree
  tree=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  if [ -z "$tree" ]; then
    (cd "$SRC" && apt-get source -qq "$pkg" > /dev/null 2>&1) || {
      echo "web-deps: apt-get source $pkg failed (is a deb-src entry there? scripts/install-deps.sh --web adds it)" >&2
      exit 1
    }
    tree=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  echo "$tree"
}

done_already() { [ -f "$DIR/$1.done" ]; }
mark_done() { touch "$DIR/$1.done"; }

if ! done_already sdl2; then
  echo "web-deps: SDL2"
  tree=$(source_tree libsdl2)
  emcmake cmake -S "$tree" -B "$DIR/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DCMAKE_C_FLAGS="$CFLAGS_WEB" > "$DIR/sdl2.log" 2>&1
  cmake --build "$DIR/build/sdl2" -j "$JOBS" >> "$DIR/sdl2.log" 2>&1
  cmake --install "$DIR/build/sdl2" >> "$DIR/sdl2.log" 2>&1
  mark_done sdl2
fi

if ! done_already freetype; then
  echo "web-deps: freetype"
  tree=$(source_tree freetype)
  emcmake cmake -S "$tree" -B "$DIR/build/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_C_FLAGS="$CFLAGS_WEB" \
    > "$DIR/freetype.log" 2>&1
  cmake --build "$DIR/build/freetype" -j "$JOBS" >> "$DIR/freetype.log" 2>&1
  cmake --install "$DIR/build/freetype" >> "$DIR/freetype.log" 2>&1
  mark_done freetype
fi

if ! done_already harfbuzz; then
  echo "web-deps: harfbuzz"
  tree=$(source_tree harfbuzz)
  # The whole library is one translation unit (harfbuzz.cc); with freetype for hb-ft.
  mkdir -p "$DIR/build/harfbuzz" "$PREFIX/include/harfbuzz"
  em++ $CFLAGS_WEB -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT \
    -I"$PREFIX/include/freetype2" -c "$tree/src/harfbuzz.cc" -o "$DIR/build/harfbuzz/harfbuzz.o" \
    > "$DIR/harfbuzz.log" 2>&1
  emar rcs "$PREFIX/lib/libharfbuzz.a" "$DIR/build/harfbuzz/harfbuzz.o"
  cp "$tree"/src/hb*.h "$PREFIX/include/harfbuzz/"
  mark_done harfbuzz
fi

if ! done_already sdl2_ttf; then
  echo "web-deps: SDL2_ttf"
  tree=$(source_tree libsdl2-ttf)
  mkdir -p "$DIR/build/sdl2_ttf"
  emcc $CFLAGS_WEB -DTTF_USE_HARFBUZZ=1 -I"$PREFIX/include/SDL2" -I"$PREFIX/include/freetype2" \
    -I"$PREFIX/include/harfbuzz" -c "$tree/SDL_ttf.c" -o "$DIR/build/sdl2_ttf/SDL_ttf.o" > "$DIR/sdl2_ttf.log" 2>&1
  emar rcs "$PREFIX/lib/libSDL2_ttf.a" "$DIR/build/sdl2_ttf/SDL_ttf.o"
  cp "$tree/SDL_ttf.h" "$PREFIX/include/SDL2/"
  mark_done sdl2_ttf
fi

if ! done_already sdl2_mixer; then
  echo "web-deps: SDL2_mixer"
  tree=$(source_tree libsdl2-mixer)
  mkdir -p "$DIR/build/sdl2_mixer"
  objs=()
  for f in src/mixer.c src/music.c src/utils.c src/effect_position.c src/effect_stereoreverse.c \
           src/effects_internal.c src/codecs/load_aiff.c src/codecs/load_voc.c src/codecs/music_wav.c \
           src/codecs/mp3utils.c; do
    o="$DIR/build/sdl2_mixer/$(basename "$f" .c).o"
    emcc $CFLAGS_WEB -DMUSIC_WAV -I"$PREFIX/include/SDL2" -I"$tree/include" -I"$tree/src" -I"$tree/src/codecs" \
      -c "$tree/$f" -o "$o" >> "$DIR/sdl2_mixer.log" 2>&1
    objs+=("$o")
  done
  emar rcs "$PREFIX/lib/libSDL2_mixer.a" "${objs[@]}"
  cp "$tree/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
  mark_done sdl2_mixer
fi

if ! done_already box2d; then
  echo "web-deps: Box2D"
  tree=$(source_tree box2d)
  emcmake cmake -S "$tree" -B "$DIR/build/box2d" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DCMAKE_CXX_FLAGS="$CFLAGS_WEB" > "$DIR/box2d.log" 2>&1
  cmake --build "$DIR/build/box2d" -j "$JOBS" >> "$DIR/box2d.log" 2>&1
  cmake --install "$DIR/build/box2d" >> "$DIR/box2d.log" 2>&1
  mark_done box2d
fi

# nlohmann-json is headers only: Debian's own installed copy.
if [ ! -d "$PREFIX/include/nlohmann" ]; then
  cp -r /usr/include/nlohmann "$PREFIX/include/"
fi
echo "web-deps: ready in $PREFIX"
