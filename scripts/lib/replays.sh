# shellcheck shell=bash
# The recorded winning runs replayed by a cross-built runner, whose reports must match the Linux
# runner's byte for byte: sourced by scripts/web-test.sh and scripts/windows-test.sh, not run.

# Prints the Linux runner to compare with, built from the same tree: test.sh's normal build when
# there is one (CI has just made it), else a build of the runner alone in FALLBACK_DIR.
replays_linux_runner() {  # fallback-dir
  local linux=$PWD/build-test jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  if [ ! -f "$linux/CMakeCache.txt" ]; then
    linux=$1
    scripts/setup.sh "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQH_TESTS=OFF -DQH_BENCH=OFF >&2
  fi
  cmake --build "$linux" -j "$jobs" --target quiverhold-sim >/dev/null
  echo "$linux/apps/quiverhold-sim"
}

# Every recorded winning run: level N from win_levelN.txt, played until a while after its last
# input (the win is followed by 3 seconds and the switch to the title), on Linux and through
# RUNNER (a shell command given the runner's arguments, printing its report). Returns non-zero when
# a run is not won or its reports differ.
# HOOK, when given, is a function called twice a level: `HOOK args LEVEL RUN` before the runs may
# change the arrays linux_args and runner_args (each starts as --input and the run's file), and
# `HOOK check LEVEL` after them returns non-zero when what the runs wrote besides the report is
# wrong. replays_where, when set, is said after each level's frame count (where the runner ran).
replays_compare() {  # who out-dir linux-runner runner-command [hook]
  local who=$1 out=$2 linux=$3 runner=$4 hook=${5:-} runs run level last frames report won status=0
  runs=$(find tests/e2e -name 'win_level*.txt' | sort)
  [ -n "$runs" ] || { echo "$who: no recorded winning runs found" >&2; return 1; }
  mkdir -p "$out"
  for run in $runs; do
    level=$(basename "$run" .txt | sed 's/^win_level//')
    last=$(grep -v '^[[:space:]]*#' "$run" | awk 'NF { f = $1 } END { print f + 0 }')
    frames=$((last + 400))
    local args=(--level "$level" --seed 1 --frames "$frames" --report)
    local linux_args=(--input "$PWD/$run") runner_args=(--input "$PWD/$run")
    [ -z "$hook" ] || "$hook" args "$level" "$run"
    "$linux" "${args[@]}" "${linux_args[@]}" > "$out/level$level.linux.txt"
    $runner "${args[@]}" "${runner_args[@]}" | tr -d '\r' > "$out/level$level.$who.txt"
    [ -z "$hook" ] || "$hook" check "$level" || status=1
    report=$(tail -n 1 "$out/level$level.$who.txt")
    won=no
    if grep -q '"path":"assets/sounds/win.wav"' <<<"$report" && grep -q '"state":"MenuState"' <<<"$report"; then
      won=yes
    fi
    if cmp -s "$out/level$level.linux.txt" "$out/level$level.$who.txt" && [ $won = yes ]; then
      echo "$who: level $level won with $(basename "$run") ($frames frames)${replays_where:-}, report identical to Linux"
    else
      echo "$who: level $level ($(basename "$run")): won=$won, reports in $out differ:" >&2
      cmp "$out/level$level.linux.txt" "$out/level$level.$who.txt" >&2 || true
      status=1
    fi
  done
  return $status
}
