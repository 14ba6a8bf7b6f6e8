#!/usr/bin/env bash
# The window with the user's files, under a virtual X server: standard output stays quiet unless
# --trace asks for the trace and the device log; a store it cannot read is set aside and said on
# standard error; a folder, or a file in a missing folder, is refused as the store before anything
# is read, moved or written.
#   user_files.sh XVFB_RUN ESCAPE WORKDIR
set -u
xvfb=$1 escape=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$*" >&2; exit 1; }
window() {  # window NAME ARGS...: 160 frames reach the title screen; NAME.out, NAME.err, NAME.status
  local name=$1; shift
  SDL_AUDIODRIVER=dummy timeout 60 "$xvfb" -a -s "-screen 0 1280x720x24" "$escape" --frames 160 "$@" \
    > "$work/$name.out" 2> "$work/$name.err"
  echo $? > "$work/$name.status"
  cat "$work/$name.err"
}

# 1. a torn store, without --trace: nothing on standard output; standard error names the file,
#    why, and where it was kept
printf '{"selectCnt": 5' > "$work/torn.json"
window quiet --store "$work/torn.json"
[ "$(cat "$work/quiet.status")" = 0 ] || fail "the window with a torn store exited $(cat "$work/quiet.status")"
[ -s "$work/quiet.out" ] && fail "standard output without --trace: $(head -3 "$work/quiet.out")"
grep -qF "store: $work/torn.json: parse error" "$work/quiet.err" || fail "standard error does not say the store is torn"
grep -qF "the file is kept as $work/torn.json.bad" "$work/quiet.err" || fail "standard error does not say where the store was kept"
[ "$(cat "$work/torn.json.bad")" = '{"selectCnt": 5' ] || fail "the torn store was not kept as torn.json.bad"

# 2. --trace: the device log as it happens
window traced --store "$work/traced.json" --trace
[ "$(cat "$work/traced.status")" = 0 ] || fail "the window with --trace exited $(cat "$work/traced.status")"
for line in "rating: create" "sound: play bgSound"; do
  grep -qx "$line" "$work/traced.out" || fail "--trace did not print \"$line\""
done

# 3. stores refused: exit 2 naming the file, the folder left as it was, nothing made
mkdir "$work/folder"
echo mine > "$work/folder/notes.txt"
for store in "$work/folder" "$work/no_such_folder/store.json"; do
  window refused --store "$store"
  [ "$(cat "$work/refused.status")" = 2 ] || fail "--store $store exited $(cat "$work/refused.status"), not 2"
  grep -qF "$store: cannot be the store" "$work/refused.err" || fail "--store $store: standard error does not name it"
done
[ "$(cat "$work/folder/notes.txt")" = mine ] && [ "$(ls "$work/folder")" = notes.txt ] || fail "the folder given as the store changed"
[ -e "$work/folder.bad" ] && fail "the folder given as the store was moved to folder.bad"
[ -e "$work/no_such_folder" ] && fail "the missing folder was made"
echo "the window kept quiet, said what it did with the store, and refused what is no store"
