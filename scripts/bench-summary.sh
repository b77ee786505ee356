#!/usr/bin/env bash
# Builds the benchmarks in Release and prints the figures that matter at a factory's scale side by
# side with their floors (the bare statements or reads on the same data) and their goals.
# Usage: scripts/bench-summary.sh [JSON-FOLDER]   (the raw results stay in JSON-FOLDER)
# Takes about ten minutes after the build; run it on an otherwise idle machine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${LANHE_RELEASE_DIR:-build-release}
out=$(realpath -m "${1:-$build/bench-results}")
mkdir -p "$out"
programs=(bench_issueaudit bench_requirements bench_dataset bench_grids bench_import bench_startup)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLANHE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target "${programs[@]}"

run() {
  local program=$1 filter=$2
  QT_QPA_PLATFORM=offscreen "$build/bench/$program" --benchmark_filter="$filter" \
    --benchmark_format=json --benchmark_out="$out/$program.json" --benchmark_out_format=json >/dev/null
}
run bench_issueaudit 'BM_ToggleIssueAudit|BM_BareGroupedStatements'
run bench_requirements 'BM_Requirements|BM_GroupByFloor'
run bench_dataset 'BM_OpenQuerySet|BM_BareQuery$|BM_OpenMillionRows|BM_BareMillionRows'
run bench_grids 'TitleClickSort/Code|Export/'
run bench_import 'BM_Import'
run bench_startup 'BM_Start'

python3 - "$out" <<'PY'
import json, sys, os, platform
folder = sys.argv[1]
times = {}
for name in os.listdir(folder):
    if name.endswith('.json'):
        with open(os.path.join(folder, name)) as f:
            data = json.load(f)
        for b in data['benchmarks']:
            scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}[b['time_unit']]
            times[b['name'].split('/iterations')[0]] = b['real_time'] * scale
# measure, benchmark, floor benchmark (or None), goal as a ratio or in milliseconds
rows = [
    ('audit of a 100-line issue', 'BM_ToggleIssueAudit', 'BM_BareGroupedStatements', ('ratio', 2)),
    ('requirements, 10,000 running orders', 'BM_Requirements', 'BM_GroupByFloor', ('ratio', 1)),
    ('start to the login dialog', 'BM_StartToLogin', 'BM_StartFloor', ('ratio', 2)),
    ('open 100,000 rows', 'BM_OpenQuerySet', 'BM_BareQuery', ('ratio', 2)),
    ('open 1,000,000 rows', 'BM_OpenMillionRows', 'BM_BareMillionRows', ('ratio', 2)),
    ('title sort of 1,000,000 rows', 'TitleClickSort/Code', None, ('ms', 1000)),
    ('import 10,000 rows (.xls)', 'BM_ImportXls', None, ('ms', 2000)),
    ('import 10,000 rows (.xlsx)', 'BM_ImportXlsx', None, ('ms', 2000)),
    ('import 10,000 rows (.csv)', 'BM_ImportCsv', None, ('ms', 2000)),
    ('export 100,000 rows (text)', 'Export/Text', None, ('ms', 2000)),
    ('export 100,000 rows (CSV)', 'Export/Csv', None, ('ms', 2000)),
    ('export 100,000 rows (web page)', 'Export/Html', None, ('ms', 2000)),
    ('export 100,000 rows (.xlsx)', 'Export/Xlsx', None, ('ms', 2000)),
]
print(f"{platform.node()}, {os.cpu_count()} cores, {platform.platform()}")
print(f"{'measure':38} {'ms':>9} {'floor ms':>9} {'ratio':>6}  goal")
for label, name, floor, (kind, goal) in rows:
    if name not in times:
        print(f"{label:38} {'missing':>9}")
        continue
    ours = times[name]
    if floor and floor in times:
        ratio = ours / times[floor]
        met = 'met' if ratio <= goal else 'NOT met'
        print(f"{label:38} {ours:9.1f} {times[floor]:9.1f} {ratio:6.2f}  <= {goal}x floor: {met}")
    else:
        met = 'met' if ours < goal else 'NOT met'
        print(f"{label:38} {ours:9.1f} {'':>9} {'':>6}  < {goal} ms: {met}")
PY
