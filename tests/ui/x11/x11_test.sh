#!/usr/bin/env bash
# The program's real windows under a private Xvfb server, driven the way a
# user drives them: start-up placement, a reference typed and looked up, the
# tray icon (left click, double click, menu), the global hot keys F1, F2, F5
# and F8 while another program has the focus, Esc and a window manager's
# close request, a later start handing its reference to the running copy,
# and the end through
# the tray menu with what it leaves in the settings file; also that F2 still
# replaces the reference after the field lost the focus, and that the hit
# list getting the focus looks nothing up.
#
# Usage: x11_test.sh ORAMIQ_BINARY SHARED_DATA_DIR BUILD_DIR X11_PROBE
#   ORAMIQ_TEST_ARTIFACTS  folder for the screenshots (default BUILD_DIR/test-artifacts)
#   ORAMIQ_TEST_TRACE=1    trace every command (set -x)
# Exit 77 (skipped) when a needed tool or the shared text is missing.
set -euo pipefail
if [ "${ORAMIQ_TEST_TRACE:-0}" = 1 ]; then
    PS4='+ $(date +%M:%S.%3N) '
    set -x
fi
export LC_ALL=C.UTF-8  # xdotool reads the Cyrillic it types as UTF-8

if [ $# -ne 4 ]; then
    echo "usage: $0 ORAMIQ_BINARY SHARED_DATA_DIR BUILD_DIR X11_PROBE" >&2
    exit 2
fi
oramiq=$1
shared_text=$2/rst.txn
artifacts=${ORAMIQ_TEST_ARTIFACTS:-$3/test-artifacts}/x11
probe=$4

t_start=$(date +%s%3N)
log() {
    local ms=$(($(date +%s%3N) - t_start))
    printf '[x11 %3d.%ds] %s\n' $((ms / 1000)) $((ms % 1000 / 100)) "$*"
}
fail() {
    printf '[x11] FAIL: %s\n' "$*" >&2
    exit 1
}
skip() {
    printf '[x11] SKIP: %s\n' "$*"
    exit 77
}

for tool in Xvfb xdotool xwininfo xclip xterm trayer import convert iconv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (see TEST_PACKAGES in scripts/lib/packages.sh)"
done
[ -r "$shared_text" ] || skip "no shared text at $shared_text"
[ -x "$oramiq" ] || fail "no program at $oramiq"
[ -x "$probe" ] || fail "no helper at $probe"

# ---- Processes: every one we start is recorded and ended by its PID ----

tmp=$(mktemp -d "${TMPDIR:-/tmp}/oramiq-x11.XXXXXX")
started=()
last_pid=

# start_bg NAME COMMAND...: run in the background, output in $tmp/NAME.log.
start_bg() {
    local name=$1
    shift
    "$@" >"$tmp/$name.log" 2>&1 &
    last_pid=$!
    started+=("$last_pid")
}

# A child that has ended but is not yet reaped (a zombie) is not running.
running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat:0:1}" != Z ]
}

