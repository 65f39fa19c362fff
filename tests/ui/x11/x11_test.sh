#!/usr/bin/env bash
# The program's real windows under a private Xvfb server, driven the way a
# user drives them.  Each step starts a fresh copy of the program from a
# known state (its own folder, settings and text; the window shown; another
# program, xterm, holding the focus) and checks what it names; a step that
# fails is reported and the next one runs all the same.  Where a control
# lies is asked of the program's own layout (x11_layout), never written here.
#
# Steps: start-up placement; a reference typed, looked up and copied; F1 and
# the Help image showing the help; the tray icon's clicks; the hot keys F2,
# F5 and F8 in a hidden window while xterm has the focus; F2 after the focus
# left the reference field; Esc and a window manager's close request; a
# later start bringing the running copy forward and handing it a reference;
# back and forward, a bookmark oramiq-cli lists, the steps kept over a kill;
# the hit list getting the focus; the end through the tray menu with what it
# leaves in the settings file; keys set in pelvar.ini, one of them held by
# another program; at display scales 1 and 2, a long reference in the hit
# list, a long title and a long key in the settings dialog; the pin under a
# window manager (openbox, in that step alone); on a screen 1000 pixels high
# at scale 2, both windows wholly on it, in both languages.
#
# Usage: x11_test.sh ORAMIQ_BINARY VERSION_FILE BUILD_DIR X11_PROBE X11_LAYOUT
#   ORAMIQ_TEST_ARTIFACTS  folder for the screenshots (default BUILD_DIR/test-artifacts)
#   ORAMIQ_TEST_TRACE=1    trace every command (set -x)
#   ORAMIQ_X11_STEPS       the steps to run, by name (default all)
#   ORAMIQ_X11_SCREEN      the size of the server's screen (default 1600x1200)
# Exit 77 (skipped) when a needed tool is missing.
set -euo pipefail
if [ "${ORAMIQ_TEST_TRACE:-0}" = 1 ]; then
    PS4='+ $(date +%M:%S.%3N) '
    set -x
fi
export LC_ALL=C.UTF-8  # xdotool reads the Cyrillic it types as UTF-8

