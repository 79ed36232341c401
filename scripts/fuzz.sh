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
  # The seeds and what the campaign found, cut to the few inputs that cover the most: libFuzzer
  # notes each input's edges in a control file, and the inputs that add the most edges not yet
  # covered are kept, up to UA_FUZZ_KEEP (60) or until none adds any.
  scratch=$(mktemp -d)
  mkdir "$scratch/merged"
  "$binary" -merge=1 -merge_control_file="$scratch/control" "$scratch/merged" "$seeds" "$work" \
    >"$scratch/log" 2>&1 || { tail -20 "$scratch/log" >&2; exit 1; }
  python3 - "$scratch/control" "$seeds" "${UA_FUZZ_KEEP:-60}" <<'PY'
import os, shutil, sys
control, seeds, keep = sys.argv[1], sys.argv[2], int(sys.argv[3])
lines = open(control).read().splitlines()
count = int(lines[0])
files = lines[2:2 + count]
edges = {}
for line in lines[2 + count:]:
    if line.startswith("COV "):
        parts = line.split()
        edges[int(parts[1])] = set(map(int, parts[2:]))
everything = set().union(*edges.values()) if edges else set()
chosen, covered = [], set()
while len(chosen) < keep:
    best = max(edges, key=lambda i: (len(edges[i] - covered), -os.path.getsize(files[i])), default=None)
    if best is None or not edges[best] - covered:
        break
    chosen.append(best)
    covered |= edges.pop(best)
data = {files[i]: open(files[i], "rb").read() for i in chosen}
for name in os.listdir(seeds):
    os.remove(os.path.join(seeds, name))
import hashlib
for path, content in data.items():
    with open(os.path.join(seeds, hashlib.sha1(content).hexdigest()[:16]), "wb") as f:
        f.write(content)
print(f"fuzz: kept {len(chosen)} inputs covering {len(covered)} of {len(everything)} edges")
PY
  rm -rf "$scratch"
  exit 0
fi

dict=()
[[ -f tests/fuzz/$target.dict ]] && dict=(-dict="tests/fuzz/$target.dict")
# Inputs past 64 KiB find nothing the small ones do not and make every run slower.
"$binary" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$crashes/" -print_final_stats=1 "${dict[@]}" "$@" "$work" "$seeds"