cleanup() {
    local rc=$?
    set +e
    trap - EXIT
    if [ $rc -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
        mkdir -p "$artifacts" && import -window root "$artifacts/failure.png" 2>/dev/null &&
            log "screen at the failure: $artifacts/failure.png"
        local f
        for f in "$tmp"/*.log; do
            [ -s "$f" ] || continue
            echo "---- ${f##*/}"
            tail -n 20 "$f"
        done
    fi
    local i pid
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        pid=${started[i]}
        running "$pid" && kill "$pid" 2>/dev/null
    done
    for pid in "${started[@]}"; do
        for _ in $(seq 30); do running "$pid" || break; sleep 0.1; done
        running "$pid" && kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$tmp"
    exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

now_ms() { date +%s%3N; }

# wait_until SECONDS WHAT COMMAND...: poll COMMAND until it succeeds.
wait_until() {
    local limit=$(($(now_ms) + $1 * 1000)) what=$2
    shift 2
    until "$@"; do
        [ "$(now_ms)" -lt $limit ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}

# wait_value SECONDS WHAT COMMAND...: poll COMMAND until it prints something;
# print that.
wait_value() {
    local limit=$(($(now_ms) + $1 * 1000)) what=$2 value
    shift 2
    while true; do
        value=$("$@" 2>/dev/null || true)
        if [ -n "$value" ]; then
            printf '%s\n' "$value"
            return 0
        fi
        [ "$(now_ms)" -lt $limit ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}

# wait_exit PID SECONDS WHAT: wait for the process to end; its status in
# exit_code.
wait_exit() {
    local limit=$(($(now_ms) + $2 * 1000))
    while running "$1"; do
        [ "$(now_ms)" -lt $limit ] || fail "$3: process $1 still runs after $2 s"
        sleep 0.1
    done
    exit_code=0
    wait "$1" || exit_code=$?
}

# ---- A private X server ----

display=
for n in $(seq 97 160); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    start_bg xvfb Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset
    xvfb_pid=$last_pid
    # Ours once the lock file names our server; another session may have
    # taken the number in the meantime, and then the server ends.
    for _ in $(seq 100); do
        running "$xvfb_pid" || break
        if [ "$(cat "/tmp/.X$n-lock" 2>/dev/null | tr -d ' \n')" = "$xvfb_pid" ] &&
            xwininfo -root -display ":$n" >/dev/null 2>&1; then
            display=:$n
            break
        fi
        sleep 0.1
    done
    [ -n "$display" ] && break
    running "$xvfb_pid" && kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
done
[ -n "$display" ] || fail "could not start Xvfb on any display from :97 to :160"
export DISPLAY=$display
log "Xvfb on $DISPLAY (pid $xvfb_pid); artifacts in $artifacts"

# The programs see only this session: no desktop bus (the tray icon must use
# the X11 tray protocol), no user's files.
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME SESSION_MANAGER XAUTHORITY
export QT_QPA_PLATFORM=xcb
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/runtime
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$artifacts"
chmod 700 "$XDG_RUNTIME_DIR"
rm -f "$artifacts"/*.png

root_window=$(xwininfo -root | awk '/Window id:/ {print $4}')

# ---- Window helpers (window ids in decimal, as xdotool prints them) ----

field() { xwininfo -id "$1" 2>/dev/null | sed -n "s/^ *$2: *//p"; }
parent_of() { xwininfo -children -id "$1" 2>/dev/null | awk '/Parent window id:/ {print $4}'; }
viewable() { [ "$(field "$1" 'Map State')" = IsViewable ]; }
unmapped() { [ "$(field "$1" 'Map State')" = IsUnMapped ]; }
override() { [ "$(field "$1" 'Override Redirect State')" = yes ]; }
title_of() { xdotool getwindowname "$1" 2>/dev/null || true; }
title_is() { [ "$(title_of "$1")" = "$2" ]; }
geometry() {
    echo "$(field "$1" 'Absolute upper-left X'),$(field "$1" 'Absolute upper-left Y')" \
        "$(field "$1" Width)x$(field "$1" Height)"
}
# wait_title WINDOW TITLE WHAT / wait_geometry WINDOW "X,Y WxH" WHAT
wait_title() {
    local limit=$(($(now_ms) + 5000))
    until title_is "$1" "$2"; do
        [ "$(now_ms)" -lt $limit ] || fail "$3: the title is '$(title_of "$1")', not '$2'"
        sleep 0.1
    done
}
wait_geometry() {
    local limit=$(($(now_ms) + 5000))
    until [ "$(geometry "$1")" = "$2" ]; do
        [ "$(now_ms)" -lt $limit ] || fail "$3: the window is at $(geometry "$1"), not $2"
        sleep 0.1
    done
}
windows_of() { xdotool search --pid "$1" 2>/dev/null || true; }

# The main window: a top-level, framed-for-the-window-manager (not
# override-redirect) window of the process other than the settings dialog.
main_window_of() {
    local w
    for w in $(windows_of "$1"); do
        [ "$(parent_of "$w")" = "$root_window" ] && ! override "$w" && viewable "$w" &&
            ! title_is "$w" 'Настройка' && { echo "$w"; return 0; }
    done
    return 1
}

# The tray icon: the process's window that the tray host has taken in.
tray_icon_of() {
    local w
    for w in $(windows_of "$1"); do
        [ "$(parent_of "$w")" != "$root_window" ] && viewable "$w" && { echo "$w"; return 0; }
    done
    return 1
}

# A popup menu: a visible override-redirect top-level window of the process.
popup_of() {
    local w
    for w in $(windows_of "$1"); do
        [ "$(parent_of "$w")" = "$root_window" ] && override "$w" && viewable "$w" && { echo "$w"; return 0; }
    done
    return 1
}

visible_toplevels_of() {
    local w
    for w in $(windows_of "$1"); do
        [ "$(parent_of "$w")" = "$root_window" ] && viewable "$w" && echo "$w"
    done
    return 0
}
# Windows of the process other than the given ones, the settings dialog and
# popups: a message box, for instance.
unexpected_windows() { # PID KNOWN-WINDOW...
    local w pid=$1
    shift
    for w in $(visible_toplevels_of "$pid"); do
        case " $* " in *" $w "*) continue ;; esac
        override "$w" || title_is "$w" 'Настройка' || echo "$w '$(title_of "$w")'"
    done
}
expect_no_message_box() { # WHEN
    local extra
    extra=$(unexpected_windows "$pid1" "$main1" ${main2:-})
    if [ -n "$extra" ]; then
        screenshot unexpected-window.png
        fail "$1: an unexpected window of the program is shown: $extra"
    fi
}
settings_dialog_visible() {
    local w
    for w in $(visible_toplevels_of "$1"); do title_is "$w" 'Настройка' && return 0; done
    return 1
}

# pointer_to X Y: move the pointer and wait until it is there (xdotool's own
# --sync waits for a motion that never comes when the pointer is there already).
pointer_to() {
    [ "$(xdotool getmouselocation | awk '{print $1, $2}')" = "x:$1 y:$2" ] || xdotool mousemove --sync "$1" "$2"
}
click_at() { # X Y [BUTTON]
    pointer_to "$1" "$2"
    xdotool click "${3:-1}"
}

center_of() {
    echo $(($(field "$1" 'Absolute upper-left X') + $(field "$1" Width) / 2)) \
        $(($(field "$1" 'Absolute upper-left Y') + $(field "$1" Height) / 2))
}

# Clicks on the tray icon, never closer together than a double click.
last_tray_click=0
tray_click() { # PID [REPEAT [BUTTON]]
    local icon pos gap
    icon=$(wait_value 10 "the tray icon of process $1" tray_icon_of "$1")
    pos=$(center_of "$icon")
    # With the focus elsewhere, as when the user comes from another program.
    # (Hiding the active window moves its focus along the tab order, which
    # can bring it to the hit list: a known bug, probed on its own below.)
    focus_xterm
    gap=$((last_tray_click + 700 - $(now_ms)))
    [ $gap -gt 0 ] && sleep "0.$(printf '%03d' $gap)"
    # shellcheck disable=SC2086
    pointer_to $pos
    xdotool click --repeat "${2:-1}" --delay 80 "${3:-1}"
    last_tray_click=$(now_ms)
}

screenshot() {
    import -window root "$artifacts/$1"
    log "screenshot: $artifacts/$1"
}

# Mean brightness (0 black .. 1 white) of a screen rectangle WxH+X+Y.
brightness() {
    import -window root "$tmp/probe.png" &&
        convert "$tmp/probe.png" -crop "$1" +repage -colorspace Gray -format '%[fx:mean]' info:
}
darker_than() { awk -v v="$(brightness "$1")" -v t="$2" 'BEGIN {exit !(v < t)}'; }

# pelvar.ini as "[Section]Key=Value" lines.
settings_lines() { awk '{sub(/\r$/, "")} /^\[/ {s = $0; next} NF {print s $0}' "$1"; }
expect_setting() { # FILE LINE
    settings_lines "$1" | grep -qxF "$2" || fail "$1 lacks $2; it holds: $(settings_lines "$1" | tr '\n' ' ')"
}

# Copies of the program, each in a folder of its own with the shared text.
make_program_dir() { # DIR SETTINGS-LINES...
    local dir=$1
    shift
    mkdir -p "$dir"
    cp "$oramiq" "$dir/oramiq"
    cp "$shared_text" "$dir/rst.txn"
    printf '%s\r\n' "$@" >"$dir/pelvar.ini"
}


# ---- The tray host, before the program ----
start_bg trayer trayer --edge top --align right --widthtype pixel --width 64 --height 32 --transparent false
trayer_pid=$last_pid
tray_owned() { "$probe" tray-owner >/dev/null; }
wait_until 10 "trayer to own the tray selection _NET_SYSTEM_TRAY_S0" tray_owned

# ---- Another program, which has the focus whenever the hot keys are pressed
# and the tray icon is clicked ----
start_bg xterm xterm -geometry 60x8+700+600 -e sh -c "stty raw -echo; exec dd bs=1 of='$tmp/xterm-input' 2>/dev/null"
xterm_pid=$last_pid
xterm_win=$(wait_value 10 "the xterm window" main_window_of "$xterm_pid")
wait_until 10 "xterm's shell to start" test -e "$tmp/xterm-input"
focus_xterm() {
    xdotool windowfocus --sync "$xterm_win"
    [ "$(xdotool getwindowfocus)" = "$xterm_win" ] || fail "could not give xterm the focus"
}
hot_key() { # KEY
    focus_xterm
    xdotool key "$1"
}
xterm_kept_focus() {
    local f
    f=$(xdotool getwindowfocus)
    [ "$f" = "$xterm_win" ] || fail "after $1 the focus is on $f ('$(title_of "$f")'), not xterm"
}
# The pointer starts away from the windows to come.
pointer_to 1000 400

# ---- 1. Start-up placement ----
app1=$tmp/app1
make_program_dir "$app1" '[Window]' XPos=200 YPos=150 Width=300 Height=500 AlwaysOnTop=0 '[Text]' LoadDefaultText=0
# The program's own documents, built beside it.
for document in Logo Help About; do
    cp "$(dirname "$oramiq")/$document.pvr" "$app1/" || fail "no $document.pvr beside the built program"
done
start_bg oramiq1 "$app1/oramiq"
pid1=$last_pid
main1=$(wait_value 20 "the main window of the program" main_window_of "$pid1")
wait_geometry "$main1" '200,150 480x500' "start-up placement (the width 300 raised to the 480 minimum)"
wait_title "$main1" Oramiq "at start-up"
log "ok 1: window $main1 placed at 200,150 480x500 (the width 300 raised to the 480 minimum)"

# ---- 2. A passage typed and shown ----
mx=$(field "$main1" 'Absolute upper-left X')
my=$(field "$main1" 'Absolute upper-left Y')
# The logo at start-up; then the Help image (designed at 426,229, anchored
# right and bottom: 8 and 247 pixels further at 480x500) shows the help.
sleep 0.3
screenshot logo.png
click_at $((mx + 426 + 8 + 20)) $((my + 229 + 247 + 9))
sleep 0.5
screenshot help.png
log "ok 2: the logo at start-up and the help document (logo.png, help.png)"
# Ref: designed at 286,44 size 90x21, stretched with the window to 98 wide.
ref_x=$((mx + 286 + 49)) ref_y=$((my + 44 + 10))
typed=
for attempt in 1 2 3; do
    click_at $ref_x $ref_y
    xdotool key ctrl+a BackSpace
    xdotool type --delay 60 'Ин 3:16'
    # Every change of the field retitles the window.  The very first remapped
    # Cyrillic key can reach the program before it has read the new keyboard
    # map, so a mistyped attempt is typed again.
    for _ in $(seq 30); do
        title_is "$main1" 'Иоанна 3:16' && typed=yes && break
        sleep 0.1
    done
    [ -n "$typed" ] && break
    log "typing attempt $attempt gave the title '$(title_of "$main1")'; typing again"
done
[ -n "$typed" ] || fail "typing Ин 3:16 never titled the window Иоанна 3:16"
xdotool key Return
# The text pane (designed at 5,104) shows the verse: its first lines darken.
pane_text="300x30+$((mx + 8))+$((my + 106))"
wait_until 10 "the verse to appear in the text pane" darker_than "$pane_text" 0.97
wait_title "$main1" 'Иоанна 3:16' "after Enter"
screenshot passage.png
# A right click on the pane copies the passage as a quotation.
click_at $((mx + 150)) $((my + 180)) 3
quotation() { xclip -selection clipboard -o 2>/dev/null | grep -F 'возлюбил Бог мир' | grep -F 'Ин 3:16'; }
wait_value 10 "the quotation of Ин 3:16 on the clipboard" quotation >/dev/null
copied=$(xclip -selection clipboard -o)
log "ok 2: Ин 3:16 typed, title Иоанна 3:16, verse shown and copied: ${copied:0:40}..."

# ---- 3. Tray icon: left click, double click ----
icon1=$(wait_value 10 "the tray icon to be embedded in trayer" tray_icon_of "$pid1")
log "tray icon $icon1 at $(geometry "$icon1") inside trayer (pid $trayer_pid)"
tray_click "$pid1"
wait_until 5 "a left click on the tray icon to hide the window" unmapped "$main1"
shown=$(visible_toplevels_of "$pid1")
[ -z "$shown" ] || fail "windows of the program still shown after hiding: $shown"
tray_click "$pid1"
wait_until 5 "a second left click on the tray icon to show the window" viewable "$main1"
tray_click "$pid1" 2 # visible: the press hides, the double click shows
wait_until 5 "a double click (window shown before) to leave the window shown" viewable "$main1"
sleep 0.5
viewable "$main1" || fail "the window did not stay shown after a double click"
tray_click "$pid1"
wait_until 5 "a left click to hide the window" unmapped "$main1"
tray_click "$pid1" 2 # hidden: the press shows, the double click shows
wait_until 5 "a double click (window hidden before) to show the window" viewable "$main1"
sleep 0.5
viewable "$main1" || fail "the window did not stay shown after a double click"
# With the settings dialog open, a left click hides both; the next one
# shows the main window only.
xdotool key F8
wait_until 5 "F8 to show the settings dialog" settings_dialog_visible "$pid1"
tray_click "$pid1"
wait_until 5 "a left click to hide the window" unmapped "$main1"
wait_until 5 "a left click to hide the settings dialog too" eval '! settings_dialog_visible "$pid1"'
tray_click "$pid1"
wait_until 5 "a left click to show the window" viewable "$main1"
! settings_dialog_visible "$pid1" || fail "a left click on the tray icon showed the settings dialog"
expect_no_message_box "after the tray clicks"
log "ok 3: tray left click hides (both windows) and shows (the main one), a double click always ends shown"

# ---- 4. Global hot keys while another program has the focus ----
# F8 twice: once the settings dialog has come and gone, every key before
# has been handled.
settle_keys() {
    hot_key F8
    wait_until 5 "F8 to show the settings dialog" settings_dialog_visible "$pid1"
    xterm_kept_focus F8
    hot_key F8
    wait_until 5 "F8 again to hide the settings dialog" eval '! settings_dialog_visible "$pid1"'
    xterm_kept_focus F8
}
# clipboard TEXT: an xclip process owns the clipboard until the next one.
clipboard_holds() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$clipboard_text" ]; }
clipboard_pid=
clipboard() {
    if [ -n "$clipboard_pid" ]; then
        kill "$clipboard_pid" 2>/dev/null || true
        wait "$clipboard_pid" 2>/dev/null || true
    fi
    clipboard_text=$1
    printf '%s' "$1" | xclip -selection clipboard -quiet >/dev/null 2>"$tmp/xclip.log" &
    clipboard_pid=$!
    started+=("$clipboard_pid")
    wait_until 5 "the clipboard to hold $1" clipboard_holds
}
# The user selects the whole reference field (a look-up leaves it so).
select_ref() {
    click_at $ref_x $ref_y
    xdotool key ctrl+a
}

clipboard 'Рим 8:28'
select_ref
tray_click "$pid1"
wait_until 5 "the tray icon to hide the window" unmapped "$main1"

hot_key F2
wait_title "$main1" 'Римлянам 8:28' "F2 with Рим 8:28 on the clipboard"
unmapped "$main1" || fail "F2 showed the hidden window"
xterm_kept_focus F2
log "ok 4 F2: the clipboard's Рим 8:28 looked up in the hidden window"

hot_key F1
xterm_kept_focus F1
hot_key F8 # handled after F1
wait_until 5 "F8 to show the settings dialog" settings_dialog_visible "$pid1"
running "$pid1" || fail "the program ended after F1"
wait_title "$main1" 'Римлянам 8:28' "after F1"
unmapped "$main1" || fail "F1 or F8 showed the hidden main window"
xterm_kept_focus F8
screenshot settings.png
log "ok 4 F1: help shown, title kept; F8: the settings dialog shown by itself"
hot_key F8
wait_until 5 "F8 again to hide the settings dialog" eval '! settings_dialog_visible "$pid1"'
xterm_kept_focus F8
log "ok 4 F8 again: the settings dialog hidden"

# A second version for the rescan, Windows-1251 with CR LF.
printf '%s\r\n' '#TITLE=Учебный перевод,' '#1=Бытие,Быт' '<1>1' $'1\tПервый стих.' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$app1/study.txn"
hot_key F5
xterm_kept_focus F5
settle_keys
running "$pid1" || fail "the program ended after F5"
wait_title "$main1" 'Римлянам 8:28' "after F5 (the version in use must not change)"
log "ok 4 F5: rescan ran, version in use kept"

# None of the function keys reached xterm: it received only this x.
focus_xterm
xdotool key x
wait_until 5 "xterm to receive x" grep -q x "$tmp/xterm-input"
[ "$(od -An -c "$tmp/xterm-input" | tr -d ' \n')" = x ] ||
    fail "xterm received more than x: $(od -An -c "$tmp/xterm-input")"
log "ok 4: no hot key reached xterm"

tray_click "$pid1"
wait_until 5 "the tray icon to show the window" viewable "$main1"
screenshot hotkeys.png
# The rescan found the second version: the version label now opens a menu.
vx=$((mx + 100)) vy=$((my + $(field "$main1" Height) - 12))
pointer_to $((vx - 5)) "$vy"
click_at "$vx" "$vy"
versions_menu=$(wait_value 5 "the version menu (two versions after F5)" popup_of "$pid1")
screenshot versions-menu.png
xdotool key Escape
wait_until 5 "the version menu to close" eval '! viewable "$versions_menu"'
expect_no_message_box "after the hot keys"
log "ok 4 F5: the version label offers both versions"

# F2 after the focus has left the reference field: a look-up, a right click
# on the text (the quotation copy), the window hidden, F2.  The look-up left
# the whole reference selected, so the pasted one should replace it.
click_at $ref_x $ref_y
xdotool key Return
click_at $((mx + 150)) $((my + 180)) 3
tray_click "$pid1"
wait_until 5 "the tray icon to hide the window" unmapped "$main1"
clipboard 'Быт 1:1'
hot_key F2
settle_keys
if title_is "$main1" 'Бытие 1:1'; then
    log "ok 4 F2 after a click on the text: Быт 1:1 replaced the reference"
else
    fail "F2 after the focus left the reference field looked up '$(title_of "$main1")', not Бытие 1:1"
fi
tray_click "$pid1"
wait_until 5 "the tray icon to show the window" viewable "$main1"

# ---- 5. Esc and a window manager's close request hide the window ----
click_at $((mx + 150)) $((my + 300))
xdotool key Escape
wait_until 5 "Esc to hide the window" unmapped "$main1"
tray_click "$pid1"
wait_until 5 "the tray icon to show the window" viewable "$main1"
# No window manager runs here; the helper sends WM_DELETE_WINDOW as one
# would for Alt+F4.
"$probe" close "$main1"
wait_until 5 "the close request to hide the window" unmapped "$main1"
sleep 0.5
running "$pid1" || fail "the close request ended the program"
tray_click "$pid1"
wait_until 5 "the tray icon to show the window" viewable "$main1"
expect_no_message_box "after Esc and the close request"
log "ok 5: Esc and WM_DELETE_WINDOW hide the window, the program runs on"

# ---- 6. A second start brings the first copy forward and ends ----
app2=$tmp/app2
make_program_dir "$app2" '[Window]' XPos=700 YPos=100 AlwaysOnTop=0
settings2=$(cksum <"$app2/pelvar.ini")
click_at $((mx + 150)) $((my + 300))
xdotool key Escape
wait_until 5 "Esc to hide the window" unmapped "$main1"
start_bg oramiq2 "$app2/oramiq"
pid2=$last_pid
wait_exit "$pid2" 15 "the second start"
[ "$exit_code" -eq 0 ] || fail "the second start ended with status $exit_code: $(cat "$tmp/oramiq2.log")"
wait_until 5 "the second start to show the first copy's window" viewable "$main1"
# A reference given to a later start is looked up by the running copy.
start_bg oramiq3 "$app2/oramiq" 'Исх' '20:3'
pid3=$last_pid
wait_exit "$pid3" 15 "a start with a reference"
[ "$exit_code" -eq 0 ] || fail "the start with a reference ended with status $exit_code"
wait_title "$main1" 'Исход 20:3' "the reference given to a later start"
running "$pid1" || fail "the first copy ended"
[ "$(cksum <"$app2/pelvar.ini")" = "$settings2" ] || fail "a later start wrote its settings file"
expect_no_message_box "after later starts"
screenshot second-start.png
log "ok 6: a later start shows the running copy's window, passes its reference and ends"

# ---- 7. The hit list taking the focus ----
# With live controls on (the default), the pointer over the hit list of the
# active window gives the list the focus; the list then makes its first entry
# current, which must look nothing up (only a click or a key does).
click_at $((mx + 150)) $((my + 300))
# FoundList: designed at 377,104 size 92x120, anchored right and bottom.
pointer_to $((mx + 425)) $((my + 300))
pointer_to $((mx + 430)) $((my + 300))
box=
for _ in $(seq 20); do
    box=$(unexpected_windows "$pid1" "$main1")
    [ -n "$box" ] && break
    sleep 0.1
done
if [ -z "$box" ]; then
    log "ok 7: the pointer over the hit list looked nothing up"
else
    screenshot hit-list-focus.png
    fail "the pointer over the hit list looked its first entry up, showing $box"
fi

# ---- 8. The tray menu ends the program; the placement is not saved ----
# Only the ending can write now: the options come back, the placement keys
# stay as written here (the window is 480 wide, not 300), other lines stay.
printf '%s\r\n' '[Window]' XPos=200 YPos=150 Width=300 Height=500 '[Extra]' Keep=yes >"$app1/pelvar.ini"
tray_click "$pid1" 1 3
menu=$(wait_value 5 "the tray menu" popup_of "$pid1")
read -r menu_x menu_y <<<"$(field "$menu" 'Absolute upper-left X') $(field "$menu" 'Absolute upper-left Y')"
menu_h=$(field "$menu" Height)
log "tray menu $menu at $(geometry "$menu")"
screenshot tray-menu.png
# The last item is "Закрыть": point at it, wait until it is highlighted,
# click it.
item_x=$((menu_x + 40)) item_y=$((menu_y + menu_h - 12))
pointer_to "$item_x" $((menu_y + 12))
pointer_to "$item_x" "$item_y"
wait_until 5 "the item Закрыть to be highlighted" darker_than "8x6+$((menu_x + 4))+$((item_y - 3))" 0.8
xdotool click 1
wait_exit "$pid1" 10 "the tray menu's Закрыть"
[ "$exit_code" -eq 0 ] || fail "the program ended with status $exit_code"
ini=$app1/pelvar.ini
for line in '[Window]XPos=200' '[Window]YPos=150' '[Window]Width=300' '[Window]Height=500' '[Extra]Keep=yes' \
    '[Window]AlwaysOnTop=0' '[Window]LiveControls=1' '[Window]RollUp=0' '[Window]NoNums=1' \
    '[Window]AddQuotes=1' '[Window]AddReference=1' '[Text]LoadDefaultText=0' '[Text]Title='; do
    expect_setting "$ini" "$line"
done
[ "$(grep -c $'\r$' "$ini")" = "$(wc -l <"$ini")" ] || fail "$ini has lines without CR LF"
log "ok 8: Закрыть ended the program; options saved, placement untouched"

# ---- 9. Keys of the user's own choice, one of them held by another program ----
# Help off, paste on Ctrl+Shift+F2 (showing the window), rescan on F7, which
# another client holds.
start_bg grabber "$probe" grab 0xFFC4 # F7
wait_until 5 "the other client to hold F7" grep -qx grabbed "$tmp/grabber.log"
app3=$tmp/app3
make_program_dir "$app3" '[Window]' XPos=200 YPos=150 AlwaysOnTop=0 HelpHotKey=0 PasteHotKey=$((0x6000 + 113)) \
    RefreshHotKey=118 ShowWindowOnPaste=1
start_bg oramiq4 "$app3/oramiq"
pid4=$last_pid
main4=$(wait_value 20 "the main window of the copy with its own keys" main_window_of "$pid4")
click_at 350 300
xdotool key Escape
wait_until 5 "Esc to hide the window" unmapped "$main4"
clipboard 'Исх 20:3'
typed=$(stat -c %s "$tmp/xterm-input")
hot_key F2
hot_key F1
wait_until 5 "F1 and F2 to reach xterm, which has the focus" test "$(stat -c %s "$tmp/xterm-input")" -gt "$typed"
unmapped "$main4" || fail "F1 or F2 showed the window though neither is the program's key now"
hot_key ctrl+shift+F2
wait_until 5 "Ctrl+Shift+F2 to show the window" viewable "$main4"
wait_title "$main4" 'Исход 20:3' "Ctrl+Shift+F2, the paste key set in pelvar.ini"
# The settings dialog marks F7 as taken: its note, red, beside the field
# of the rescan (the third key, 424 + 2 * 24 pixels down the dialog).
hot_key F8
dialog=$(wait_value 5 "F8 to show the settings dialog" visible_toplevels_of "$pid4" | while read -r w; do
    title_is "$w" 'Настройка' && echo "$w"; done | head -n 1)
[ -n "$dialog" ] || fail "no settings dialog after F8"
read -r dx dy <<<"$(field "$dialog" 'Absolute upper-left X') $(field "$dialog" 'Absolute upper-left Y')"
reddish() { # WxH+X+Y: some pixel clearly red
    import -window root "$tmp/probe.png" &&
        [ "$(convert "$tmp/probe.png" -crop "$1" +repage -fx 'r > 0.55 && g < 0.3 && b < 0.3' -format '%[fx:maxima]' info:)" = 1 ]
}
wait_until 5 "the note that another program holds F7" reddish "39x20+$((dx + 259))+$((dy + 472))"
reddish "39x20+$((dx + 259))+$((dy + 424))" && fail "the help key, which is off, is marked as taken"
screenshot own-keys.png
[ -z "$(unexpected_windows "$pid4" "$main4" "$dialog")" ] || fail "a message box came up with keys of one's own"
kill "$pid4"
wait_exit "$pid4" 10 "the copy with its own keys, sent SIGTERM"
log "ok 9: keys set in pelvar.ini act, F1 and F2 are the other program's again, a held key shows as taken"

for f in "$tmp"/oramiq*.log; do
    [ -s "$f" ] && log "the program wrote to ${f##*/}:" && sed 's/^/    /' "$f"
done
log "all checks passed"
