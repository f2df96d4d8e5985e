#!/bin/sh
# Runs one Qt Test executable for CTest. It passes only when it exits with 0 and has printed its
# totals with no failure: code under test that ends the process early (an exit with 0 half-way
# through) would otherwise pass with every test after it unrun.
out=$(mktemp) || exit 1
"$@" >"$out" 2>&1
rc=$?
cat "$out"
if [ "$rc" -eq 0 ]; then
  if ! grep -Eq '^Totals: [0-9]+ passed, [0-9]+ failed' "$out"; then
    echo "run-qtest: $1 ended before printing its totals"
    rc=1
  elif grep -E '^Totals: ' "$out" | grep -Evq ', 0 failed,'; then
    echo "run-qtest: $1 reported failures"
    rc=1
  fi
fi
rm -f "$out"
exit "$rc"
