#!/usr/bin/env bash
# The start-skill and double level-up popups in a real window on a virtual
# display, over the battle background: the pictures are written with their
# widget lists, the start offer shows three cards with names and levels and a
# shuffle button inside the screen and above the battle, the double offer the
# picked skill one level up. Skipped (status 77) where Xvfb is not installed.
set -euo pipefail
pictures=$1
source_dir=$2
content_dir=$3
out_dir=${4:-}

if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: the skill popup pictures are skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -e 's|"persistentData": "[^"]*"|"persistentData": "persistent"|' \
  -e "s|\"content\": \"[^\"]*\"|\"content\": \"$content_dir\"|" \
  "$source_dir/config/settings.json" >"$work/settings.json"
export SDL_RENDER_DRIVER=software
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() {
  echo "FAILED: $1"
  [ -f "$work/log" ] && cat "$work/log"
  exit 1
}
cd "$work"
for popup in 112 113; do
  # Frame 60: the open clip and the three cards' appearance (0.2 s apart) are done.
  timeout 120 xvfb-run -a -s "-screen 0 1024x1024x24" "$pictures" --settings settings.json --popup "$popup" \
    --frames 70 --screenshot "skill_$popup.png" --screenshot-frame 60 >"$work/log" 2>&1 ||
    fail "popup $popup: exit status $?"
  [ -s "skill_$popup.png" ] || fail "no picture of popup $popup"
  [ -s "skill_$popup.widgets.txt" ] || fail "no widget list of popup $popup"
  ! grep -q 'strKey' "skill_$popup.widgets.txt" || fail "a raw text key on popup $popup"
done

list=skill_112.widgets.txt
names=$(grep -cP '^text\t[^\t]*/UIGameSkillSelectItem\(Clone\)/Name\t[^\t]*\t\S' "$list" || true)
levels=$(grep -cP '^text\t[^\t]*/UIGameSkillSelectItem\(Clone\)/Level/Text\t[^\t]*\tLv\.[0-9]+$' "$list" || true)
[ "$names" -eq 3 ] || fail "$names named cards on the start offer, not 3"
[ "$levels" -eq 3 ] || fail "$levels card levels on the start offer, not 3"
# One shuffle button, inside the 450 x 800 picture, listed after (above) every battle sprite.
shuffle=$(grep -nP '^(button|image)\t[^\t]*/Shuffle/Shuffle(Free|Ads|Ruby|RubyDisable)\t' "$list" || true)
[ "$(echo "$shuffle" | grep -c .)" -eq 1 ] || fail "not exactly one shuffle button: $shuffle"
read -r line x y w h < <(echo "$shuffle" | awk -F'\t' '{split($1, a, ":"); split($3, r, " "); print a[1], r[1], r[2], r[3], r[4]}')
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 450 ] && [ $((y + h)) -le 800 ] ||
  fail "the shuffle button ($x $y $w $h) leaves the screen"
last_battle=$(grep -n '^sprite' "$list" | tail -1 | cut -d: -f1)
[ "$line" -gt "${last_battle:-0}" ] || fail "the shuffle button is drawn below the battle"

grep -qP '^text\t[^\t]*/Card/Level/Text\t[^\t]*\tLv\.2$' skill_113.widgets.txt || fail "the double offer shows no level 2"
grep -qP '^button\t[^\t]*/DoubleUpgrade\t' skill_113.widgets.txt || fail "no double upgrade button"
grep -qP '^button\t[^\t]*/Continue\t' skill_113.widgets.txt || fail "no continue button"
if [ -n "$out_dir" ]; then cp skill_112.* skill_113.* "$out_dir/"; fi
echo "skill popup pictures passed"
