#!/usr/bin/env bash
# Runs one fuzz target for a time, starting from its checked-in corpus:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer flags...]   e.g. scripts/fuzz.sh layout 600 -jobs=3
#   scripts/fuzz.sh --merge TARGET   folds what a campaign found into the checked-in corpus, minimised
#   scripts/fuzz.sh --list           the targets
# The targets are built with clang (libFuzzer, ASan, UBSan) in build-fuzz/. A campaign grows its
# own corpus in build-fuzz/corpus/TARGET; crashes land in build-fuzz/crashes/TARGET/, and each one
# found belongs in tests/fuzz/crashes/TARGET/ with its fix, where the replay test keeps it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${UA_FUZZ_BUILD:-$root/build-fuzz}

targets() {
  for f in tests/fuzz/*Fuzz.cpp; do
    basename "$f" Fuzz.cpp | sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' | tr '[:upper:]' '[:lower:]'
  done
}

if [[ ${1:-} == --list ]]; then targets; exit 0; fi
merge=0
if [[ ${1:-} == --merge ]]; then merge=1; shift; fi
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer flags...] (scripts/fuzz.sh --list)}
if ! targets | grep -x "$target" >/dev/null; then
  echo "fuzz: no target \"$target\"; the targets are: $(targets | tr '\n' ' ')" >&2
  exit 2
fi
seconds=0
if [[ $merge == 0 ]]; then
  seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
  [[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz: SECONDS must be a whole number" >&2; exit 2; }
  shift 2
else
  shift
fi

command -v clang++-14 >/dev/null || { echo "fuzz: needs clang-14 and libclang-rt-14-dev" >&2; exit 2; }
if [[ ! -f $build/CMakeCache.txt ]]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUA_FUZZ=ON \
    -DUA_BUILD_TESTS=OFF -DUA_BUILD_BENCH=OFF >/dev/null
fi
# UA_FUZZ_NO_BUILD=1 runs the target as built (a long campaign while the sources change).
if [[ -z ${UA_FUZZ_NO_BUILD:-} ]]; then
  cmake --build "$build" -j"${UA_FUZZ_JOBS:-2}" --target "fuzz_$target" >/dev/null
fi

binary=$build/fuzz/fuzz_$target
seeds=$root/tests/fuzz/corpus/$target
work=$build/corpus/$target
crashes=$build/crashes/$target
mkdir -p "$work" "$crashes"
export UA_ASSETS_DIR=$root/assets
# A crash stops the run with its stack; leaks count as crashes; UBSan findings stop it too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

if [[ $merge == 1 ]]; then
  # The smallest set of inputs that covers what the seeds and the campaign cover together.
  merged=$(mktemp -d)
  "$binary" -merge=1 "$merged" "$seeds" "$work" 2>&1 | grep -E "MERGE-OUTER: [0-9]+ new files" || true
  rm -f "$seeds"/*
  cp "$merged"/* "$seeds"/
  rm -rf "$merged"
  echo "fuzz: $target corpus: $(ls "$seeds" | wc -l) files"
  exit 0
fi

dict=()
[[ -f tests/fuzz/$target.dict ]] && dict=(-dict="tests/fuzz/$target.dict")
# Inputs past 64 KiB find nothing the small ones do not and make every run slower.
"$binary" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$crashes/" -print_final_stats=1 "${dict[@]}" "$@" "$work" "$seeds"
