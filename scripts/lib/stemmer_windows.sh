# The Snowball stemmers' library (libstemmer) for 64-bit Windows, built from
# Debian's own snowball source package, the version of the machine's
# libstemmer-dev: the Snowball compiler is built for this machine and writes
# the stemmers' C sources, which mingw-w64 then compiles into a static
# library.  Built once into
# ${XDG_CACHE_HOME:-~/.cache}/oramiq/stemmer-windows/VERSION and reused while
# the source version and the cross-compiler stay the same; a build takes
# well under a minute.
#
# Usage: . scripts/lib/stemmer_windows.sh; stemmer_prefix=$(windows_stemmer_prefix)
# prints the prefix that holds include/libstemmer.h and lib/libstemmer.a,
# for CMake's ORAMIQ_STEMMER_PREFIX.  Needs dpkg-dev, make, perl, a C
# compiler for this machine and gcc-mingw-w64-x86-64-posix.

. "$(dirname "${BASH_SOURCE[0]}")/debian_archive.sh"

windows_stemmer_prefix() {
    local version
    version=$(dpkg-query -W -f='${source:Version}' libstemmer-dev 2>/dev/null) || true
    if [ -z "$version" ]; then
        echo "libstemmer-dev is not installed: it names the snowball sources to build for Windows" >&2
        return 1
    fi
    local source_package
    source_package=$(dpkg-query -W -f='${source:Package}' libstemmer-dev)
    local cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-ar
    local compiler
    compiler=$("$cc" -dumpfullversion 2>/dev/null) || { echo "no $cc (gcc-mingw-w64-x86-64-posix)" >&2; return 1; }
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/oramiq/stemmer-windows"
    local prefix="$cache/$version"
    local stamp="$source_package $version, $cc $compiler"
    mkdir -p "$cache"
    (
        # One build at a time; a second caller waits and then finds it made.
        flock 8
        if [ "$(cat "$prefix/BUILD-OK" 2>/dev/null)" = "$stamp" ] &&
            [ -f "$prefix/include/libstemmer.h" ] && [ -f "$prefix/lib/libstemmer.a" ]; then
            exit 0
        fi
        echo "== Snowball stemmers: building libstemmer $version for Windows into $prefix" >&2
        local source="$cache/src-$version"
        if [ ! -f "$source/libstemmer/modules.txt" ]; then
            fetch_debian_source "$source_package" "$version" "$cache/download" "$source" >&2 || exit 1
        fi
        local build="$cache/build-$version"
        rm -rf "$build" "$prefix"
        cp -r "$source" "$build"
        # The compiler for this machine; then the generated C sources and the
        # library, compiled for Windows.
        if ! { make -C "$build" -j "$(nproc)" snowball &&
            make -C "$build" -j "$(nproc)" CC="$cc" AR="$ar" libstemmer.a; } >"$cache/build-$version.log" 2>&1; then
            tail -30 "$cache/build-$version.log" >&2
            echo "building libstemmer for Windows failed; the log: $cache/build-$version.log" >&2
            exit 1
        fi
        mkdir -p "$prefix/include" "$prefix/lib"
        cp "$build/include/libstemmer.h" "$prefix/include/"
        cp "$build/libstemmer.a" "$prefix/lib/"
        "$ar" s "$prefix/lib/libstemmer.a"
        rm -rf "$build"
        printf '%s' "$stamp" >"$prefix/BUILD-OK"
    ) 8>"$cache/.lock" || return 1
    printf '%s\n' "$prefix"
}
