#!/usr/bin/env bash
# oramiq-cli.exe under wine with Cyrillic arguments, folders and file names,
# and Cyrillic output both redirected and on a console, under the ANSI code
# pages 1251 (a Russian Windows) and 1252 (a Western one).  Arguments must
# arrive whole whatever the code page; redirected output is UTF-8 with LF line
# ends; a console shows the text itself, not its bytes in the console's code
# page.
#
# Usage: cli_cyrillic_test.sh WINE ORAMIQ_CLI_EXE WORK_DIR
set -uo pipefail
wine=$1 exe=$2 work=$3
export WINEDEBUG=-all TERM=dumb

rm -rf "$work" && mkdir -p "$work"
# Wine takes the ANSI code page from the Unix locale: ru_RU.UTF-8 gives 1251,
# C.UTF-8 gives 1252.  The Russian locale is made here, not installed.
locales="$work/locales"
mkdir -p "$locales"
if ! localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" 2>/dev/null && [ ! -d "$locales/ru_RU.UTF-8" ]; then
    echo "cannot make the ru_RU.UTF-8 locale (package locales)"; exit 1
fi
export LOCPATH="$locales"

texts="$work/Тексты Библии"
program="$work/Программа"
mkdir -p "$texts" "$program"
version=$'#TITLE=Учебный перевод,\n#1=Бытие,Быт\n<1>1\n1\tВ начале сотворил Бог небо и землю.\n'
printf '%s' "$version" | iconv -f UTF-8 -t WINDOWS-1251 | sed 's/$/\r/' >"$texts/Синодальный.txn"
cp "$texts/Синодальный.txn" "$program/"
cp "$exe" "$program/oramiq-cli.exe"

passed=0 failed=0
check() {  # NAME EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $1"
        echo "  expected: $(printf '%s' "$2" | od -An -c | head -3 | tr -s ' ')"
        echo "  actual:   $(printf '%s' "$3" | od -An -c | head -3 | tr -s ' ')"
    fi
}
# Output of one run, redirected: stdout, "|", stderr (its last line end
# dropped), "|", the exit code.
run() {
    local out err code
    out=$("$wine" "$@" 2>"$work/err"; echo "|$?")
    code=${out##*|}
    out=${out%|*}
    err=$(cat "$work/err")
    printf '%s|%s|%s' "$out" "$err" "$code"
}

for locale in ru_RU.UTF-8 C.UTF-8; do
    export LC_ALL=$locale
    acp=1252
    [ "$locale" = ru_RU.UTF-8 ] && acp=1251
    echo "== code page $acp ($locale)"
    check "$acp: versions in a Cyrillic folder" \
        $'0\tУчебный перевод\tСинодальный.txn\t-\n||0' "$(run "$exe" --dir "$texts" versions)"
    check "$acp: a Cyrillic reference" \
        $'Быт 1:1\n1\tВ начале сотворил Бог небо и землю.\n||0' "$(run "$exe" --dir "$texts" lookup "Быт 1:1")"
    check "$acp: a Cyrillic phrase and title" \
        $'Быт 1:1\n--\n||0' "$(run "$exe" --dir "$texts" --text "Учебный перевод" search "НЕБО И")"
    check "$acp: a Cyrillic message" \
        '|Бытие 5:1 не существует!|1' "$(run "$exe" --dir "$texts" lookup "Быт 5:1")"
    check "$acp: the program's own Cyrillic folder" \
        $'1\tБытие\tБыт\n||0' "$(run "$program/oramiq-cli.exe" books)"
    # On a console (a pseudo-terminal that wine's console host draws on).
    shown=$(script -qec "$(printf '%q ' "$wine" "$exe" --dir "$texts" lookup "Быт 1:1")" /dev/null </dev/null |
        sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g' -e 's/[[:space:]]\+/ /g')
    check "$acp: Cyrillic on the console" $'Быт 1:1\n1 В начале сотворил Бог небо и землю.' "$shown"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
