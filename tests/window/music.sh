#!/usr/bin/env bash
# The background music under a virtual X server, heard through SDL's disk audio driver (which
# writes what the device plays to a file): a WAV the settings name is what plays, the tone plays
# when they name none, and a named file that is missing or no sound stops the start (exit 2) naming
# it, before any window opens.
#   music.sh XVFB_RUN ESCAPE ASSETS_DIR SETTINGS_FILE WORKDIR FONTS_DIR
set -u
xvfb=$1 escape=$2 assets=$3 settings=$4 work=$5 fonts=$6
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$*" >&2; exit 1; }

# a data folder of the game's clips, the sound files made here, and its settings with "music" set to $1 (none when empty)
data() {
  rm -rf "$work/data"
  mkdir -p "$work/data"
  ln -s "$assets" "$work/data/assets"
  ln -s "$fonts" "$work/data/fonts"
  cp "$work"/loop.wav "$work"/words.txt "$work/data/" 2> /dev/null
  if [ -n "$1" ]; then sed "1s|{|{\"music\": \"$1\",|" "$settings" > "$work/data/settings.json"
  else cp "$settings" "$work/data/settings.json"; fi
}
# window NAME: 200 frames (the title and its music from frame 130); NAME.raw what was heard
window() {
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" ESCAPE_DATA_DIR="$work/data" timeout 60 \
    "$xvfb" -a -s "-screen 0 1280x720x24" "$escape" --frames 200 --store "$work/store.json" \
    > "$work/$1.out" 2> "$work/$1.err"
  echo $? > "$work/$1.status"
}
hex() { od -An -tx1 -v "$1" | tr -d ' \n'; }

# a loop of four 16-bit samples at 8000 a second, mono: 0.5, 0.25, 0, -0.5, 400 times over; the
# device plays them as 32-bit floats at that rate, so what is heard holds their bytes in a row
quad='\x00\x40\x00\x20\x00\x00\x00\xc0'
{
  printf 'RIFF\xa4\x0c\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00'
  printf 'data\x80\x0c\x00\x00'
  for _ in $(seq 400); do printf "$quad"; done
} > "$work/loop.wav"
[ "$(stat -c %s "$work/loop.wav")" = 3244 ] || fail "the generated WAV is $(stat -c %s "$work/loop.wav") bytes, not 3244"
printf 'not a sound' > "$work/words.txt"
heard=$(printf '0000003f0000803e00000000000000bf%.0s' $(seq 32))

data loop.wav
window file
[ "$(cat "$work/file.status")" = 0 ] || fail "with loop.wav the window exited $(cat "$work/file.status"): $(cat "$work/file.err")"
hex "$work/file.raw" | grep -q "$heard" || fail "the samples of loop.wav were not what the device played"

data ""
window tone
[ "$(cat "$work/tone.status")" = 0 ] || fail "with no music named the window exited $(cat "$work/tone.status"): $(cat "$work/tone.err")"
hex "$work/tone.raw" | grep -q "$heard" && fail "with no music named the device played loop.wav"
hex "$work/tone.raw" | grep -q '[1-9a-f]' || fail "with no music named the device played silence"

for named in nothere.ogg words.txt; do
  data "$named"
  window refused
  [ "$(cat "$work/refused.status")" = 2 ] || fail "music $named: the window exited $(cat "$work/refused.status"), not 2"
  grep -qF "escape: $work/data/$named: cannot read the music: " "$work/refused.err" ||
    fail "music $named: standard error does not name the file: $(cat "$work/refused.err")"
  [ -e "$work/refused.raw" ] && fail "music $named: the audio device opened"
done
echo "the named WAV plays, the tone plays when none is named, and a bad file stops the start"
