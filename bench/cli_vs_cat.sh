#!/usr/bin/env bash
# Whole-process cost of calendar-cli on a full two-year client file, as a ratio to `cat` of the same file.
# Batch use runs calendar-cli over thousands of client files, so start-up counts as much as the work.
#
#   bench/cli_vs_cat.sh [BUILD_DIR]     (default: build-bench, configured as a Release build)
#
# Times `totals`, and `hourly` and `csv` when this calendar-cli has them. Targets: totals at most 1.25x cat,
# hourly and csv at most 1.5x.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHS_BUILD_TESTS=OFF -DHS_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target calendar-cli >/dev/null
cli=$(realpath "$build/calendar/cli/calendar-cli")
command -v hyperfine >/dev/null || { echo "hyperfine is missing (Debian package hyperfine)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
full="$work/Full Two Years.cdb"

# Every day of the two years marked (March 1st, 2025 is a Saturday): overnight stays on odd weeks, day
# visits on even weeks.
"$cli" new --client "Full Two Years" --year 2025 --month March --out "$work/empty.cdb" >/dev/null
"$cli" pattern "$work/empty.cdb" --out "$work/half.cdb" --kind overnight --type odd \
    --weekdays Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Sunday --full-week-begins Saturday \
    --from 2025-03-01 --to 2027-02-28 --pickup 05:00PM --dropoff 08:00AM >/dev/null
"$cli" pattern "$work/half.cdb" --out "$full" --kind dayvisit --type even \
    --weekdays Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Sunday --full-week-begins Saturday \
    --from 2025-03-01 --to 2027-02-28 --pickup 09:00AM --dropoff 06:00PM >/dev/null
echo "client file: $(wc -c <"$full") bytes, $(wc -l <"$full") lines"

names=(cat totals)
commands=("cat '$full'" "'$cli' totals '$full'")
# csv writes its file into the scratch folder, overnight and day-visit columns all on.
declare -A options=([hourly]="" [csv]="--out '$work/out.csv' --weekday --overnights --on-reason --on-pickup --on-dropoff --dayvisits --dv-reason --dv-pickup --dv-dropoff")
for extra in hourly csv; do
    if ! "$cli" --help | grep -q "^  $extra "; then
        echo "skipping $extra: this calendar-cli has no such command"
    elif ! eval "'$cli' $extra '$full' ${options[$extra]}" >/dev/null 2>&1; then
        echo "skipping $extra: '$extra FILE ${options[$extra]}' did not succeed on the full file"
    else
        names+=("$extra")
        commands+=("'$cli' $extra '$full' ${options[$extra]}")
    fi
done

# Without a shell in between (-N) each run is exactly one process, as in a batch loop.
hyperfine -N --warmup 30 --min-runs 300 --export-json "$work/times.json" "${commands[@]}" >/dev/null

python3 - "$work/times.json" "${names[@]}" <<'EOF'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
names = sys.argv[2:]
cat = results[0]["median"]
targets = {"totals": 1.25, "hourly": 1.5, "csv": 1.5}
print(f"{'command':<8} {'median':>10} {'mean':>10} {'ratio to cat':>13} {'target':>7}")
missed = []
for name, r in zip(names, results):
    ratio = r["median"] / cat
    target = targets.get(name)
    print(f"{name:<8} {r['median'] * 1e3:>8.3f}ms {r['mean'] * 1e3:>8.3f}ms {ratio:>12.2f}x"
          + (f" {target:>6.2f}x" if target else ""))
    if target and ratio > target:
        missed.append(name)
print("targets: " + ("met" if not missed else "NOT met by " + ", ".join(missed)))
EOF
