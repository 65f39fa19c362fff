# utf8proc for 64-bit Windows, built from Debian's own utf8proc source
# package, the version of the machine's libutf8proc-dev: its one C file is
# compiled by mingw-w64 into a static library.  Built once into
# ${XDG_CACHE_HOME:-~/.cache}/oramiq/utf8proc-windows/VERSION and reused while
# the source version and the cross-compiler stay the same; a build takes a
# few seconds.
#
# Usage: . scripts/lib/utf8proc_windows.sh; utf8proc_prefix=$(windows_utf8proc_prefix)
# prints the prefix that holds include/utf8proc.h and lib/libutf8proc.a, for
# CMake's ORAMIQ_UTF8PROC_PREFIX.  Needs dpkg-dev and
# gcc-mingw-w64-x86-64-posix.

. "$(dirname "${BASH_SOURCE[0]}")/debian_archive.sh"

windows_utf8proc_prefix() {
    local version
    version=$(dpkg-query -W -f='${source:Version}' libutf8proc-dev 2>/dev/null) || true
    if [ -z "$version" ]; then
        echo "libutf8proc-dev is not installed: it names the utf8proc sources to build for Windows" >&2
        return 1
    fi
    local source_package
    source_package=$(dpkg-query -W -f='${source:Package}' libutf8proc-dev)
    local cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-ar
    local compiler
    compiler=$("$cc" -dumpfullversion 2>/dev/null) || { echo "no $cc (gcc-mingw-w64-x86-64-posix)" >&2; return 1; }
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/oramiq/utf8proc-windows"
    local prefix="$cache/$version"
    local stamp="$source_package $version, $cc $compiler"
    mkdir -p "$cache"
    (
        # One build at a time; a second caller waits and then finds it made.
        flock 8
        if [ "$(cat "$prefix/BUILD-OK" 2>/dev/null)" = "$stamp" ] &&
            [ -f "$prefix/include/utf8proc.h" ] && [ -f "$prefix/lib/libutf8proc.a" ]; then
            exit 0
        fi
        echo "== utf8proc: building $version for Windows into $prefix" >&2
        local source="$cache/src-$version"
        if [ ! -f "$source/utf8proc.c" ]; then
            fetch_debian_source "$source_package" "$version" "$cache/download" "$source" >&2 || exit 1
        fi
        local build="$cache/build-$version"
        rm -rf "$build" "$prefix"
        mkdir -p "$build"
        # utf8proc.c includes its data table (utf8proc_data.c) itself.
        if ! { "$cc" -O2 -DUTF8PROC_STATIC -I"$source" -c "$source/utf8proc.c" -o "$build/utf8proc.o" &&
            "$ar" rcs "$build/libutf8proc.a" "$build/utf8proc.o"; } >"$cache/build-$version.log" 2>&1; then
            tail -30 "$cache/build-$version.log" >&2
            echo "building utf8proc for Windows failed; the log: $cache/build-$version.log" >&2
            exit 1
        fi
        mkdir -p "$prefix/include" "$prefix/lib"
        cp "$source/utf8proc.h" "$prefix/include/"
        cp "$build/libutf8proc.a" "$prefix/lib/"
        rm -rf "$build"
        printf '%s' "$stamp" >"$prefix/BUILD-OK"
    ) 8>"$cache/.lock" || return 1
    printf '%s\n' "$prefix"
}
