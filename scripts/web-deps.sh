#!/usr/bin/env bash
# Builds the libraries of the browser build with Debian's emscripten from Debian's own source
# packages (apt-get source): SDL2, freetype, harfbuzz, SDL2_ttf, SDL2_mixer (raw and WAV sound
# only) and Box2D, into DIR/prefix. No library's own configure step runs: each is a fixed list
# of its sources with the configuration its tree carries for this platform (SDL's
# SDL_config_emscripten.h, freetype's standard options), compiled by one ninja file, so all six
# build at the same time. A stamp holding this script's hash marks the set done, so a second
# `make web` reuses it and a changed recipe rebuilds it. Usage: scripts/web-deps.sh DIR [JOBS]
set -euo pipefail

DIR=$(realpath -m "${1:?usage: web-deps.sh DIR [JOBS]}")
JOBS=${2:-4}
PREFIX="$DIR/prefix"
SRC="$DIR/src"
OBJ="$DIR/obj"
STAMP="$DIR/deps.done"
RECIPE=$(sha256sum "$0" | cut -d' ' -f1)
if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$RECIPE" ]; then
  exit 0
fi
mkdir -p "$SRC" "$OBJ"
# Debian's emscripten runs its optimiser on node with Debian's own JavaScript modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
start=$(date +%s)

# The source packages' trees, unpacked once under $SRC: all missing ones in one apt-get call,
# tried three times (the archive can drop a connection).
PACKAGES=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-mixer box2d)
tree_of() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | head -n1; }
missing=()
for pkg in "${PACKAGES[@]}"; do
  [ -n "$(tree_of "$pkg")" ] || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-deps: apt-get source ${missing[*]}"
  for try in 1 2 3; do
    if (cd "$SRC" && apt-get source -qq "${missing[@]}" > "$DIR/source.log" 2>&1); then
      break
    fi
    if [ "$try" = 3 ]; then
      cat "$DIR/source.log" >&2
      echo "web-deps: apt-get source failed (is a deb-src entry there? scripts/install-deps.sh --web adds it)" >&2
      exit 1
    fi
    sleep 5
  done
fi
SDL=$(tree_of libsdl2)
FT=$(tree_of freetype)
HB=$(tree_of harfbuzz)
TTF=$(tree_of libsdl2-ttf)
MIX=$(tree_of libsdl2-mixer)
B2=$(tree_of box2d)

