#!/usr/bin/env bash
# The terminal frontend under tmux: programs started with --terminal, keys
# typed with send-keys, the screen read with capture-pane.
#   tmux_test.sh morv5   MORV5            the report screen, exactly as the machine holds it
#   tmux_test.sh demo    DEMO             key codes, graphics as text, print-screen
#   tmux_test.sh resize  DEMO             too small a terminal, and back
#   tmux_test.sh signals DEMO             Ctrl-C, SIGTERM, SIGHUP, SIGUSR1 and others, a run-time error stop
#   tmux_test.sh kesu    KESU DATA_DIR    title page and main menu of kesu
#   tmux_test.sh pixels  DEMO CHECK       kitty and sixel pictures, read back from the output
#   tmux_test.sh kesu-pixels KESU DATA_DIR CHECK   the same for kesu's screens
#   tmux_test.sh kesu-save KESU DATA_DIR  Ctrl-C, SIGTERM, SIGHUP in a game save it
#   tmux_test.sh kesu-stolen-lock KESU DATA_DIR  a game whose lock was taken writes nothing
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
what="$1"
shift
work="$(mktemp -d)"
# One tmux server per program started, on its own socket. No command of
# tmux's nor any program run here is waited for longer than it may take.
servers=0
T=(timeout -s KILL 20 tmux -u -L "term-test-$$-0" -f /dev/null)
# Every pane is a session of its own: whatever still runs in it (a program
# stuck after its test failed, or in the sanitizers' exit checks) is killed
# with it, so no orphan outlives the test and eats the machine.
end_server() {
    local pane
    pane="$("${T[@]}" display-message -p '#{pane_pid}' 2>/dev/null)" || pane=""
    [ -n "$pane" ] && { pkill -KILL -s "$pane" 2>/dev/null || true; }
    "${T[@]}" kill-server 2>/dev/null || true
}
cleanup() {
    # A lock holder a test started (kesu-stolen-lock) ends with it.
    [ -n "${other:-}" ] && kill "$other" 2>/dev/null
    end_server
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    "${T[@]}" capture-pane -p >&2 2>/dev/null || true
    exit 1
}

# Runs a command in a new 80 x 25 pane; its status goes to $work/rc, the
# terminal settings before and after it to $work/before and $work/after, and
# all it writes to $work/out.
start() {
    local command="$1"
    rm -f "$work/rc" "$work/before" "$work/after" "$work/go" "$work/out"
    end_server
    servers=$((servers + 1))
    T=(timeout -s KILL 20 tmux -u -L "term-test-$$-$servers" -f /dev/null)
    "${T[@]}" new-session -d -x 80 -y 25 -c "$work" \
        "trap true INT; while [ ! -e go ]; do sleep 0.02; done; stty -g >before; $command; echo \$? >rc; stty -g >after; sleep 600"
    # The command starts once its output is caught.
    "${T[@]}" pipe-pane -O "cat >>'$work/out'"
    : >"$work/go"
}

screen() { "${T[@]}" capture-pane -p; }
keys() { "${T[@]}" send-keys "$@"; }