if [ $# -ne 5 ]; then
    echo "usage: $0 ORAMIQ_BINARY VERSION_FILE BUILD_DIR X11_PROBE X11_LAYOUT" >&2
    exit 2
fi
oramiq=$1
version_file=$2
artifacts=${ORAMIQ_TEST_ARTIFACTS:-$3/test-artifacts}/x11
probe=$4
layout=$5

t_start=$(date +%s%3N)
log() {
    local ms=$(($(date +%s%3N) - t_start))
    printf '[x11 %3d.%ds] %s\n' $((ms / 1000)) $((ms % 1000 / 100)) "$*"
}
fail() {
    printf '[x11] FAIL%s: %s\n' "${step:+ in $step}" "$*" >&2
    exit 1
}
skip() {
    printf '[x11] SKIP: %s\n' "$*"
    exit 77
}

for tool in Xvfb xdotool xwininfo xprop xclip xterm trayer openbox import convert identify iconv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (see TEST_PACKAGES in scripts/lib/packages.sh)"
done
[ -r "$version_file" ] || fail "no version file at $version_file"
[ -x "$oramiq" ] || fail "no program at $oramiq"
[ -x "$probe" ] || fail "no helper at $probe"
[ -x "$layout" ] || fail "no helper at $layout"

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
    if [ $rc -ne 0 ] && [ -n "${DISPLAY:-}" ] && [ -z "${step:-}" ]; then
        mkdir -p "$artifacts" && import -window root "$artifacts/failure.png" 2>/dev/null &&
            log "screen at the failure: $artifacts/failure.png"
    fi
    if [ $rc -ne 0 ]; then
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
    [ -n "${step:-}" ] || rm -rf "$tmp"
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

# Its screen's size (a step may name another), which x11_layout lays the
# settings dialog out for too.
export ORAMIQ_X11_SCREEN=${ORAMIQ_X11_SCREEN:-1600x1200}
display=
for n in $(seq 97 160); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    start_bg xvfb Xvfb ":$n" -screen 0 "${ORAMIQ_X11_SCREEN}x24" -nolisten tcp -noreset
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

# ---- A copy of the program, started from a known state ----

# start_copy NAME SETTINGS-LINES...: a folder of its own holding the program,
# the version file and the program's documents, with these settings; the
# copy started, its main window shown.  Sets pid1 and main1.
start_copy() {
    local dir=$tmp/$1 document
    shift
    mkdir -p "$dir"
    cp "$oramiq" "$dir/oramiq"
    cp "${copy_version:-$version_file}" "$dir/rst.txn"
    for document in Logo Help About; do
        cp "$(dirname "$oramiq")/$document.pvr" "$dir/" || fail "no $document.pvr beside the built program"
    done
    printf '%s\r\n' "$@" >"$dir/pelvar.ini"
    app1=$dir
    start_bg "oramiq-$step" "$dir/oramiq"
    pid1=$last_pid
    main1=$(wait_value 20 "the main window of the program" main_window_of "$pid1")
    wait_until 10 "the tray icon of the program" tray_icon_of "$pid1"
    pointer_to 1000 400
    focus_xterm
}

# Where a control lies on the screen, from the program's own layout at the
# window's present size: ctl NAME prints "X Y WIDTH HEIGHT".  At a display
# scale (scale, a whole number) the layout's pixels are that many screen
# pixels.
scale=1
ctl() {
    local wx wy ww wh file
    read -r wx wy ww wh <<<"$(field "$main1" 'Absolute upper-left X') $(field "$main1" 'Absolute upper-left Y') $(field "$main1" Width) $(field "$main1" Height)"
    file=$tmp/layout-${ww}x$wh
    [ -s "$file" ] || "$layout" $((ww / scale)) $((wh / scale)) >"$file" 2>"$tmp/layout.log" ||
        fail "x11_layout failed: $(cat "$tmp/layout.log")"
    awk -v n="$1" -v x="$wx" -v y="$wy" -v s="$scale" \
        '$1 == n {print x + $2 * s, y + $3 * s, $4 * s, $5 * s; found = 1} END {exit !found}' "$file" ||
        fail "the layout names no control $1"
}
# ctl_at NAME [DX DY]: a point of the control, its centre by default.
ctl_at() {
    local x y w h
    read -r x y w h <<<"$(ctl "$1")"
    if [ $# -ge 3 ]; then echo $((x + $2)) $((y + $3)); else echo $((x + w / 2)) $((y + h / 2)); fi
}
click_ctl() { # NAME [BUTTON]
    # shellcheck disable=SC2046
    click_at $(ctl_at "$1") "${2:-1}"
}

# What the text pane shows: its whole text copied by the keyboard (the pane
# lets the user select and copy; nothing else of the window acts on it).
pane_text() {
    click_ctl Script
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o 2>/dev/null || true
}
expect_pane_holds() { # TEXT WHAT
    local text
    text=$(pane_text)
    case "$text" in
        *"$1"*) ;;
        *) screenshot "$step-pane.png"; fail "$2: the text pane does not hold '$1' but '${text:0:80}'" ;;
    esac
}

