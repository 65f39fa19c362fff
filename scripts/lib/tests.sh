# Runs the tests of one build with CTest the same way in every stage of the
# test command: CTest's own lines go to BUILD_DIR/ctest.log and the console
# gets its summary, every failed test with its whole output and every
# skipped test with its reason (scripts/lib/test_report.py), then a check
# that the tests left nothing in their temporary folder, a fresh one per
# run.
#
# Usage: . scripts/lib/tests.sh; run_tests BUILD_DIR [CTEST_ARGUMENT...]
# Fails when a test fails, a skip gives no reason, or something is left over
# (but for what the pattern TESTS_TEMP_IGNORED names, if set).

run_tests() {
    local build
    build=$(cd "$1" && pwd)
    shift
    local lib
    lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    local report="$build/test-report.xml"
    rm -f "$report"
    # Open to every user as /tmp is: the tests of permissions hand folders
    # in it to an unprivileged user.
    local tmp
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/oramiq-tests.XXXXXX")
    chmod 1777 "$tmp"
    local status=0
    # Qt makes its runtime folder in the temporary one when the session
    # names none: it gets one of its own beside it.
    local runtime=${XDG_RUNTIME_DIR:-}
    [ -n "$runtime" ] || runtime=$(mktemp -d "${TMPDIR:-/tmp}/oramiq-runtime.XXXXXX")
    # The whole output of every test goes into the report, where the reasons
    # of the skips and the output of the failures are read.
    local log="$build/ctest.log"
    TMPDIR="$tmp" XDG_RUNTIME_DIR="$runtime" ctest --test-dir "$build" --output-junit "$report" \
        --test-output-size-passed 4000000 --test-output-size-failed 4000000 "$@" >"$log" 2>&1 || status=$?
    # CTest's summary: from its count of the tests passed to the end.
    if grep -q 'tests passed, ' "$log"; then
        sed -n '/tests passed, /,$p' "$log" | grep -v '^$' | sed 's/^/   /'
    else
        cat "$log"
    fi
    if [ -f "$report" ]; then
        python3 "$lib/test_report.py" "$report" || status=1
    else
        echo "FAULT: ctest wrote no report ($report)"
        status=1
    fi
    local left
    left=$(find "$tmp" -mindepth 1 -maxdepth 1 ! -name "${TESTS_TEMP_IGNORED:-.}" -printf '%f\n' | sort)
    if [ -n "$left" ]; then
        echo "FAULT: the tests left these behind in their temporary folder $tmp:"
        printf '%s\n' "$left" | sed 's/^/   /'
        status=1
    fi
    rm -rf "$tmp"
    [ "$runtime" = "${XDG_RUNTIME_DIR:-}" ] || rm -rf "$runtime"
    return $status
}

# Runs the tests that read the shared Russian text (label shared_text) once
# more with it hidden, when it is there: each must then pass or skip, with
# its reason, as on a clone without ../shared.
#
# Usage: run_tests_without_shared_text BUILD_DIR [CTEST_ARGUMENT...]
run_tests_without_shared_text() {
    local build
    build=$(cd "$1" && pwd)
    shift
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    if [ ! -e "$root/../shared/data" ]; then
        echo "-- no ../shared/data beside the repository: the run above was without it"
        return 0
    fi
    echo "== The same tests that read the shared text, with the text hidden"
    ORAMIQ_SHARED_DATA="$build/no-shared-text" run_tests "$build" -L shared_text "$@"
}

# Every stage runs under one locale whatever the caller's: C.UTF-8, which
# glibc always has.  wine takes the encoding of Unix file names from it and
# cannot make a folder with a Cyrillic name under a locale that is not UTF-8.
use_utf8_locale() {
    export LC_ALL=C.UTF-8 LANG=C.UTF-8
    unset LANGUAGE
    if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
        echo "FAULT: no C.UTF-8 locale here; the tests need a UTF-8 locale" >&2
        exit 1
    fi
}

# Builds quietly: the build's lines go to BUILD_DIR/build.log and the console
# gets only what is not a line of progress (the compiler's warnings and
# errors, each failed step whole), then the time it took.
#
# Usage: quiet_build BUILD_DIR [CMAKE_BUILD_ARGUMENT...]
quiet_build() {
    local build=$1
    shift
    local log="$build/build.log" started status=0
    started=$(date +%s)
    cmake --build "$build" "$@" >"$log" 2>&1 || status=$?
    grep -v -E '^\[[0-9]+/[0-9]+\] ' "$log" | grep -v -E '^ninja: (no work to do|Entering directory)' || true
    echo "   built in $(($(date +%s) - started)) s ($(grep -c -E '^\[[0-9]+/[0-9]+\] ' "$log") steps; log: $log)"
    return $status
}