# SDL's sources for this platform; the files of the subsystems its configuration leaves out
# compile to nothing.
SDL_SOURCES="SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_guid.c SDL_hints.c SDL_list.c SDL_log.c
SDL_utils.c atomic/SDL_atomic.c atomic/SDL_spinlock.c audio/SDL_audio.c audio/SDL_audiocvt.c
audio/SDL_audiodev.c audio/SDL_audiotypecvt.c audio/SDL_mixer.c audio/SDL_wave.c
audio/disk/SDL_diskaudio.c audio/dummy/SDL_dummyaudio.c audio/emscripten/SDL_emscriptenaudio.c
cpuinfo/SDL_cpuinfo.c dynapi/SDL_dynapi.c events/SDL_clipboardevents.c events/SDL_displayevents.c
events/SDL_dropevents.c events/SDL_events.c events/SDL_gesture.c events/SDL_keyboard.c
events/SDL_keysym_to_scancode.c events/SDL_mouse.c events/SDL_quit.c events/SDL_scancode_tables.c
events/SDL_touch.c events/SDL_windowevents.c events/imKStoUCS.c file/SDL_rwops.c
filesystem/emscripten/SDL_sysfilesystem.c haptic/SDL_haptic.c haptic/dummy/SDL_syshaptic.c
hidapi/SDL_hidapi.c joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/controller_type.c
joystick/emscripten/SDL_sysjoystick.c joystick/virtual/SDL_virtualjoystick.c libm/e_atan2.c
libm/e_exp.c libm/e_fmod.c libm/e_log.c libm/e_log10.c libm/e_pow.c libm/e_rem_pio2.c libm/e_sqrt.c
libm/k_cos.c libm/k_rem_pio2.c libm/k_sin.c libm/k_tan.c libm/s_atan.c libm/s_copysign.c
libm/s_cos.c libm/s_fabs.c libm/s_floor.c libm/s_scalbn.c libm/s_sin.c libm/s_tan.c
loadso/dlopen/SDL_sysloadso.c locale/SDL_locale.c locale/emscripten/SDL_syslocale.c
main/dummy/SDL_dummy_main.c misc/SDL_url.c misc/emscripten/SDL_sysurl.c power/SDL_power.c
power/emscripten/SDL_syspower.c render/SDL_render.c render/SDL_yuv_sw.c
render/opengl/SDL_render_gl.c render/opengl/SDL_shaders_gl.c render/opengles/SDL_render_gles.c
render/opengles2/SDL_render_gles2.c render/opengles2/SDL_shaders_gles2.c
render/software/SDL_blendfillrect.c render/software/SDL_blendline.c render/software/SDL_blendpoint.c
render/software/SDL_drawline.c render/software/SDL_drawpoint.c render/software/SDL_render_sw.c
render/software/SDL_rotate.c render/software/SDL_triangle.c sensor/SDL_sensor.c
sensor/dummy/SDL_dummysensor.c stdlib/SDL_crc16.c stdlib/SDL_crc32.c stdlib/SDL_getenv.c
stdlib/SDL_iconv.c stdlib/SDL_malloc.c stdlib/SDL_qsort.c stdlib/SDL_stdlib.c stdlib/SDL_string.c
stdlib/SDL_strtokr.c thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c
thread/generic/SDL_syssem.c thread/generic/SDL_systhread.c thread/generic/SDL_systls.c
timer/SDL_timer.c timer/unix/SDL_systimer.c video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c
video/SDL_blit_1.c video/SDL_blit_A.c video/SDL_blit_N.c video/SDL_blit_auto.c video/SDL_blit_copy.c
video/SDL_blit_slow.c video/SDL_bmp.c video/SDL_clipboard.c video/SDL_egl.c video/SDL_fillrect.c
video/SDL_pixels.c video/SDL_rect.c video/SDL_shape.c video/SDL_stretch.c video/SDL_surface.c
video/SDL_video.c video/SDL_vulkan_utils.c video/SDL_yuv.c video/dummy/SDL_nullevents.c
video/dummy/SDL_nullframebuffer.c video/dummy/SDL_nullvideo.c video/emscripten/SDL_emscriptenevents.c
video/emscripten/SDL_emscriptenframebuffer.c video/emscripten/SDL_emscriptenmouse.c
video/emscripten/SDL_emscriptenopengles.c video/emscripten/SDL_emscriptenvideo.c
video/yuv2rgb/yuv_rgb.c"
# freetype's standard module set with its plain stdio file access (src/base/ftsystem.c) and the
# options header as shipped (its own copy of zlib for gzip, no bzip2, png, harfbuzz or brotli).
FT_SOURCES="autofit/autofit.c base/ftbase.c base/ftbbox.c base/ftbdf.c base/ftbitmap.c base/ftcid.c
base/ftdebug.c base/ftfstype.c base/ftgasp.c base/ftglyph.c base/ftgxval.c base/ftinit.c base/ftmm.c
base/ftotval.c base/ftpatent.c base/ftpfr.c base/ftstroke.c base/ftsynth.c base/ftsystem.c
base/fttype1.c base/ftwinfnt.c bdf/bdf.c bzip2/ftbzip2.c cache/ftcache.c cff/cff.c cid/type1cid.c
gzip/ftgzip.c lzw/ftlzw.c pcf/pcf.c pfr/pfr.c psaux/psaux.c pshinter/pshinter.c psnames/psnames.c
raster/raster.c sdf/sdf.c sfnt/sfnt.c smooth/smooth.c svg/svg.c truetype/truetype.c type1/type1.c
type42/type42.c winfonts/winfnt.c"
MIX_SOURCES="mixer.c music.c utils.c effect_position.c effect_stereoreverse.c effects_internal.c
codecs/load_aiff.c codecs/load_voc.c codecs/music_wav.c codecs/mp3utils.c"