# Waits until the screen shows the text (fixed string), at most 10 s.
wait_for() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "no '$1' on the screen"
}
wait_gone() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" || return 0
        sleep 0.1
    done
    fail "'$1' stays on the screen"
}
wait_rc() {
    for _ in $(seq 100); do
        [ -s "$work/rc" ] && [ -s "$work/after" ] && return 0
        sleep 0.1
    done
    fail "the program did not end"
}
# Waits until the file in the work folder has that many lines, at most 10 s.
wait_lines() {
    for _ in $(seq 100); do
        [ "$(wc -l 2>/dev/null <"$work/$1")" = "$2" ] && return 0
        sleep 0.1
    done
    fail "$1 does not reach $2 lines"
}
# The line (from 1) of the screen, without trailing blanks.
line() { screen | sed -n "$1p" | sed 's/ *$//'; }
expect_line() {
    local got
    got="$(line "$1")"
    [ "$got" = "$2" ] || fail "line $1 is '$got', not '$2'"
}
# The terminal is as it was: settings, normal screen, cursor, line wrap.
expect_sane() {
    cmp -s "$work/before" "$work/after" || fail "terminal settings changed: $(cat "$work/before") -> $(cat "$work/after")"
    local flags
    flags="$("${T[@]}" display-message -p '#{alternate_on} #{cursor_flag} #{wrap_flag}')"
    [ "$flags" = "0 1 1" ] || fail "alternate screen, cursor, wrap: '$flags', not '0 1 1'"
}
# The last headless screen dump of a program for a key script, trailing blanks
# cut; the files of DATA_DIR (if given) beside it.
headless_dump() {
    local program="$1" script="$2" data="${3:-}" dir="$work/headless"
    rm -rf "$dir" && mkdir -p "$dir/run"
    [ -n "$data" ] && cp "$data"/KESU.* "$dir/run/"
    printf '%s' "$script" >"$dir/keys"
    (cd "$dir/run" && timeout -s KILL 60 "$program" --headless --keys ../keys --screens ../screens >/dev/null 2>&1) || true
    # The last screen shown; of the graphics screen when there is one.
    local last
    last="$(ls "$dir"/screens/*.png 2>/dev/null | tail -1)"
    last="${last%.png}.txt"
    [ "$last" = ".txt" ] && last="$(ls "$dir"/screens/*.txt | tail -1)"
    sed 's/ *$//' "$last"
}
# The last graphics screen of a headless run as a picture, copied to $work/expected.png.
headless_picture() {
    local program="$1" script="$2" data="${3:-}" dir="$work/headless"
    headless_dump "$program" "$script" "$data" >/dev/null
    cp "$(ls "$dir"/screens/*.png | tail -1)" "$work/expected.png"
}
# Waits until the pictures in all that the program wrote are exactly the
# headless run's last graphics screen (at most 10 s).
expect_pixels() {
    local protocol="$1" program="$2" script="$3" data="${4:-}" cells="0 0" raster
    headless_picture "$program" "$script" "$data"
    for _ in $(seq 100); do
        # Sixels are in the terminal's pixels: the cell as the first whole screen has it.
        if [ "$protocol" = sixel ]; then
            raster="$(grep -aoE $'\eP0;1;0q"1;1;[0-9]+;[0-9]+' "$work/out" | awk -F';' '$5 % 80 == 0 && $6 % 25 == 0 { print $5 / 80, $6 / 25; exit }' || true)"
            cells="${raster:-0 0}"
        fi
        # shellcheck disable=SC2086
        timeout -s KILL 20 "$check" "$protocol" $cells "$work/out" "$work/expected.png" >"$work/check" 2>&1 && return 0
        sleep 0.1
    done
    fail "$protocol after '$script': $(cat "$work/check")"
}

# The graphics screen in text as the headless dumps write it: the frames taken
# off, the divider between M and A as '|'.
graphics_as_dump() {
    screen | sed -n '2,22p;24,25p' | sed 's/^│//; s/ *│ *$//; s/│/|/; s/ *$//'
}

case "$what" in
morv5)
    morv5="$1"
    start "'$morv5' --terminal"
    wait_for "READ THE TEXT AND THEN PRESS <ENTER>?"
    keys Enter
    wait_for "ARE YOU READY TO START ?"
    keys Enter
    wait_for "1. HOW MANY HA OF LAND DO YOU WANT TO  B U Y"
    expected="$(headless_dump "$morv5" '<Enter><Enter>')"
    got="$(screen | sed 's/ *$//')"
    [ "$got" = "$expected" ] || fail "the report differs from the machine's screen:
$(diff <(echo "$expected") <(echo "$got"))"
    expect_line 3 " REPORT ON YEAR                   :       1"
    expect_line 6 " TOTAL POPULATION                 :     105"
    expect_line 23 " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"
    # The cursor stands after the question, where the reply goes.
    pos="$("${T[@]}" display-message -p '#{cursor_y} #{cursor_x}')"
    [ "$pos" = "16 57" ] || fail "cursor at '$pos', not '16 57'"
    # Typing: Backspace takes back a digit, Esc the whole reply.
    keys 7 4 BSpace
    wait_for "B U Y .........? 7"
    screen | grep -qF "B U Y .........? 74" && fail "Backspace did not take the 4 back"
    keys 1 2 Escape
    wait_gone "B U Y .........? 7"
    # Yellow on red: the adapter's own colours where the terminal takes 24-bit
    # colour, the terminal's 16 otherwise or when asked for.
    for c in "COLORTERM=truecolor:--terminal:38;2;255;255;85m"$'\e'"[48;2;170;0;0m" \
        "COLORTERM=:--terminal:93m"$'\e'"[41m" \
        "COLORTERM=truecolor:--terminal --terminal-colours=16:93m"$'\e'"[41m"; do
        IFS=: read -r env options sgr <<<"$c"
        start "env $env '$morv5' $options"
        wait_for "READ THE TEXT AND THEN PRESS <ENTER>?"
        first="$("${T[@]}" capture-pane -p -e | head -1)"
        [ "$first" = $'\e['"$sgr" ] || fail "$env $options: colours $(printf %q "$first")"
    done
    ;;
demo)
    demo="$1"
    start "'$demo' --terminal"
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    expect_line 7 " ░░▓▓ äöüß ╔═╗"
    # name in send-keys, then the codes the program reads
    for k in "Up:0 72" "Down:0 80" "Left:0 75" "Right:0 77" "Home:0 71" "End:0 79" \
        "PageUp:0 73" "PageDown:0 81" "IC:0 82" "DC:127" "F1:0 59" "F5:0 63" "F10:0 68" \
        "F11:0 133" "Enter:13" "BSpace:8" "Tab:9" "ä:132" "ß:225" "Ö:153"; do
        keys "${k%%:*}"
        wait_for "KEY CODES: ${k#*:}"
        expect_line 5 " KEY CODES: ${k#*:}"
    done
    keys Escape
    wait_for "KEY CODES: 27"
    # F12 is the Print key: the text screen goes to the printer spool.
    keys F12
    for _ in $(seq 50); do [ -s "$work/printer.txt" ] && break; sleep 0.1; done
    grep -qF " KEY CODES: 27" "$work/printer.txt" || fail "F12 printed no text screen"
    keys g
    wait_for "Tastencode: -"
    keys Down
    wait_for "Tastencode: 0 80"
    expected="$(headless_dump "$demo" 'g<Down>')"
    [ "$(graphics_as_dump)" = "$expected" ] || fail "the graphics screen reads otherwise:
$(diff <(echo "$expected") <(graphics_as_dump))"
    expect_line 1 "┌───────┬────────────────────────────────┐"
    expect_line 5 "│>Zwei  │                                │"
    expect_line 23 "├───────┴────────────────────────────────┤"
    expect_line 24 "│Pfeile: Wahl  c: Grafik  t: Text        │"
    keys c
    wait_for "Anteile"
    expect_line 4 "│       │Tastencode: 99                  │"
    screen | sed -n '9,20p' | grep -q '[▀▄▌▐▖▗▘▝▚▞█░▒▂▃▅▆▊▍▋▏▕]' || fail "the chart shows no block symbols"
    keys F12
    for _ in $(seq 50); do [ -s "$work/print-00001.png" ] && break; sleep 0.1; done
    [ -s "$work/print-00001.png" ] || fail "F12 wrote no picture of the graphics screen"
    keys q
    wait_rc
    [ "$(cat "$work/rc")" = 0 ] || fail "status $(cat "$work/rc")"
    expect_sane
    ;;
