#!/usr/bin/env bash
# Builds Release and prints the performance table: each figure, its goal and the command that
# measures it. Instruction counts (callgrind) stand in for times where a loaded machine makes
# clocks noisy. Pin it with CORE=N (default 2); JOBS=N for the build (default 3). The render rows
# run on two software cores, RENDER_CORES (default 0,1) with LP_NUM_THREADS=2, and the window's
# under an Xvfb server of its own; MINUTES (default 10) is the length of the window's run.
set -euo pipefail
cd "$(dirname "$0")/.."
core=${CORE:-2}
jobs=${JOBS:-3}
build=build-bench

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DUA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target undead-avenue ua_bench >/dev/null
render_cores=${RENDER_CORES:-0,1}
minutes=${MINUTES:-10}

game=$build/undead-avenue
pin="taskset -c $core"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rows=()
row() { rows+=("| $1 | $2 | $3 | \`$4\` |"); }

# Game logic and the bot, by instructions inside Engine::Frame over two minutes of bot play.
cost_cmd="python3 tools/frame_cost.py $game --headless --seed 1 --seconds 120 --autoplay --data-dir $scratch/cost"
cost=$($pin $cost_cmd)
game_ir=$(python3 -c "import json,sys; print(json.loads(sys.argv[1])['game'])" "$cost")
bot_ir=$(python3 -c "import json,sys; print(json.loads(sys.argv[1])['bot'])" "$cost")
ratio=$(python3 -c "print(f'{$bot_ir / $game_ir:.2f}')")
frame_ir=$(python3 -c "import json,sys; print(json.loads(sys.argv[1])['frame'])" "$cost")
cost_frames=$(python3 -c "import json,sys; print(json.loads(sys.argv[1])['frames'])" "$cost")
# The same play natively, for the game's share of a frame in time: the program's CPU over the run
# less a start's, a frame's worth of it split by the instruction counts above. Medians of three.
cpu_of() {
  for _ in 1 2 3; do
    /usr/bin/time -o "$scratch/cpu.txt" -f '%U %S' $pin "$@" >/dev/null 2>&1
    awk '{print $1 + $2}' "$scratch/cpu.txt"
  done | sort -n | sed -n 2p
}
native_cmd="$game --headless --seed 1 --seconds 120 --autoplay --data-dir $scratch/native"
run_cpu=$(cpu_of $native_cmd)
start_cpu=$(cpu_of $game --headless --seed 1 --frames 1 --autoplay --data-dir "$scratch/native-start")
game_us=$(python3 -c "print(f'{($run_cpu - $start_cpu) / $cost_frames * 1e6 * $game_ir / $frame_ir:.1f}')")
row "game logic + physics per frame, one core (bot play; the bot's and the render build's share left out by instructions)" \
  "${game_us} µs (${game_ir} instructions)" "≤ 10 µs" "$cost_cmd; /usr/bin/time $pin $native_cmd"
row "the autoplay bot's own cost" "${ratio}× the game's frame" "≤ 0.5×" "$cost_cmd"

