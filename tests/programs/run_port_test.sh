#!/usr/bin/env bash
# ./run web refuses a port that is no number from 1 to 65535 before it installs
# or builds anything, so that nothing else reaches the server's command line.
set -u
run="$1"
fail=0
while IFS='|' read -r env arg; do
  out="$(env $env "$run" web $arg 2>&1 </dev/null)"
  status=$?
  if [ "$status" -ne 2 ] || [[ "$out" != *"the port must be a number from 1 to 65535"* ]]; then
    echo "FAIL: ${env:+$env }run web $arg gave status $status: $out"
    fail=1
  fi
done <<'CASES'
|--port 0
|--port 65536
|--port=8x
|--port -1
|--port 1e3
PORT=abc|
PORT=;echo|
PORT=80|--port 99999
CASES
out="$("$run" web --port 2>&1)"
[ $? -eq 2 ] && [[ "$out" == *"--port needs a number"* ]] || { echo "FAIL: a bare --port: $out"; fail=1; }
exit "$fail"
