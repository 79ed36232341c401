#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format; `clang-format -i FILE` mends it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/ua-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/ua-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  rm -f /tmp/ua-format.$$
  exit 1
fi
rm -f /tmp/ua-format.$$
echo "format: ${#files[@]} files match .clang-format"