# Allocations of steady play: ten minutes scripted and ten minutes of the bot.
alloc_cmd="$build/ua_bench --benchmark_filter=BM_SteadyPlayAllocations --benchmark_format=json"
alloc=$($pin $alloc_cmd 2>/dev/null)
allocs() {
  python3 -c "
import json,sys
for b in json.loads(sys.stdin.read())['benchmarks']:
    if b['name'].startswith('BM_SteadyPlayAllocations/$1/'):
        grown = f\"; {int(b['growth_frames'])} frames made an object\" if b['growth_frames'] else ''
        print(f\"{b['allocs_per_playing_frame']:.4f} ({int(b['frames_that_allocate'])} of {int(b['playing_frames'])} frames allocate{grown})\")
" <<<"$alloc"
}
row "heap allocations per Playing frame of steady play (game, no bot)" "$(allocs 0/0/0)" \
  "0" "$alloc_cmd"
row "heap allocations per Playing frame of steady play (bot play)" "$(allocs 1/0/0)" "0" "$alloc_cmd"

# The longest frame of ten minutes headless, settings in a database on disk.
long_cmd="$build/ua_bench --benchmark_filter=BM_LongestFrameOfTenMinutes --benchmark_format=json"
long=$($pin $long_cmd 2>/dev/null)
longest=$(python3 -c "
import json,sys
b=json.loads(sys.stdin.read())['benchmarks'][0]
print(f\"{b['longest_ms']:.1f} ms at frame {int(b['longest_at_frame'])}; p99 {b['p99_ms']:.2f} ms; {int(b['frames_over_4ms'])} frames over 4 ms\")
" <<<"$long")
row "longest frame in a 10-minute run (headless)" "$longest" "none over 4 ms headless" "$long_cmd"

# Cold start headless: the program up to its first frame and out, median of five.
start_cmd="$game --headless --frames 1 --data-dir $scratch/start"
TIMEFORMAT=%R
start=$(for _ in 1 2 3 4 5; do
  { time $pin $start_cmd >/dev/null 2>&1; } 2>&1
done | sort -n | sed -n 3p)
row "cold start to first frame, headless (one core)" "${start} s" "-" "$start_cmd"

# The rendered rows: two software cores, as a small machine without a GPU has them.
rpin="env LP_NUM_THREADS=2 taskset -c $render_cores"
render_cmd="$build/ua_bench --benchmark_filter=BM_RenderGameScene --benchmark_format=json"
render=$(SDL_VIDEODRIVER=offscreen $rpin $render_cmd 2>/dev/null)
field() {
  python3 -c "
import json,sys
b=json.loads(sys.stdin.read())['benchmarks'][0]
print(sys.argv[1].format(**b))
" "$1" <<<"$render"
}
row "rendered frame, offscreen, real game scene (2 cores)" \
  "$(field '{median_ms:.1f} ms median, p99 {p99_ms:.1f} ({cpu_ms:.1f} ms of CPU a frame)')" \
  "≤ 4 ms median, ≤ 8 ms p99" "SDL_VIDEODRIVER=offscreen $rpin $render_cmd"

# The window under an Xvfb server of its own: the bot plays; the window logs its frames at close.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
sleep 1
export DISPLAY=$display
window_cmd="$game --autoplay --seconds $((minutes * 60)) --data-dir $scratch/window"
window_log=$scratch/window.log
/usr/bin/time -v $rpin $window_cmd >"$window_log" 2>&1 || true
frames=$(grep -o 'WINDOW: .*' "$window_log" | tail -1 | sed 's/^WINDOW: //')
row "window under Xvfb (2 cores, bot play, ${minutes} min)" "${frames:-no WINDOW: line}" \
  "≤ 12 ms median, p99 ≤ 16 ms, none held to the cap" "$rpin $window_cmd"
peak=$(grep -o 'Maximum resident set size (kbytes): [0-9]*' "$window_log" | grep -o '[0-9]*$')
row "peak RSS, window, ${minutes} minutes" "$((peak / 1024)) MB" "≤ 150 MB" \
  "/usr/bin/time -v $rpin $window_cmd"

# Cold start to the first frame on screen, timed from outside to the window's "WINDOW: first
# frame shown" line (loading the program counts), median of five; the CPU time is all the
# process's threads by then. Warm: the sounds an earlier start made are read from the data folder;
# cold: a fresh folder each run, so the sounds are made anew.
start_window() {
  local cores=$1 mode=$2
  python3 tools/first_frame.py $mode -- taskset -c "$cores" env LP_NUM_THREADS=2 \
    $game --frames 1 --data-dir "$scratch/start-window-$cores" | python3 -c "
import json,sys
r=json.loads(sys.stdin.read())
print(f\"{r['wall_ms']:.0f} ms ({r['cpu_ms']} ms of CPU)\")"
}
first_cmd="python3 tools/first_frame.py [--cold] -- taskset -c CORES env LP_NUM_THREADS=2 $game --frames 1 --data-dir DIR"
row "start to first frame, window under Xvfb (one core, sounds kept)" "$(start_window "${render_cores%%,*}")" \
  "≤ 250 ms" "$first_cmd"
row "start to first frame, window under Xvfb (two cores, sounds kept)" \
  "$(start_window $render_cores)" "≤ 250 ms" "$first_cmd"
row "start to first frame, window under Xvfb (one core, sounds made anew)" \
  "$(start_window "${render_cores%%,*}" --cold)" "-" "$first_cmd --cold"
row "start to first frame, window under Xvfb (two cores, sounds made anew)" \
  "$(start_window $render_cores --cold)" "-" "$first_cmd --cold"

row "draw calls (offscreen, real game scene)" \
  "$(field '{draw_calls_median:.0f} median, {draw_calls_max:.0f} max')" "keep ≤ 50" \
  "SDL_VIDEODRIVER=offscreen $rpin $render_cmd"

echo "Measured on $(uname -n), $(nproc) cores, $(date -u +%Y-%m-%d), pinned to core $core"
echo
echo "| Figure | Now | Goal | Command |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"