resize)
    demo="$1"
    start "'$demo' --terminal"
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    "${T[@]}" resize-window -x 60 -y 20
    wait_for "Please enlarge the terminal"
    wait_for "to at least 80 x 25."
    wait_for "It is 60 x 20 now."
    screen | grep -qF "TERMINAL DEMO" && fail "the program's screen shows in a small terminal"
    "${T[@]}" resize-window -x 80 -y 24
    wait_for "It is 80 x 24 now."
    "${T[@]}" resize-window -x 80 -y 25
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    expect_line 1 " TERMINAL DEMO - TEXT SCREEN"
    expect_line 7 " ░░▓▓ äöüß ╔═╗"
    keys g
    wait_for "Tastencode: -"
    "${T[@]}" resize-window -x 79 -y 30
    wait_for "Please enlarge the terminal"
    "${T[@]}" resize-window -x 90 -y 30
    wait_for "Tastencode: -"
    # With rows to spare the bottom frame line is drawn as well.
    expect_line 26 "└────────────────────────────────────────┘"
    expect_line 2 "│       │Demo der Grafik äöü             │"
    # Wide cells need 81 columns for the graphics screen; the text screen 80.
    start "'$demo' --terminal --terminal-cells=wide"
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    keys g
    wait_for "to at least 81 x 25."
    "${T[@]}" resize-window -x 81 -y 25
    wait_for "T a s t e n c o d e :   -"
    expect_line 3 "│> E i n s     │                                                                │"
    keys t
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    # Sixels need a row more, so that the last row's picture cannot scroll the screen.
    start "'$demo' --terminal --terminal-graphics=sixel"
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    keys g
    wait_for "to at least 80 x 26."
    "${T[@]}" resize-window -x 80 -y 26
    wait_gone "Please enlarge the terminal"
    keys t
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    ;;
signals)
    demo="$1"
    start "'$demo' --terminal"
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    keys C-c
    wait_rc
    [ "$(cat "$work/rc")" = 130 ] || fail "Ctrl-C: status $(cat "$work/rc"), not 130"
    expect_sane
    for sig in TERM HUP; do
        start "'$demo' --terminal"
        wait_for "TERMINAL DEMO - TEXT SCREEN"
        keys g
        wait_for "Tastencode: -"
        pane="$("${T[@]}" display-message -p '#{pane_pid}')"
        kill -"$sig" "$(pgrep -P "$pane" -x terminal-demo)"
        wait_rc
        expect_sane
    done
    # Every other signal that ends a program: the terminal is restored all the
    # same, and the program still ends by that signal.
    for sig in USR1 ALRM XCPU PIPE; do
        start "'$demo' --terminal"
        wait_for "TERMINAL DEMO - TEXT SCREEN"
        pane="$("${T[@]}" display-message -p '#{pane_pid}')"
        kill -"$sig" "$(pgrep -P "$pane" -x terminal-demo)"
        wait_rc
        [ "$(cat "$work/rc")" = $((128 + $(kill -l "$sig"))) ] ||
            fail "SIG$sig: status $(cat "$work/rc")"
        expect_sane
    done
    # Ctrl-Z in a shell with job control: the terminal as found while the
    # program is stopped, its screen back after fg.
    end_server
    servers=$((servers + 1))
    T=(timeout -s KILL 20 tmux -u -L "term-test-$$-$servers" -f /dev/null)
    rm -f "$work/rc" "$work/before" "$work/after"
    "${T[@]}" new-session -d -x 80 -y 25 -c "$work" "env -i PATH=/usr/bin:/bin TERM=screen HOME='$work' bash --norc --noprofile -i"
    keys "stty -g >before; '$demo' --terminal" Enter
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    keys C-z
    pane="$("${T[@]}" display-message -p '#{pane_pid}')"
    program="$(pgrep -P "$pane" -x terminal-demo)"
    for _ in $(seq 100); do
        [ "$(ps -o stat= -p "$program" | cut -c1)" = T ] && break
        sleep 0.1
    done
    [ "$(ps -o stat= -p "$program" | cut -c1)" = T ] || fail "Ctrl-Z did not stop the program"
    wait_for "Stopped"
    # (the shell puts its own line editing settings meanwhile; the settings are compared at the end)
    [ "$("${T[@]}" display-message -p '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
        fail "the normal screen and cursor are not back while the program is stopped"
    keys fg Enter
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    keys Up
    wait_for "KEY CODES: 0 72"
    keys q
    wait_gone "KEY CODES"
    keys 'echo $? >rc; stty -g >after' Enter
    wait_rc
    [ "$(cat "$work/rc")" = 0 ] || fail "after Ctrl-Z: status $(cat "$work/rc")"
    expect_sane
    # A crash leaves the terminal sane as well.
    start "'$demo' --terminal"
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    keys k
    wait_rc
    [ "$(cat "$work/rc")" = 134 ] || fail "crash: status $(cat "$work/rc"), not 134"
    expect_sane
    # A run-time error stop: the terminal is restored before the report.
    start "'$demo' --terminal"
    wait_for "TERMINAL DEMO - TEXT SCREEN"
    keys e
    wait_rc
    [ "$(cat "$work/rc")" = 3 ] || fail "error stop: status $(cat "$work/rc"), not 3"
    expect_sane
    wait_for "Runtime error 3 at demo."
    ;;
kesu)
    kesu="$1" data="$2"
    cp "$data"/KESU.* "$work/"
    # Without a display and without options kesu takes the terminal.
    start "env -u DISPLAY -u WAYLAND_DISPLAY '$kesu'"
    wait_for "Version 2"
    keys C-c
    wait_rc
    expect_sane
    start "'$kesu' --terminal --terminal-graphics=text"
    wait_for "Version 2"
    # After the title page, the first screen that waits for a key.
    expected="$(headless_dump "$kesu" '' "$data")"
    for _ in $(seq 100); do
        [ "$(graphics_as_dump)" = "$expected" ] && break
        sleep 0.1
    done
    [ "$(graphics_as_dump)" = "$expected" ] || fail "kesu's first screen reads otherwise:
