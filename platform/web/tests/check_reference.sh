#!/bin/sh
# The screens the browser tests compare the page with are the headless
# program's own: the same dumps and files for the same script, and a picture
# for every screen.
#   check_reference.sh REFERENCE-PROGRAM PROGRAM kesu|morv5 KEYS [DATA-DIR]
set -eu
tool=$1 program=$2 game=$3 keys=$4 data=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/reference" "$work/headless"
if [ -n "$data" ]; then
  cp "$data"/KESU.* "$work/reference/"
  cp "$data"/KESU.* "$work/headless/"
fi
(cd "$work/reference" && "$tool" "$game" "$keys" screens)
(cd "$work/headless" && "$program" --headless --keys "$keys" --screens screens)
for f in "$work/headless"/* "$work/headless/screens"/*; do
  [ -d "$f" ] || cmp "$f" "$work/reference/${f#"$work/headless/"}"
done
screens=$(ls "$work/headless/screens" | grep -c '\.txt$')
pictures=$(ls "$work/reference/screens" | grep -c '\.ppm$')
if [ "$screens" != "$pictures" ]; then
  echo "$pictures pictures for $screens screens"
  exit 1
fi
echo "$screens screens, the same as headless"
