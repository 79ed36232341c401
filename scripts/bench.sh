#!/usr/bin/env bash
# Builds Release and prints the performance table: each figure, its goal and the command that
# measures it. Instruction counts (callgrind) stand in for times where a loaded machine makes
# clocks noisy. Pin it with CORE=N (default 2); JOBS=N for the build (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
core=${CORE:-2}
jobs=${JOBS:-3}
build=build-bench

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DUA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target undead-avenue ua_bench >/dev/null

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
row "game logic + physics per frame (instructions, bot play, render build excluded)" "$game_ir" \
  "-" "$cost_cmd"
row "the autoplay bot's own cost" "${ratio}× the game's frame" "≤ 0.5×" "$cost_cmd"

# Allocations of steady play: ten minutes scripted and ten minutes of the bot.
alloc_cmd="$build/ua_bench --benchmark_filter=BM_SteadyPlayAllocations --benchmark_format=json"
alloc=$($pin $alloc_cmd 2>/dev/null)
allocs() {
  python3 -c "
import json,sys
for b in json.loads(sys.stdin.read())['benchmarks']:
    if b['name'].endswith('/$1'): print(f\"{b['allocs_per_playing_frame']:.3f} ({int(b['playing_frames'])} frames)\")
" <<<"$alloc"
}
row "heap allocations per Playing frame (game, no bot)" "$(allocs 0)" "0" "$alloc_cmd"
row "heap allocations per Playing frame (bot play)" "$(allocs 1)" "0" "$alloc_cmd"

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

for r in "rendered frame, offscreen, real game scene" "window under Xvfb" \
  "cold start to first frame, window under Xvfb" "peak RSS, window, 10 minutes" "draw calls"; do
  row "$r" "not measured here yet" "see issue" "-"
done

echo "Measured on $(uname -n), $(nproc) cores, $(date -u +%Y-%m-%d), pinned to core $core"
echo
echo "| Figure | Now | Goal | Command |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"