$(diff <(echo "$expected") <(graphics_as_dump))"
    expect_line 1 "┌───────┬────────────────────────────────┐"
    # The main menu, and a key pressed in it: each screen as the machine holds it.
    keys Space
    wait_for "HAUPTMEN"
    expected="$(headless_dump "$kesu" ' ' "$data")"
    [ "$(graphics_as_dump)" = "$expected" ] || fail "kesu's main menu reads otherwise:
$(diff <(echo "$expected") <(graphics_as_dump))"
    expect_line 2 "│       │HAUPTMENÜ                       │"
    expect_line 4 "│Neu    │Ein neues Spiel beginnen;       │"
    keys i
    expected="$(headless_dump "$kesu" ' i' "$data")"
    for _ in $(seq 100); do
        [ "$(graphics_as_dump)" = "$expected" ] && break
        sleep 0.1
    done
    [ "$(graphics_as_dump)" = "$expected" ] || fail "kesu's info screen reads otherwise:
$(diff <(echo "$expected") <(graphics_as_dump))"
    # A print is told in the title, and on the line below the picture when there
    # is one to spare; both go after a few seconds, and the picture stays as it is.
    "${T[@]}" resize-window -x 80 -y 27
    wait_for "└───────"
    before="$("${T[@]}" display-message -p '#{pane_title}')"
    keys F12
    wait_for "Gedruckt in print-00001.png"
    expect_line 27 "Gedruckt in print-00001.png"
    title="$("${T[@]}" display-message -p '#{pane_title}')"
    [ "$title" = "kesu - Gedruckt in print-00001.png" ] || fail "title '$title' after a print"
    [ -s "$work/print-00001.png" ] || fail "F12 wrote no picture"
    [ "$(graphics_as_dump)" = "$expected" ] || fail "the notice changed the picture:
$(diff <(echo "$expected") <(graphics_as_dump))"
    shown=$SECONDS
    wait_gone "Gedruckt in"
    [ $((SECONDS - shown)) -ge 2 ] || fail "the notice went too soon to be read"
    title="$("${T[@]}" display-message -p '#{pane_title}')"
    [ "$title" = "$before" ] || fail "title '$title' after the notice, not '$before' as before"
    ;;
pixels)
    demo="$1" check="$2"
    for protocol in kitty sixel; do
        start "'$demo' --terminal --terminal-graphics=$protocol"
        # (sixels want a row more)
        [ "$protocol" = sixel ] && "${T[@]}" resize-window -x 80 -y 26
        wait_for "TERMINAL DEMO - TEXT SCREEN"
        # The whole screen, a mark moved, a chart drawn in, and after the text
        # screen all again: each change drawn over the pictures before it.
        script=""
        for k in g Down c x t g; do
            keys "$k"
            case "$k" in
            Down) script="$script<Down>" ;;
            *) script="$script$k" ;;
            esac
            if [ "$k" = t ]; then
                wait_for "TERMINAL DEMO - TEXT SCREEN"
            else
                expect_pixels "$protocol" "$demo" "$script"
            fi
        done
        keys q
        wait_rc
        [ "$(cat "$work/rc")" = 0 ] || fail "$protocol: status $(cat "$work/rc")"
        expect_sane
    done
    ;;
