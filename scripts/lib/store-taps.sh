# Shared by the store scripts: `taps [frame x y]...` writes the input script
# that closes the lobby's arrival popups, opens the shop tab, scrolls it to
# the ruby rows and then taps as given; $buy is the frame the ruby row's buy
# button ($STORE_BUY) may be tapped from. Source it after lib/window-shots.sh.
# Taps are in the 450 x 800 window's pixels from the lower left. By frame
# 1800 the lobby shows the daily bonus's window (its close mark at 409 697),
# then the welcome bonus's (409 735), and may show the server's notice (OK
# at 225 95): taps on the three spots in turn, twice over, close them
# whichever is on top (a tap on a lower one is taken by the upper's back;
# with nothing open, no spot holds a lobby button). The shop tab's button is at (45 37); a drag scrolls the shop up
# to its ruby rows.
# Every tutorial done, so the arrival shows only the popups the taps close.
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = tutorial | 126;"
arrival=1800
shop_tab=$((arrival + 200))
scroll=$((shop_tab + 40))
# Three drags of the shop's scroll, 50 frames each.
STORE_DRAGS=${STORE_DRAGS:-"200:700 200:700 200:540"}
buy=$((scroll + 170))
taps() {  # further taps, each "frame x y"
  local extra=("$@")
  : >"$work/script.txt"
  local spot=0 at
  for at in "409 697" "225 95" "409 735" "409 697" "225 95" "409 735"; do
    set -- $((arrival + 30 * spot)) $at
    spot=$((spot + 1))
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$1" "$2" "$3" $(($1 + 1)) "$2" "$3" >>"$work/script.txt"
  done
  printf '%d down 0 45 37\n%d up 0 45 37\n' "$shop_tab" $((shop_tab + 1)) >>"$work/script.txt"
  # The drags: press, twenty moves upwards, a rest (no fling), release.
  at=$scroll
  for drag in $STORE_DRAGS; do
    local from=${drag%:*} to=${drag#*:}
    printf '%d down 0 225 %d\n' "$at" "$from" >>"$work/script.txt"
    for i in $(seq 1 20); do
      printf '%d move 0 225 %d\n' $((at + i)) $((from + i * (to - from) / 20)) >>"$work/script.txt"
    done
    printf '%d up 0 225 %d\n' $((at + 40)) "$to" >>"$work/script.txt"
    at=$((at + 50))
  done
  for tap in "${extra[@]}"; do
    set -- $tap
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$1" "$2" "$3" $(($1 + 1)) "$2" "$3" >>"$work/script.txt"
  done
}
STORE_BUY=${STORE_BUY:-"87 301"}
