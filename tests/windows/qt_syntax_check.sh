#!/usr/bin/env bash
# Every file of the windows and of the platform layer, tests included,
# compiled for Windows with mingw-w64 as far as the compiler's checks go
# (-fsyntax-only, warnings as errors): against Debian's Qt 6 headers and the
# output of its moc, with the definitions Qt's CMake package adds for a
# Windows build.  No Qt for Windows is at hand to link with, so nothing is
# linked or run; what the compiler sees (Win32 calls and their signatures,
# names that <windows.h> turns into macros, code under Q_OS_WIN) is checked.
#
# Usage: qt_syntax_check.sh COMPILER SOURCE_ROOT WORK_DIR
set -euo pipefail
cxx=$1 root=$(realpath "$2") work=$(realpath -m "$3")
qt=$(find /usr/include -maxdepth 2 -type d -name qt6 | head -1)
moc=/usr/lib/qt6/libexec/moc
[ -d "$qt" ] && [ -x "$moc" ] || { echo "Qt 6 headers or moc missing (qt6-base-dev)"; exit 1; }

rm -rf "$work" && mkdir -p "$work/moc"
defines=(-DUNICODE -D_UNICODE -DWIN32 -DWIN64 -D_WIN64 -DMINGW_HAS_SECURE_API=1 -D_ENABLE_EXTENDED_ALIGNED_STORAGE
    -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_TESTLIB_LIB -DQT_NEEDS_QMAIN -DQT_NO_DEBUG
    "-DQT_TESTCASE_BUILDDIR=\"$work\"" "-DQT_TESTCASE_SOURCEDIR=\"$root\"" "-DORAMIQ_VERSION=\"0\""
    "-DORAMIQ_SHARED_DATA=\"$root/../shared/data\"" "-DORAMIQ_TEST_FIXTURES=\"$root/tests/fixtures\""
    "-DORAMIQ_RTF_FIXTURES=\"$root/tests/fixtures/rtf\"" "-DORAMIQ_DOCUMENTS=\"$root/docs\"")
includes=(-I"$root/src" -I"$root/tests" -I"$work/moc")
for module in "" QtCore QtGui QtWidgets QtTest; do includes+=(-isystem "$qt/$module"); done
flags=(-std=c++20 -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)

# The files: the windows, their tests (the X11 probe aside) and the
# platform files that need Qt (the others are built and tested for Windows).
cd "$root"
mapfile -t sources < <({ find src/ui tests/ui -name '*.cpp' -not -path 'tests/ui/x11/*'
    ls src/platform_qt/global_hot_keys.cpp src/platform_qt/global_hot_keys_windows.cpp; } | sort)

# moc's output: moc_NAME.cpp for a header, NAME.moc for a source that
# includes it, made with the same definitions.
moc_defines=(-DWIN32 -D_WIN32 -D_WIN64 -DUNICODE "-I$root/src" "-I$root/tests")
mocs=()
while read -r file; do
    name=$(basename "$file")
    if [[ $file == *.h ]]; then
        "$moc" "${moc_defines[@]}" "$file" -o "$work/moc/moc_${name%.h}.cpp"
        mocs+=("$work/moc/moc_${name%.h}.cpp")
    else
        "$moc" "${moc_defines[@]}" "$file" -o "$work/moc/${name%.cpp}.moc"
    fi
done < <(grep -l 'Q_OBJECT' $(find src/ui src/platform_qt tests/ui -name '*.h' -o -name '*.cpp' | grep -v '/x11/') | sort)

# The headers' moc output in one file, as CMake's automoc compiles it.
printf '#include "%s"\n' "${mocs[@]}" >"$work/mocs_compilation.cpp"
printf '%s\n' "${sources[@]}" "$work/mocs_compilation.cpp" >"$work/files"
echo "$(wc -l <"$work/files") files, $(ls "$work/moc" | wc -l) moc outputs"

# One compiler per file, as many at once as there are processors.
if ! xargs -P "$(nproc)" -I{} sh -c 'out=$("$@" {} 2>&1) || { echo "--- {}"; echo "$out"; exit 1; }' sh \
    "$cxx" "${flags[@]}" -fsyntax-only "${defines[@]}" "${includes[@]}" <"$work/files"; then
    echo "Qt and platform files do not compile for Windows"
    exit 1
fi
echo "Qt and platform files compile for Windows"
