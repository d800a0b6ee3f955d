#!/usr/bin/env bash
# Installs what is missing, builds every benchmark optimised (Release) in
# build-release/, runs each bench_* program and prints one table: per
# benchmark its time and every counter it reports (ms, baseline_ms, ratio,
# ...). Only ratios compare from run to run on a shared machine.
# Arguments go to every benchmark program; without any, each benchmark runs
# five times and the table shows the medians:
#   bash scripts/bench.sh --benchmark_filter=Compile --benchmark_repetitions=3
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-release"

# The benchmark programs, as each folder of bench/ declares them.
mapfile -t programs < <(grep -ho 'orvia_bench(bench_[A-Za-z0-9_]*' "$root"/bench/*/CMakeLists.txt | cut -d'(' -f2 | sort)
# The build talks on stderr: stdout holds the table alone.
bash "$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -- "${programs[@]}" >&2

args=("$@")
((${#args[@]})) || args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
export QT_QPA_PLATFORM=offscreen
failed=0
for program in "${programs[@]}"; do
  echo "Running $program" >&2
  if ! "$build/bin/$program" "${args[@]}" --benchmark_out="$results/$program.json" \
      --benchmark_out_format=json >"$results/$program.log" 2>&1; then
    failed=1
    echo "$program failed:" >&2
    # Without the offscreen platform's warnings at every window it cannot
    # raise or size, which drown the program's own.
    grep -v -e '^This plugin does not support' "$results/$program.log" | tail -n 20 >&2
  fi
done

python3 - "$results" "${programs[@]}" <<'EOF'
import json, os, sys

folder, programs = sys.argv[1], sys.argv[2:]
# What every entry of Google Benchmark's JSON holds; any other number is a
# counter of the benchmark's own.
standard = {"family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
            "iterations", "real_time", "cpu_time"}
first = ["ms", "baseline_ms", "ratio"]

rows, counters = [], []
for program in programs:
    path = os.path.join(folder, program + ".json")
    # A program whose benchmarks the filter left out writes an empty file.
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        continue
    with open(path) as f:
        entries = json.load(f).get("benchmarks", [])
    medians = [e for e in entries if e.get("aggregate_name") == "median"]
    for entry in medians or [e for e in entries if e.get("run_type") == "iteration"]:
        values = {k: v for k, v in entry.items()
                  if k not in standard and isinstance(v, (int, float)) and not isinstance(v, bool)}
        for name in values:
            if name not in counters:
                counters.append(name)
        rows.append((program.removeprefix("bench_") + ": " + entry.get("run_name", entry["name"]), entry, values))

columns = [c for c in first if c in counters] + [c for c in counters if c not in first]

to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

def number(value):
    return "%.0f" % value if abs(value) >= 1000 else "%.4g" % value

table = [["benchmark", "time_ms"] + columns]
for name, entry, values in rows:
    if entry.get("error_occurred"):
        table.append([name, "error: " + entry.get("error_message", "")] + [""] * len(columns))
        continue
    time = number(entry["real_time"] * to_ms[entry.get("time_unit", "ns")])
    table.append([name, time] + [number(values[c]) if c in values else "" for c in columns])
widths = [max(len(line[i]) for line in table) for i in range(len(table[0]))]
for line in table:
    print("  ".join([line[0].ljust(widths[0])] + [cell.rjust(width) for cell, width in zip(line[1:], widths[1:])]))
EOF
exit "$failed"
