#!/usr/bin/env bash
# Installs to a fresh prefix and plays through the launchers: the per-user
# game folder is made and filled on first use, and kesu itself, started in a
# folder without data files, still fails as the old program did: the menu file
# is read first, so its absence is run-time error 2.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
export XDG_DATA_HOME="$work/xdg"
: >"$work/empty.keys"

status=0
timeout -s KILL 60 "$work/prefix/bin/kesu-play" --headless --keys "$work/empty.keys" 2>"$work/kesu.err" || status=$?
[ "$status" -eq 97 ] || { echo "kesu-play ended with $status"; cat "$work/kesu.err"; exit 1; }
for f in KESU.MNU KESU.TXT KESU.SPR KESU.DAT; do
  cmp "$work/prefix/share/kesu/de/$f" "$XDG_DATA_HOME/kesu/$f"
done

# The language: --lang in both spellings, else the locale (en_* is English),
# each in a game folder of its own; German stays the default.
lang_case() { # expected folder, then the environment and options of the launcher
  local folder="$1"; shift
  rm -rf "$XDG_DATA_HOME/kesu" "$XDG_DATA_HOME/kesu-en"
  status=0
  env -u LC_ALL -u LC_MESSAGES "$@" --headless --keys "$work/empty.keys" 2>"$work/kesu.err" || status=$?
  [ "$status" -eq 97 ] || { echo "kesu-play ($*) ended with $status"; cat "$work/kesu.err"; exit 1; }
  local set=de other=kesu-en
  [ "$folder" = kesu-en ] && { set=en; other=kesu; }
  for f in KESU.MNU KESU.TXT KESU.SPR KESU.DAT; do
    cmp "$work/prefix/share/kesu/$set/$f" "$XDG_DATA_HOME/$folder/$f" || { echo "kesu-play ($*): $folder/$f"; exit 1; }
  done
  [ ! -e "$XDG_DATA_HOME/$other" ] || { echo "kesu-play ($*) also made $other"; exit 1; }
}
play="$work/prefix/bin/kesu-play"
lang_case kesu-en LANG=C timeout -s KILL 60 "$play" --lang en
lang_case kesu-en LANG=C timeout -s KILL 60 "$play" --lang=en
lang_case kesu-en LANG=en_GB.UTF-8 timeout -s KILL 60 "$play"
lang_case kesu LANG=en_GB.UTF-8 timeout -s KILL 60 "$play" --lang de
lang_case kesu LC_ALL=de_DE.UTF-8 LANG=en_GB.UTF-8 timeout -s KILL 60 "$play"
lang_case kesu -u LANG timeout -s KILL 60 "$play"
cmp -s "$work/prefix/share/kesu/de/KESU.MNU" "$work/prefix/share/kesu/en/KESU.MNU" &&
  { echo "the two languages have the same menus"; exit 1; }
status=0
"$play" --lang fr --headless --keys "$work/empty.keys" 2>"$work/kesu.err" || status=$?
[ "$status" -eq 2 ] && grep -q "unknown language 'fr'" "$work/kesu.err" ||
  { echo "kesu-play --lang fr ended with $status: $(cat "$work/kesu.err")"; exit 1; }

# File names in the options are the player's own, relative to where the
# launcher was started, in both spellings of an option.
mkdir "$work/here"
printf ' ' >"$work/here/intro.keys"
status=0
(cd "$work/here" && timeout -s KILL 60 "$work/prefix/bin/kesu-play" --headless --keys intro.keys \
  --screens=shots --sound-log sound.log 2>"$work/kesu.err") || status=$?
[ "$status" -eq 97 ] || { echo "kesu-play with relative names ended with $status"; cat "$work/kesu.err"; exit 1; }
[ -f "$work/here/shots/00002.txt" ] || { echo "kesu-play wrote no screens beside the key script"; exit 1; }
[ -f "$work/here/sound.log" ] || { echo "kesu-play wrote no sound log beside the key script"; exit 1; }
status=0
(cd "$work/here" && timeout -s KILL 60 "$work/prefix/bin/morv5-play" --headless --keys=intro.keys \
  2>"$work/morv5.err") || status=$?
[ "$status" -eq 97 ] || { echo "morv5-play with a relative key script ended with $status"; cat "$work/morv5.err"; exit 1; }

status=0
timeout -s KILL 60 "$work/prefix/bin/morv5-play" --headless --keys "$work/empty.keys" 2>"$work/morv5.err" || status=$?
[ "$status" -eq 97 ] || { echo "morv5-play ended with $status"; cat "$work/morv5.err"; exit 1; }
[ -f "$XDG_DATA_HOME/morv5/MORV5.DAT" ] || { echo "morv5-play wrote no MORV5.DAT"; exit 1; }

# --help names the launcher's --lang and every option of kesu, and makes no folder.
rm -rf "$XDG_DATA_HOME/kesu" "$XDG_DATA_HOME/kesu-en"
help=$("$play" --help)
for option in --lang $("$work/prefix/bin/kesu" --help | grep -o '^  --[a-z-]*'); do
  grep -q -- "^  $option " <<<"$help" || { echo "kesu-play --help does not list $option"; exit 1; }
done
[ ! -e "$XDG_DATA_HOME/kesu" ] || { echo "kesu-play --help made a game folder"; exit 1; }

# The example plans of kesu-sim's manual page play from where they are installed.
out=$("$work/prefix/bin/kesu-sim" --dat "$work/prefix/share/kesu/de/KESU.DAT" --clock 09:30:05.12 \
  --plan "$work/prefix/share/doc/kesu/examples/farmer-0930.json" --years 2 --name farmer --out "$work/sim")
grep -q "^farmer: 3 years played" <<<"$out" || { echo "the installed example plan gave: $out"; exit 1; }

mkdir "$work/bare"
cd "$work/bare"
status=0
out=$(timeout -s KILL 60 "$work/prefix/bin/kesu" --headless --keys "$work/empty.keys" 2>&1) || status=$?
[ "$status" -eq 2 ] || { echo "kesu without data files ended with $status"; exit 1; }
grep -q "^Runtime error 2 at .*KESU.MNU" <<<"$out" || { echo "kesu without data files said: $out"; exit 1; }
echo "install and launchers work"
