#!/usr/bin/env python3
"""Names of the project that <windows.h> turns into macros.

A function, type or constant of ours named like a macro of the Windows
headers (AnsiUpper, ReplaceFile, ERROR, DELETE, ...) is silently renamed in
every file that includes <windows.h> before our header: the program then
calls the system's function instead of ours, or fails to link.  The
compiler cannot see it, so the names are compared here: the macros that the
Windows headers define (mingw's, preprocessed with -dD, the C runtime's
own macros left out) against every identifier of the portable code (comments,
texts, #ifdef _WIN32 branches and the files of one system, *_windows.cpp,
*_posix.cpp and *_xcb.cpp, left out).

Usage: windows_names_scan.py COMPILER SOURCE_DIR...
"""
import os
import re
import subprocess
import sys

WINDOWS_HEADERS = ["windows.h", "shlobj.h", "shellapi.h", "io.h"]
# Headers of the C runtime and the compiler, whose macros (errno, EOF,
# assert...) portable code uses by design.
RUNTIME_HEADER = re.compile(
    r"(^|/)(_mingw[^/]*|corecrt[^/]*|crtdefs|stdlib|stdlib_s|stdio|stdio_s|string|string_s|errno|ctype|limits|"
    r"stddef|stdarg|vadefs|malloc|excpt|io|wchar|sec_api/[^/]*|swprintf|_timeval|_fd_types|_bsd_types|"
    r"_cygwin|sys/[^/]*|time|locale|float|math|stdint|inttypes|signal|setjmp|assert|fcntl)\.(h|inl)$")


def windows_macros(compiler):
    # The C runtime's headers first, as portable code includes them: their
    # macros are known as theirs before a Windows header repeats one.
    source = "#define NOMINMAX\n#include <stdio.h>\n#include <stdlib.h>\n" + "".join(
        "#include <%s>\n" % h for h in WINDOWS_HEADERS)
    out = subprocess.run([compiler, "-std=c++20", "-x", "c++", "-E", "-dD", "-"], input=source, text=True,
                         capture_output=True, check=True).stdout
    macros, runtime, header = {}, set(), ""
    for line in out.splitlines():
        m = re.match(r'# \d+ "([^"]+)"', line)
        if m:
            header = m.group(1)
            continue
        m = re.match(r"#define (\w+)", line)
        if m and "/mingw-w64/include/" in header:
            # A macro the C runtime defines too (SEEK_SET, which mmsystem.h
            # repeats) is the runtime's, wherever else it stands.
            if RUNTIME_HEADER.search(header):
                runtime.add(m.group(1))
            else:
                macros[m.group(1)] = os.path.basename(header)
    return {name: header for name, header in macros.items() if name not in runtime}


def portable_code(text):
    """The text without comments, literals and #ifdef _WIN32 branches."""
    text = re.sub(r'//[^\n]*|/\*.*?\*/|"(\\.|[^"\\\n])*"|\'(\\.|[^\'\\\n])*\'', " ", text, flags=re.S)
    kept, stack = [], []  # stack: for each open #if, whether its branch is dropped
    for line in text.splitlines():
        directive = re.match(r"\s*#\s*(\w+)\s*(.*)", line)
        if directive:
            word, rest = directive.groups()
            if word in ("if", "ifdef", "ifndef"):
                win32 = (word == "ifdef" and rest.strip() == "_WIN32") or re.fullmatch(
                    r"defined\s*\(?\s*_WIN32\s*\)?", rest.strip()) is not None
                stack.append(win32)
                continue
            if word in ("else", "elif") and stack:
                stack[-1] = False
                continue
            if word == "endif" and stack:
                stack.pop()
                continue
            if word in ("include", "pragma", "error"):
                continue
        if not any(stack):
            kept.append(line)
    return "\n".join(kept)


def main():
    compiler, roots = sys.argv[1], sys.argv[2:]
    macros = windows_macros(compiler)
    clashes = []
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")) or name.endswith(("_windows.cpp", "_posix.cpp", "_xcb.cpp")) or \
                        name.endswith("_windows_test.cpp"):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    code = portable_code(f.read())
                for number, line in enumerate(code.splitlines(), 1):
                    for word in sorted(set(re.findall(r"\b[A-Za-z_]\w*\b", line))):
                        if word in macros:
                            clashes.append("%s: %s (a macro of <%s>)" % (path, word, macros[word]))
    if clashes:
        print("Names that <windows.h> turns into macros; rename them:")
        print("\n".join(sorted(set(clashes))))
        return 1
    print("No name of the project is a macro of <windows.h> (%d macros compared)." % len(macros))
    return 0


if __name__ == "__main__":
    sys.exit(main())