# The user types a reference into Ref and gets the window retitled.
type_reference() { # TEXT TITLE
    local attempt
    for attempt in 1 2 3; do
        click_ctl Ref
        xdotool key ctrl+a BackSpace
        xdotool type --delay 60 "$1"
        # The very first remapped Cyrillic key can reach the program before
        # it has read the new keyboard map: a mistyped attempt is retyped.
        for _ in $(seq 30); do
            title_is "$main1" "$2" && return 0
            sleep 0.1
        done
        log "typing attempt $attempt gave the title '$(title_of "$main1")'; typing again"
    done
    fail "typing $1 never titled the window $2"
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

# F8 twice: once the settings dialog has come and gone, every key pressed
# before has been handled.
settle_keys() {
    hot_key F8
    wait_until 5 "F8 to show the settings dialog" settings_dialog_visible "$pid1"
    xterm_kept_focus F8
    hot_key F8
    wait_until 5 "F8 again to hide the settings dialog" eval '! settings_dialog_visible "$pid1"'
    xterm_kept_focus F8
}

hide_by_tray() {
    tray_click "$pid1"
    wait_until 5 "a click on the tray icon to hide the window" unmapped "$main1"
}
show_by_tray() {
    tray_click "$pid1"
    wait_until 5 "a click on the tray icon to show the window" viewable "$main1"
}

# ---- The steps ----

step_placement() {
    start_copy placement '[Window]' XPos=200 YPos=150 Width=300 Height=500 AlwaysOnTop=0
    wait_geometry "$main1" '200,150 480x500' "start-up placement (the width 300 raised to the 480 minimum)"
    wait_title "$main1" Oramiq "at start-up"
    expect_pane_holds 'Быстрый поиск мест Библии' "the logo at start-up"
    screenshot logo.png
}

step_lookup_and_copy() {
    start_copy lookup '[Window]' AlwaysOnTop=0
    type_reference 'Ин 3:16' 'Иоанна 3:16'
    xdotool key Return
    wait_title "$main1" 'Иоанна 3:16' "after Enter"
    screenshot passage.png
    expect_pane_holds 'Ибо так возлюбил Бог мир' "after Enter"
    # A right click on the pane copies the passage as a quotation.
    click_ctl Script 3
    quotation() { xclip -selection clipboard -o 2>/dev/null | grep -F 'возлюбил Бог мир' | grep -F 'Ин 3:16'; }
    wait_value 10 "the quotation of Ин 3:16 on the clipboard" quotation >/dev/null
}

step_help() {
    start_copy help '[Window]' AlwaysOnTop=0
    type_reference 'Рим 8:28' 'Римлянам 8:28'
    xdotool key Return
    expect_pane_holds 'любящим Бога' "after Рим 8:28"
    # F1 while another program has the focus: the help in the window, whose
    # reference and title stay.
    hot_key F1
    xterm_kept_focus F1
    settle_keys
    wait_title "$main1" 'Римлянам 8:28' "after F1"
    expect_pane_holds 'Справка Oramiq' "after F1"
    screenshot help.png
    # The Help image after another passage: the help again.
    type_reference 'Ин 3:16' 'Иоанна 3:16'
    xdotool key Return
    expect_pane_holds 'возлюбил Бог мир' "after Ин 3:16"
    click_ctl HelpImg
    expect_pane_holds 'Справка Oramiq' "after a click on the Help image"
    wait_title "$main1" 'Иоанна 3:16' "after the Help image"
}

step_tray_icon() {
    start_copy tray '[Window]' AlwaysOnTop=0
    hide_by_tray
    [ -z "$(visible_toplevels_of "$pid1")" ] || fail "windows of the program still shown after hiding"
    show_by_tray
    tray_click "$pid1" 2 # shown: the press hides, the double click shows
    wait_until 5 "a double click (window shown before) to leave the window shown" viewable "$main1"
    sleep 0.5
    viewable "$main1" || fail "the window did not stay shown after a double click"
    hide_by_tray
    tray_click "$pid1" 2 # hidden: the press shows, the double click shows
    wait_until 5 "a double click (window hidden before) to show the window" viewable "$main1"
    sleep 0.5
    viewable "$main1" || fail "the window did not stay shown after a double click"
    # With the settings dialog open, a left click hides both; the next one
    # shows the main window only.
    hot_key F8
    wait_until 5 "F8 to show the settings dialog" settings_dialog_visible "$pid1"
    hide_by_tray
    wait_until 5 "a left click to hide the settings dialog too" eval '! settings_dialog_visible "$pid1"'
    show_by_tray
    ! settings_dialog_visible "$pid1" || fail "a left click on the tray icon showed the settings dialog"
    expect_no_message_box "after the tray clicks"
}

step_hot_keys_in_a_hidden_window() {
    start_copy hot-keys '[Window]' AlwaysOnTop=0
    local typed_before
    typed_before=$(wc -c <"$tmp/xterm-input")
    clipboard 'Рим 8:28'
    hide_by_tray

    hot_key F2
    wait_title "$main1" 'Римлянам 8:28' "F2 with Рим 8:28 on the clipboard"
    unmapped "$main1" || fail "F2 showed the hidden window"
    xterm_kept_focus F2

    hot_key F8
    wait_until 5 "F8 to show the settings dialog" settings_dialog_visible "$pid1"
    unmapped "$main1" || fail "F8 showed the hidden main window"
    xterm_kept_focus F8
    screenshot settings.png
    hot_key F8
    wait_until 5 "F8 again to hide the settings dialog" eval '! settings_dialog_visible "$pid1"'

    # F5 finds a version added meanwhile and keeps the one in use.
    printf '%s\r\n' '#TITLE=Учебный перевод,' '#1=Бытие,Быт' '<1>1' $'1\tПервый стих.' |
        iconv -f UTF-8 -t WINDOWS-1251 >"$app1/study.txn"
    hot_key F5
    xterm_kept_focus F5
    settle_keys
    wait_title "$main1" 'Римлянам 8:28' "after F5 (the version in use must not change)"

    # None of the function keys reached xterm: it receives only this x.
    focus_xterm
    xdotool key x
    wait_until 5 "xterm to receive x" test "$(wc -c <"$tmp/xterm-input")" -gt "$typed_before"
    [ "$(tail -c +$((typed_before + 1)) "$tmp/xterm-input" | od -An -c | tr -d ' \n')" = x ] ||
        fail "xterm received more than x: $(tail -c +$((typed_before + 1)) "$tmp/xterm-input" | od -An -c)"

    # The version label now opens a menu of both versions.
    show_by_tray
    # shellcheck disable=SC2046
    pointer_to $(ctl_at VersionLabel 5 9)
    click_ctl VersionLabel
    local menu
    menu=$(wait_value 5 "the version menu (two versions after F5)" popup_of "$pid1")
    screenshot versions-menu.png
    xdotool key Escape
    wait_until 5 "the version menu to close" eval '! viewable "$menu"'
    expect_no_message_box "after the hot keys"
}

step_f2_after_the_focus_left_the_reference() {
    start_copy f2 '[Window]' AlwaysOnTop=0
    type_reference 'Ин 3:16' 'Иоанна 3:16'
    xdotool key Return
    # A right click on the text (the quotation copy) takes the focus from
    # the field, whose whole reference the look-up left selected: the
    # pasted reference still replaces it.
    click_ctl Script 3
    hide_by_tray
    clipboard 'Быт 1:1'
    hot_key F2
    settle_keys
    title_is "$main1" 'Бытие 1:1' ||
        fail "F2 after the focus left the reference field looked up '$(title_of "$main1")', not Бытие 1:1"
}

step_esc_and_close_request() {
    start_copy esc '[Window]' AlwaysOnTop=0
    click_ctl Script
    xdotool key Escape
    wait_until 5 "Esc to hide the window" unmapped "$main1"
    show_by_tray
    # No window manager runs here; the helper sends WM_DELETE_WINDOW as one
    # would for Alt+F4.
    "$probe" close "$main1"
    wait_until 5 "the close request to hide the window" unmapped "$main1"
    sleep 0.5
    running "$pid1" || fail "the close request ended the program"
    show_by_tray
    expect_no_message_box "after Esc and the close request"
}

step_later_start() {
    start_copy running '[Window]' AlwaysOnTop=0
    # The window hidden by Esc; a later start, from a folder and settings of
    # its own, brings it forward and ends without writing its settings.
    click_ctl Script
    xdotool key Escape
    wait_until 5 "Esc to hide the window" unmapped "$main1"
    local dir2=$tmp/later settings2 pid2
    mkdir -p "$dir2"
    cp "$oramiq" "$dir2/oramiq"
    cp "$version_file" "$dir2/rst.txn"
    printf '%s\r\n' '[Window]' XPos=700 YPos=100 AlwaysOnTop=0 >"$dir2/pelvar.ini"
    settings2=$(cksum <"$dir2/pelvar.ini")
    start_bg oramiq-later "$dir2/oramiq"
    pid2=$last_pid
    wait_exit "$pid2" 15 "the later start"
    [ "$exit_code" -eq 0 ] || fail "the later start ended with status $exit_code: $(cat "$tmp/oramiq-later.log")"
    wait_until 5 "the later start to show the running copy's window" viewable "$main1"
    wait_title "$main1" Oramiq "after a later start with no reference"
    # A reference given to a later start is looked up by the running copy.
    start_bg oramiq-later-ref "$dir2/oramiq" 'Ин' '3:16'
    pid2=$last_pid
    wait_exit "$pid2" 15 "a later start with a reference"
    [ "$exit_code" -eq 0 ] ||
        fail "the later start with a reference ended with status $exit_code: $(cat "$tmp/oramiq-later-ref.log")"
    wait_title "$main1" 'Иоанна 3:16' "the reference handed over by a later start"
    expect_pane_holds 'возлюбил Бог мир' "the reference handed over by a later start"
    running "$pid1" || fail "the running copy ended after later starts"
    [ "$(cksum <"$dir2/pelvar.ini")" = "$settings2" ] || fail "a later start wrote its settings file"
    expect_no_message_box "after later starts"
    screenshot later-start.png
}

# The way back and forward, a bookmark oramiq-cli lists at once, and the
# steps the program keeps when it is killed and started again.
step_history_and_bookmarks() {
    local cli
    cli=$(dirname "$oramiq")/oramiq-cli
    [ -x "$cli" ] || fail "no oramiq-cli beside the built program"
    start_copy history '[Window]' AlwaysOnTop=0
    type_reference 'Ин 3:16' 'Иоанна 3:16'
    xdotool key Return
    type_reference 'Рим 8:28' 'Римлянам 8:28'
    xdotool key Return
    type_reference 'Быт 1:1' 'Бытие 1:1'
    xdotool key Return
    wait_title "$main1" 'Бытие 1:1' "after the third look-up"
    xdotool key alt+Left
    wait_title "$main1" 'Римлянам 8:28' "the first Alt+Left"
    xdotool key alt+Left
    wait_title "$main1" 'Иоанна 3:16' "the second Alt+Left"
    expect_pane_holds 'возлюбил Бог мир' "back at the first passage"
    xdotool key alt+Right
    wait_title "$main1" 'Римлянам 8:28' "Alt+Right"
    # Ctrl+D keeps the passage on show; oramiq-cli lists it at once.
    click_ctl Ref
    xdotool key ctrl+d
    listed() { "$cli" --dir "$app1" bookmarks 2>/dev/null | grep -q '^Рим 8:28'; }
    wait_until 5 "oramiq-cli to list the bookmark Ctrl+D kept" listed
    # Killed, and started again: Alt+Left shows the passage read last.
    sleep 0.5
    kill -KILL "$pid1"
    wait_exit "$pid1" 10 "the killed program"
    start_bg "oramiq-$step-again" "$app1/oramiq"
    pid1=$last_pid
    main1=$(wait_value 20 "the main window of the program started again" main_window_of "$pid1")
    wait_title "$main1" Oramiq "started again"
    click_ctl Ref
    xdotool key alt+Left
    wait_title "$main1" 'Римлянам 8:28' "Alt+Left after the restart"
    expect_pane_holds 'любящим Бога' "the passage read last before the kill"
    screenshot history.png
}

# Some pixel of a screen rectangle WxH+X+Y clearly red.
reddish() {
    import -window root "$tmp/probe.png" &&
        [ "$(convert "$tmp/probe.png" -crop "$1" +repage -fx 'r > 0.55 && g < 0.3 && b < 0.3' -format '%[fx:maxima]' info:)" = 1 ]
}

step_own_keys() {
    # Help off, paste on Ctrl+Shift+F2 showing the window, rescan on F7,
    # which another client holds.
    start_bg grabber "$probe" grab 0xFFC4 # F7
    wait_until 5 "the other client to hold F7" grep -qx grabbed "$tmp/grabber.log"
    start_copy own-keys '[Window]' AlwaysOnTop=0 HelpHotKey=0 PasteHotKey=$((0x6000 + 113)) RefreshHotKey=118 \
        ShowWindowOnPaste=1
    hide_by_tray
    clipboard '1Кор 13:4'
    # F2 and F1 are no longer the program's: they reach xterm, which has
    # the focus (each as an escape sequence).
    local typed
    typed=$(wc -c <"$tmp/xterm-input")
    hot_key F2
    hot_key F1
    received_escapes() { tail -c +$((typed + 1)) "$tmp/xterm-input" | tr -cd '\033' | wc -c; }
    wait_until 5 "F2 and F1 to reach xterm" test "$(received_escapes)" -ge 2
    unmapped "$main1" || fail "F1 or F2 showed the window though neither is the program's key now"
    title_is "$main1" Oramiq || fail "F1 or F2 acted on the program: the title is '$(title_of "$main1")'"
    # The paste key set in pelvar.ini looks the clipboard up and shows the window.
    hot_key ctrl+shift+F2
    wait_until 5 "Ctrl+Shift+F2 to show the window" viewable "$main1"
    wait_title "$main1" '1 Коринфянам 13:4' "Ctrl+Shift+F2, the paste key set in pelvar.ini"
    # The settings dialog marks F7 as taken, and no other key.
    hot_key F8
    wait_until 5 "F8 to show the settings dialog" settings_dialog_visible "$pid1"
    local dialog w dx dy name x y width height
    for w in $(visible_toplevels_of "$pid1"); do title_is "$w" 'Настройка' && dialog=$w; done
    read -r dx dy <<<"$(field "$dialog" 'Absolute upper-left X') $(field "$dialog" 'Absolute upper-left Y')"
    "$layout" settings >"$tmp/layout-settings" 2>"$tmp/layout.log" || fail "x11_layout failed: $(cat "$tmp/layout.log")"
    [ "$(grep -c '^KeyTaken' "$tmp/layout-settings")" = 4 ] || fail "the layout names no four key notes"
    local box2
    read -r name x y width height <<<"$(grep '^KeyTaken2 ' "$tmp/layout-settings")"
    box2="${width}x$height+$((dx + x))+$((dy + y))"
    wait_until 5 "the note that another program holds F7" reddish "$box2"
    screenshot own-keys.png
    while read -r name x y width height; do
        [[ $name == KeyTaken* ]] && [ "$name" != KeyTaken2 ] || continue
        ! reddish "${width}x$height+$((dx + x))+$((dy + y))" || fail "$name is marked as taken; only F7 is held elsewhere"
    done <"$tmp/layout-settings"
    expect_no_message_box "with keys of one's own"
}

step_hit_list_focus() {
    start_copy hit-list '[Window]' AlwaysOnTop=0
    # With live controls on (the default), the pointer over the hit list of
    # the active window gives the list the focus; the list then makes its
    # first entry current, which must look nothing up (only a click or a
    # key does).
    click_ctl Script
    # shellcheck disable=SC2046
    pointer_to $(ctl_at FoundList 2 40)
    # shellcheck disable=SC2046
    pointer_to $(ctl_at FoundList 10 40)
    local box=
    for _ in $(seq 20); do
        box=$(unexpected_windows "$pid1" "$main1")
        [ -n "$box" ] && break
        sleep 0.1
    done
    if [ -n "$box" ]; then
        screenshot hit-list-focus.png
        fail "the pointer over the hit list looked its first entry up, showing $box"
    fi
}

step_tray_menu_ends() {
    start_copy tray-menu '[Window]' AlwaysOnTop=0
    # Only the ending writes now: the options come back, the placement keys
    # stay as written here (the window is 480 wide, not 300), other lines
    # stay.
    printf '%s\r\n' '[Window]' XPos=200 YPos=150 Width=300 Height=500 '[Extra]' Keep=yes >"$app1/pelvar.ini"
    tray_click "$pid1" 1 3
    local menu menu_x menu_y menu_h item_x item_y
    menu=$(wait_value 5 "the tray menu" popup_of "$pid1")
    read -r menu_x menu_y <<<"$(field "$menu" 'Absolute upper-left X') $(field "$menu" 'Absolute upper-left Y')"
    menu_h=$(field "$menu" Height)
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
    local ini=$app1/pelvar.ini line
    for line in '[Window]XPos=200' '[Window]YPos=150' '[Window]Width=300' '[Window]Height=500' '[Extra]Keep=yes' \
        '[Window]AlwaysOnTop=0' '[Window]LiveControls=1' '[Window]RollUp=0' '[Window]NoNums=1' \
        '[Window]AddQuotes=1' '[Window]AddReference=1' '[Text]LoadDefaultText=0' '[Text]Title='; do
        expect_setting "$ini" "$line"
    done
    [ "$(grep -c $'\r$' "$ini")" = "$(wc -l <"$ini")" ] || fail "$ini has lines without CR LF"
}

# A version of two books whose longest reference (ПослИер 1:72) and title
# are long; every verse holds "word" (typed without a Cyrillic keyboard map).
write_epistle_version() { # FILE
    {
        printf '%s\n' '#TITLE=Послание пророка Иеремии в Синодальном переводе с параллельными местами и примечаниями,' \
            '#24=Притчи,Притч' '#31=Послание Иеремии,ПослИер' '<24>10'
        for v in $(seq 32); do printf '%s\tслово притчи, word %s\n' "$v" "$v"; done
        echo '<31>1'
        for v in $(seq 72); do printf '%s\tслово, word %s\n' "$v" "$v"; done
    } | sed 's/$/\r/' | iconv -f UTF-8 -t WINDOWS-1251 >"$1"
}

# size_of_png FILE: "WIDTHxHEIGHT".
size_of_png() { identify -format '%wx%h' "$1"; }
# window_shot WINDOW NAME: a screenshot of the window alone, which must
# measure what the window does.
window_shot() {
    import -window "$1" "$artifacts/$2"
    log "screenshot: $artifacts/$2"
    local want
    want="$(field "$1" Width)x$(field "$1" Height)"
    [ "$(size_of_png "$artifacts/$2")" = "$want" ] || fail "$2 measures $(size_of_png "$artifacts/$2"), not $want"
}
layout_value() { awk -v n="$2" '$1 == n {print $'"$3"'}' "$1"; }

# What fits at a display scale: a search listing a long reference, a long
# title made of a list of passages, and the settings dialog holding a long
# key.  The windows and their screenshots measure the scale times the
# program's own layout, and the hit list is as wide as the version's longest
# reference needs.
fit_at_scale() { # SCALE
    scale=$1
    export QT_SCALE_FACTOR=$scale
    copy_version=$tmp/epistle.txn
    write_epistle_version "$copy_version"
    start_copy "fit-$scale" '[Window]' AlwaysOnTop=0 XPos=20 YPos=20 PasteHotKey=$((0x6000 + 113))
    local size
    size="$(field "$main1" Width)x$(field "$main1" Height)"
    [ "$size" = "$((480 * scale))x$((280 * scale))" ] ||
        fail "at scale $scale the window measures $size, not $((480 * scale))x$((280 * scale))"

    # The program's layout for this version: the hit list needs more than
    # its designed 92 pixels, and has them.
    "$layout" 480 280 "$app1" >"$tmp/layout-fit" 2>"$tmp/layout.log" || fail "x11_layout failed: $(cat "$tmp/layout.log")"
    local list_width needs
    list_width=$(layout_value "$tmp/layout-fit" FoundList 4)
    needs=$(layout_value "$tmp/layout-fit" FoundListNeeds 2)
    [ -n "$needs" ] && [ "$needs" -gt 92 ] || fail "the longest reference needs ${needs:-no} width, not more than 92"
    [ "$list_width" -ge "$needs" ] || fail "the hit list is $list_width wide; its longest reference needs $needs"
    cp "$tmp/layout-fit" "$tmp/layout-$((480 * scale))x$((280 * scale))"

    click_ctl SearchStr
    xdotool type --delay 60 'word'
    xdotool key Return
    # The last hit, ПослИер 1:72, chosen by the keys and shown in the list.
    click_ctl FoundList
    xdotool key End
    wait_title "$main1" 'Послание Иеремии 1:72' "End in the hit list"
    window_shot "$main1" "fit-$scale-search.png"

    # A list of passages pasted by the paste key: its title is longer than
    # the header and the tray tip.
    clipboard 'ПослИер 1:1; Притч 10:2; ПослИер 1:3; Притч 10:4; ПослИер 1:5; Притч 10:6; ПослИер 1:72; Притч 10:32'
    hot_key ctrl+shift+F2
    long_title() { [ "$(title_of "$main1" | wc -m)" -gt 64 ]; }
    wait_until 5 "the list of passages to title the window" long_title
    window_shot "$main1" "fit-$scale-title.png"

    hot_key F8
    wait_until 5 "F8 to show the settings dialog" settings_dialog_visible "$pid1"
    local dialog w width height
    for w in $(visible_toplevels_of "$pid1"); do title_is "$w" 'Настройка' && dialog=$w; done
    "$layout" settings "$app1" >"$tmp/layout-settings" 2>"$tmp/layout.log" ||
        fail "x11_layout failed: $(cat "$tmp/layout.log")"
    width=$(layout_value "$tmp/layout-settings" Dialog 4)
    height=$(layout_value "$tmp/layout-settings" Dialog 5)
    [ "$width" -gt 300 ] || fail "the dialog keeps its 300 pixels though Ctrl+Shift+F2 needs a wider field"
    size="$(field "$dialog" Width)x$(field "$dialog" Height)"
    [ "$size" = "$((width * scale))x$((height * scale))" ] ||
        fail "at scale $scale the settings dialog measures $size, not $((width * scale))x$((height * scale))"
    window_shot "$dialog" "fit-$scale-settings.png"
    expect_no_message_box "with a long reference, a long title and a long key"
}
# The pin under a window manager: the window goes on top and off again in
# place (the same native window, never replaced by a new one), as the window
# manager's state for it says, and comes back on top after being hidden.
# openbox takes the windows in once the program has started: the other steps
# find the program's window as a child of the root, which a window manager's
# frame would hide.
exists() { xwininfo -id "$1" >/dev/null 2>&1; }
above() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_ABOVE'; }
not_above() { exists "$1" && ! above "$1"; }
managed() { [ "$(parent_of "$1")" != "$root_window" ]; }
expect_same_window() { # WHEN
    exists "$main1" || fail "$1: the window $main1 is gone: the pin replaced it by a new one"
    viewable "$main1" || fail "$1: the window $main1 is not shown"
}
step_stay_on_top() {
    start_copy on_top '[Window]' XPos=200 YPos=150 Width=500 Height=400 AlwaysOnTop=1
    # Kept on top from the start, the window still opens where it was.
    wait_geometry "$main1" '200,150 500x400' "start-up placement of a window on top"
    start_bg openbox openbox --sm-disable
    wait_until 10 "openbox to take the window in" managed "$main1"
    wait_until 5 "the window to start on top (AlwaysOnTop=1)" above "$main1"

    click_ctl OnTopPressed
    sleep 0.5
    expect_same_window "the pin clicked once"
    wait_until 5 "the pin to take the window off the top" not_above "$main1"

    click_ctl OnTopPressed
    sleep 0.5
    expect_same_window "the pin clicked again"
    wait_until 5 "the pin to put the window on top again" above "$main1"

    hide_by_tray
    show_by_tray
    expect_same_window "the window hidden and shown again"
    wait_until 5 "the window shown again to be on top" above "$main1"
}

step_fit_at_scale_1() { fit_at_scale 1; }
step_fit_at_scale_2() { fit_at_scale 2; }

# On a screen 1000 pixels high at the display scale 2, in both languages:
# the main window and the settings dialog lie wholly on the screen.
step_windows_on_a_low_screen() {
    export QT_SCALE_FACTOR=2
    local screen_width=${ORAMIQ_X11_SCREEN%x*} screen_height=${ORAMIQ_X11_SCREEN#*x} language w dialog
    [ "$screen_height" = 1000 ] || fail "the step wants a screen 1000 pixels high, not $ORAMIQ_X11_SCREEN"
    on_screen() { # WINDOW NAME
        local x y width height
        x=$(field "$1" 'Absolute upper-left X')
        y=$(field "$1" 'Absolute upper-left Y')
        width=$(field "$1" Width)
        height=$(field "$1" Height)
        log "$2: ${width}x$height at $x,$y"
        [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] &&
            [ $((y + height)) -le "$screen_height" ] ||
            fail "$2 (${width}x$height at $x,$y) is not wholly on the screen $ORAMIQ_X11_SCREEN"
    }
    for language in ru en; do
        start_copy "low-$language" '[Program]' "Language=$language" '[Window]' AlwaysOnTop=0
        on_screen "$main1" "the main window ($language)"
        hot_key F8
        other_window() { for w in $(visible_toplevels_of "$pid1"); do [ "$w" != "$main1" ] && echo "$w"; done; }
        dialog=$(wait_value 5 "F8 to show the settings dialog" other_window)
        on_screen "$dialog" "the settings dialog ($language)"
        window_shot "$dialog" "low-$language-settings.png"
        # The next copy would hand its start over to this one.
        kill "$pid1"
        wait_exit "$pid1" 10 "the copy in $language"
    done
}

# ---- Shared by every step: the tray host, and another program ----
start_bg trayer trayer --edge top --align right --widthtype pixel --width 64 --height 32 --transparent false
tray_owned() { "$probe" tray-owner >/dev/null; }
wait_until 10 "trayer to own the tray selection _NET_SYSTEM_TRAY_S0" tray_owned

# xterm has the focus whenever a hot key is pressed or the tray icon is
# clicked; what reaches it is recorded.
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

# ---- Each step in a subshell of its own: its processes end with it ----
steps=(placement lookup_and_copy help tray_icon hot_keys_in_a_hidden_window f2_after_the_focus_left_the_reference
    esc_and_close_request later_start hit_list_focus tray_menu_ends own_keys fit_at_scale_1 fit_at_scale_2 stay_on_top
    windows_on_a_low_screen)
[ -z "${ORAMIQ_X11_STEPS:-}" ] || read -r -a steps <<<"$ORAMIQ_X11_STEPS"
failed=()
for step in "${steps[@]}"; do
    log "step $step"
    set +e
    (
        set -e
        started=()
        trap 'rc=$?; [ $rc -eq 0 ] || screenshot "failure-$step.png" 2>/dev/null; (exit $rc); cleanup' EXIT
        "step_$step"
    )
    rc=$?
    set -e
    if [ $rc -eq 0 ]; then log "ok $step"; else failed+=("$step"); log "FAILED $step"; fi
done
step=
if [ ${#failed[@]} -gt 0 ]; then
    fail "${#failed[@]} of ${#steps[@]} steps failed: ${failed[*]}"
fi
log "all ${#steps[@]} steps passed"
