#!/usr/bin/env bash
# Builds the Debian package, checks that it carries everything a player needs,
# and that lintian finds no error in it (stripped programs, copyright, changelog).
set -euo pipefail
build="$1"
cd "$build"
rm -rf package
timeout -s KILL 540 cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
deb=$(ls package/*.deb | head -n 1)
list=$(dpkg-deb -c "$deb" | awk '{print $6}')
missing=0
for f in ./usr/bin/kesu ./usr/bin/morv5 ./usr/bin/kesu-sim ./usr/bin/kesu-report ./usr/bin/kesu-play ./usr/bin/morv5-play \
         ./usr/share/kesu/de/KESU.MNU ./usr/share/kesu/de/KESU.TXT ./usr/share/kesu/de/KESU.SPR \
         ./usr/share/kesu/de/KESU.DAT \
         ./usr/share/kesu/en/KESU.MNU ./usr/share/kesu/en/KESU.TXT ./usr/share/kesu/en/KESU.SPR \
         ./usr/share/kesu/en/KESU.DAT \
         ./usr/share/applications/kesu.desktop ./usr/share/applications/morv5.desktop \
         ./usr/share/icons/hicolor/scalable/apps/kesu.svg ./usr/share/icons/hicolor/scalable/apps/morv5.svg \
         ./usr/share/man/man6/kesu.6.gz ./usr/share/man/man6/morv5.6.gz ./usr/share/man/man6/kesu-sim.6.gz \
         ./usr/share/man/man6/kesu-report.6.gz ./usr/share/man/man6/kesu-play.6.gz \
         ./usr/share/man/man6/morv5-play.6.gz \
         ./usr/share/doc/kesu/copyright ./usr/share/doc/kesu/changelog.gz \
         ./usr/share/doc/kesu/examples/class-0930.json ./usr/share/doc/kesu/examples/herder-0930.json \
         ./usr/share/doc/kesu/examples/farmer-0930.json ./usr/share/doc/kesu/examples/nothing.json; do
  if ! grep -qxF "$f" <<<"$list"; then
    echo "missing from $deb: $f"
    missing=1
  fi
done
dpkg-deb -f "$deb" Depends
# The debug symbols travel in a package of their own.
ls package/kesu-dbgsym_*.ddeb >/dev/null || { echo "no debug symbol package"; missing=1; }
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed (apt-get install lintian)"
  exit 1
fi
timeout -s KILL 240 lintian --fail-on error "$deb" || { echo "lintian finds errors in $deb"; missing=1; }
exit $missing
