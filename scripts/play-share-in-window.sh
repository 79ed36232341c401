#!/bin/bash
# Plays a run to its end in a real 540x960 window under Xvfb :31 (no window manager), closes the
# leaderboard a new best opens, presses SHARE, reads the clipboard back through SDL and lists the
# picture saved; grabs the window at each step into the folder given.
set -u
B=${UA_GAME:-build/undead-avenue}
O=${1:-/tmp/share-shots}; mkdir -p "$O"
d=$(mktemp -d)
pics=$d/pictures
Xvfb :31 -screen 0 540x960x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
export DISPLAY=:31 SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR=$pics
g() { python3 "$(dirname "$0")/../tools/x-grab.py" :31 540 960 "$1" 0 0; }
# The clipboard lives with the window that owns it, so it is read while the game runs.
cat > "$d/clip.c" <<'C'
#include <SDL.h>
#include <stdio.h>
int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("clip", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
    SDL_Delay(200);
    char* text = SDL_GetClipboardText();
    printf("clipboard: [%s]\n", text ? text : "");
    SDL_free(text);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
C
gcc "$d/clip.c" -o "$d/clip" $(pkg-config --cflags --libs sdl2)
$B --no-ads --data-dir "$d" --set-int KORMI_TUTORIAL_AUTO_DISPLAY=1 --trace "$d/t.jsonl" > "$d/out.txt" 2>&1 &
GPID=$!
WID=$(xdotool search --sync --name "Undead Avenue" | head -1)
sleep 4
xdotool windowfocus "$WID"; sleep 0.5
xdotool key Return; sleep 9                                   # PLAY; an untouched run ends
g "$O/ranking-window.png"
xdotool mousemove --window "$WID" 270 830 click 1; sleep 1    # CLOSE
g "$O/card.png"
xdotool mousemove --window "$WID" 398 446 click 1; sleep 1.5  # SHARE
g "$O/share-toast.png"
"$d/clip"
ls -l "$pics"/*/ 2>&1
kill $GPID; wait $GPID 2>/dev/null
kill $XPID
grep -h "SHARE" "$d/out.txt"