esc() { printf '%s' "$1" | sed -e 's/\$/$$/g' -e 's/ /$ /g' -e 's/:/$:/g'; }
NINJA="$OBJ/build.ninja"
{
  echo "# Written by scripts/web-deps.sh."
  echo "rule cc"
  echo "  command = emcc \$flags -MD -MF \$out.d -c \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = emcc \$in"
  echo "rule cxx"
  echo "  command = em++ \$flags -MD -MF \$out.d -c \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = em++ \$in"
  echo "rule ar"
  echo "  command = rm -f \$out && emar rcs \$out \$in"
  echo "  description = emar \$out"
} > "$NINJA"

# library NAME RULE "FLAGS" ROOT "SOURCES"
library() {
  local name=$1 rule=$2 flags=$3 root=$4 objs="" src obj
  for src in $5; do
    obj="$OBJ/$name/${src%.*}.o"
    echo "build $(esc "$obj"): $rule $(esc "$root/$src")" >> "$NINJA"
    echo "  flags = $flags" >> "$NINJA"
    objs+=" $(esc "$obj")"
  done
  echo "build $(esc "$OBJ/lib/lib$name.a"): ar$objs" >> "$NINJA"
  echo "default $(esc "$OBJ/lib/lib$name.a")" >> "$NINJA"
}
O="-O2 -DNDEBUG -w"
library SDL2 cc "$O -fno-strict-aliasing -I$(esc "$SDL/include")" "$SDL/src" "$SDL_SOURCES"
library freetype cc "$O -DFT2_BUILD_LIBRARY -I$(esc "$FT/include")" "$FT/src" "$FT_SOURCES"
# harfbuzz is one translation unit (harfbuzz.cc), with freetype for hb-ft.
library harfbuzz cxx "$O -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I$(esc "$FT/include")" \
  "$HB/src" "harfbuzz.cc"
library SDL2_ttf cc "$O -DTTF_USE_HARFBUZZ=1 -I$(esc "$SDL/include") -I$(esc "$FT/include") -I$(esc "$HB/src")" \
  "$TTF" "SDL_ttf.c"
library SDL2_mixer cc "$O -DMUSIC_WAV -I$(esc "$SDL/include") -I$(esc "$MIX/include") -I$(esc "$MIX/src") -I$(esc "$MIX/src/codecs")" \
  "$MIX/src" "$MIX_SOURCES"
library box2d cxx "$O -std=c++11 -I$(esc "$B2/include") -I$(esc "$B2/src")" "$B2/src" \
  "$(cd "$B2/src" && find . -name '*.cpp' | sed 's|^\./||' | sort)"

echo "web-deps: building SDL2, freetype, harfbuzz, SDL2_ttf, SDL2_mixer and Box2D ($JOBS jobs)"
if ! ninja -C "$OBJ" -j "$JOBS" > "$DIR/build.log" 2>&1; then
  tail -n 40 "$DIR/build.log" >&2
  echo "web-deps: the build failed (whole log: $DIR/build.log)" >&2
  exit 1
fi

# The prefix the game's build reads: the libraries and their public headers.
rm -rf "$PREFIX"
mkdir -p "$PREFIX/lib" "$PREFIX/include/SDL2" "$PREFIX/include/freetype2" "$PREFIX/include/harfbuzz"
cp "$OBJ"/lib/*.a "$PREFIX/lib/"
cp "$SDL"/include/*.h "$TTF/SDL_ttf.h" "$MIX/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
cp -r "$FT/include/." "$PREFIX/include/freetype2/"
cp "$HB"/src/hb*.h "$PREFIX/include/harfbuzz/"
cp -r "$B2/include/box2d" "$PREFIX/include/"
# nlohmann-json is headers only: Debian's own installed copy.
cp -r /usr/include/nlohmann "$PREFIX/include/"
echo "$RECIPE" > "$STAMP"
echo "web-deps: ready in $PREFIX ($(($(date +%s) - start)) s)"