kesu-pixels)
    kesu="$1" data="$2" check="$3"
    cp "$data"/KESU.* "$work/"
    for protocol in kitty sixel; do
        rm -f "$work"/*.pkl "$work"/*.spl
        start "'$kesu' --terminal --terminal-graphics=$protocol"
        [ "$protocol" = sixel ] && "${T[@]}" resize-window -x 80 -y 26
        expect_pixels "$protocol" "$kesu" "" "$data"
        script=""
        for k in Space N T E S T Enter G F; do
            keys "$k"
            case "$k" in
            Space) script="$script " ;;
            Enter) script="$script<Enter>" ;;
            *) script="$script$k" ;;
            esac
            expect_pixels "$protocol" "$kesu" "$script" "$data"
        done
        # Ended (and the game saved) before the next run starts afresh.
        keys C-c
        wait_rc
    done
    ;;
kesu-save)
    kesu="$1" data="$2"
    for c in "C-c:130" "TERM:143" "HUP:129"; do
        how="${c%%:*}" status="${c#*:}"
        rm -f "$work"/*.spl "$work"/*.pkl
        cp "$data"/KESU.* "$work/"
        start "'$kesu' --terminal --terminal-graphics=text"
        wait_for "Version 2"
        # The introduction, a new game, and one year run from the year menu.
        keys Space
        wait_for "HAUPTMEN"
        keys N d o r f Enter
        wait_lines dorf.pkl 11
        keys J J Enter
        wait_lines dorf.pkl 12
        [ -e "$work/dorf.spl" ] && fail "$how: saved before the end"
        if [ "$how" = C-c ]; then
            keys C-c
        else
            pane="$("${T[@]}" display-message -p '#{pane_pid}')"
            kill -"$how" "$(pgrep -P "$pane" -x kesu)"
        fi
        wait_rc
        [ "$(cat "$work/rc")" = "$status" ] || fail "$how: status $(cat "$work/rc"), not $status"
        expect_sane
        [ "$(wc -l <"$work/dorf.spl")" = 98 ] || fail "$how: no whole saved game"
        [ "$(sed -n 18p "$work/dorf.spl" | tr -d ' \r')" = 2 ] || fail "$how: the saved year is not 2"
        [ "$(wc -l <"$work/dorf.pkl")" = 12 ] || fail "$how: the protocol changed"
        [ -e "$work/dorf.lck" ] && fail "$how: the game's lock file stays"
    done
    ;;
kesu-stolen-lock)
    # The game's lock file is removed while it is played and another player
    # locks the game anew: the first writes nothing more of the game, says so,
    # and leaving it keeps the other's lock.
    kesu="$1" data="$2"
    cp "$data"/KESU.* "$work/"
    start "'$kesu' --terminal --terminal-graphics=text"
    wait_for "Version 2"
    keys Space
    wait_for "HAUPTMEN"
    keys N d o r f Enter
    wait_lines dorf.pkl 11
    [ -e "$work/dorf.lck" ] || fail "the game is not locked"
    rm "$work/dorf.lck"
    python3 -c 'import fcntl, sys, time
lock = open(sys.argv[1], "a"); fcntl.flock(lock, fcntl.LOCK_EX); open(sys.argv[2], "w").close(); time.sleep(60)' \
        "$work/dorf.lck" "$work/other-locked" &
    other=$!
    for _ in $(seq 100); do [ -e "$work/other-locked" ] && break; sleep 0.1; done
    keys J J Enter
    wait_for "gerade gespielt"
    [ "$(wc -l <"$work/dorf.pkl")" = 11 ] || fail "a year line was written to the other's game"
    wait_gone "gerade gespielt"
    keys Space E J Enter
    wait_for "gerade gespielt"
    wait_gone "gerade gespielt"
    keys E
    wait_rc
    [ -e "$work/dorf.spl" ] && fail "the game was saved over the other's"
    [ "$(wc -l <"$work/dorf.pkl")" = 11 ] || fail "the protocol changed"
    [ -e "$work/dorf.lck" ] || fail "leaving removed the other player's lock"
    kill "$other"
    wait "$other" 2>/dev/null || true
    other=""
    ;;
*)
    echo "unknown test $what" >&2
    exit 2
    ;;
esac
echo "ok: $what"
