#!/usr/bin/env bash
# Makes what the browser build loads besides its code, with the desktop build (BIN):
#   OUT/content   the content, less the SVG pictures and the clips (baked below)
#   OUT/baked/art atlases of every picture at the sizes the game asked the desktop art library
#                 for while it drew its scenes, popups and a bot's day in a window at 540 x 960
#                 (the page's size), keyed as its disk cache is (stackchef_art_bake)
#   OUT/content/video/NAME.mp4/  each clip as JPEG frames at CLIP_FPS, at half size, in a
#                 folder of the clip's own name
#   OUT/fonts     the faces subset to the characters of the twelve languages and the content,
#                 at the Debian paths the font library looks in
# The bot's day runs beside the scenes, clips and faces. A stamp holding the hash of everything
# the bake reads (the two programs, the content, this script and the subsetter) skips a bake
# that would make the same files again.
# Usage: scripts/web-bake.sh BUILD_DIR OUT
set -euo pipefail
BUILD=$(realpath "${1:?usage: web-bake.sh BUILD_DIR OUT}")
OUT=$(realpath -m "${2:?usage: web-bake.sh BUILD_DIR OUT}")
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN="$BUILD/stackchef"
CLIP_FPS=${CLIP_FPS:-8}
BAKE_FRAMES=${BAKE_FRAMES:-4800}
mkdir -p "$OUT"
STAMP="$OUT/bake.done"
KEY=$( (echo "$CLIP_FPS $BAKE_FRAMES"
        cd "$ROOT" && sha256sum "$BIN" "$BUILD/stackchef_art_bake" scripts/web-bake.sh tools/web_bake/subset_fonts.py
        find content -type f -print0 | sort -z | xargs -0 sha256sum) | sha256sum | cut -d' ' -f1)
if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$KEY" ]; then
  echo "web-bake: up to date"
  exit 0
fi
rm -f "$STAMP"
start=$(date +%s)

echo "web-bake: content"
rm -rf "$OUT/content"
mkdir -p "$OUT/content"
(cd "$ROOT/content" && find . -type f ! -name '*.svg' ! -name '*.mp4' ! -name '*.md' -print0 |
  xargs -0 cp --parents -t "$OUT/content")

echo "web-bake: pictures"
CACHE="$OUT/bake-cache"
rm -rf "$CACHE" "$OUT/bake-data" "$OUT/bake-data-day"
export XDG_CACHE_HOME="$CACHE" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A bot's day in a real window at the page's size draws every frame of it, so every size the
# day's animations ask for is cached. It paces itself at 60 frames a second, so it starts first
# and the rest is made meanwhile (the cache writes each file through a temporary of its own).
day=""
if command -v xvfb-run > /dev/null; then
  env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 540x960x24" "$BIN" play --autoplay --size 540x960 --seed 7 \
    --frames "$BAKE_FRAMES" --data-dir "$OUT/bake-data-day" > /dev/null 2>&1 &
  day=$!
  # A failed step leaves no day running behind it.
  trap 'kill "$day" 2> /dev/null || true' EXIT
fi
shot() { "$BIN" shot --size 540x960 --data-dir "$OUT/bake-data" --out "$OUT/bake-shot.png" "$@" > /dev/null 2>&1 || true; }
for scene in Startup HomeScreen MapScreen OutfitScreen GameScreen; do
  for at in 0.2 1 3; do shot --scene "$scene" --at "$at"; done
done
for popup in result reward new_level new_ingredient fail pause settings rate tutorial message quest achievements; do
  shot --popup "$popup" --at 2
done
for at in 5 20 45 70 90; do shot --scene GameScreen --autoplay --at "$at"; done
rm -f "$OUT/bake-shot.png"

echo "web-bake: clips"
rm -rf "$OUT/baked/video"
for clip in "$ROOT"/content/video/*.mp4; do
  # The clip's frames take its place: content/video/NAME.mp4 is a folder in the page.
  dir="$OUT/content/video/$(basename "$clip")"
  mkdir -p "$dir"
  ffmpeg -v error -i "$clip" -vf "fps=$CLIP_FPS,scale=iw/2:-2" -q:v 4 "$dir/%04d.jpg"
  frames=$(find "$dir" -name "*.jpg" | wc -l)
  size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$dir/0001.jpg")
  printf '{"width": %d, "height": %d, "frames": %d, "rate": %d}\n' "${size%x*}" "${size#*x}" "$frames" "$CLIP_FPS" \
    > "$dir/index.json"
done

echo "web-bake: faces"
/usr/bin/python3 "$ROOT/tools/web_bake/subset_fonts.py" "$ROOT/content" "$OUT/fonts"

echo "web-bake: atlases"
if [ -n "$day" ]; then
  wait "$day" || true
  trap - EXIT
  rm -rf "$OUT/bake-data-day"
fi
mkdir -p "$OUT/baked"
rm -rf "$OUT/baked/art"
"$BUILD/stackchef_art_bake" --cache "$CACHE/stackchef" --out "$OUT/baked/art"
echo "$KEY" > "$STAMP"
echo "web-bake: done in $(($(date +%s) - start)) s"
du -sh "$OUT/content" "$OUT/content/video" "$OUT/baked/art" "$OUT/fonts"
