# Installs the Debian packages the project needs, once: only those that are
# missing are installed, so running it again costs nothing.  The console
# gets one line of what is installed and one of the time it took; apt's
# output only when it fails.
#
# Usage: . scripts/lib/packages.sh; ensure_packages NAME...

ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "Installing ${#missing[@]} Debian packages and what they need: ${missing[*]}"
    # apt's and dpkg's progress goes to a log, shown only when they fail.
    local log started status=0
    log=$(mktemp "${TMPDIR:-/tmp}/oramiq-apt.XXXXXX")
    started=$(date +%s)
    {
        $sudo apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    } >"$log" 2>&1 || status=$?
    if [ $status -ne 0 ]; then
        cat "$log"
        rm -f "$log"
        echo "FAULT: installing the packages failed" >&2
        return $status
    fi
    rm -f "$log"
    echo "   installed in $(($(date +%s) - started)) s"
}

# What building the program needs.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev libxcb-keysyms1-dev libsword-dev sword-text-web libstemmer-dev
    # case folding, normalization and marks of Unicode text
    libutf8proc-dev
    # lupdate and lrelease, the translations of the window
    qt6-tools-dev qt6-l10n-tools)

# The thesauri of the search's synonyms (OpenOffice's format), read by the
# programs where they are installed and shipped in both packages.
THESAURUS_PACKAGES=(mythes-ru mythes-en-us)

# What the tests need beyond that.
TEST_PACKAGES=(libgtest-dev clang-format
    # the synonyms of the search with the real thesauri
    "${THESAURUS_PACKAGES[@]}"
    # the report of skipped tests (scripts/lib/test_report.py)
    python3
    # the whole Synodal text unpacked from the repository for the tests;
    # the compiler cache the builds of the test command share
    xz-utils ccache
    # the real-window tests under Xvfb
    xvfb xauth xdotool x11-utils xclip xterm trayer openbox fonts-dejavu-core imagemagick)

# What the Windows step of the tests needs: the cross-compiler, wine to run
# its programs, GoogleTest's sources to build for Windows, the Russian locale
# made for wine's code page 1251, script for a console, python3 for the scan;
# for the Snowball stemmers built from Debian's sources (scripts/lib/
# stemmer_windows.sh) dpkg-source, make, perl and a compiler for this machine;
# for utf8proc built the same way (scripts/lib/utf8proc_windows.sh) its
# Debian package, which names the source version.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest locales bsdutils python3 qt6-base-dev
    libstemmer-dev libutf8proc-dev dpkg-dev make perl gcc xz-utils ccache "${THESAURUS_PACKAGES[@]}")

# What bench/sword_fidelity needs: SWORD's own command-line reader and the
# Spanish Reina-Valera 1909, whose accents the importer must keep.
FIDELITY_PACKAGES=(diatheke sword-text-sparv python3)

# What the Debian package needs (scripts/package-deb): Debian's packaging
# tools, the checks of the package and its description, xz and the English
# SWORD module for the texts; and for its check a fresh Debian root, an X
# server and X tools to see the window.
DEB_PACKAGES=(dpkg-dev lintian appstream xz-utils sword-text-web)
DEB_CHECK_PACKAGES=(debootstrap xvfb xauth xdotool imagemagick)
