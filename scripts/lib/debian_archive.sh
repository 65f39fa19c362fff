# Debian's package archive as the machine's apt sources name it: its
# entries for the machine's release (one-line and deb822 files; other
# archives, such as third-party repositories, are left out), and Debian's
# source packages fetched from it through a private apt configuration (the
# system's configuration is not touched).
#
# Usage: . scripts/lib/debian_archive.sh
#   debian_archive_entries deb|deb-src    the entries, one a line, as in sources.list
#   fetch_debian_source PACKAGE VERSION DOWNLOAD_DIR UNPACK_DIR
#                                         the source package, checked and unpacked
# Needs python3 and, to unpack, dpkg-source (dpkg-dev).

debian_archive_entries() {
    python3 - "$1" <<'PY'
import glob, re, sys
kind = sys.argv[1]
codename = ""
for line in open("/etc/os-release", encoding="utf-8"):
    if line.startswith("VERSION_CODENAME="):
        codename = line.split("=", 1)[1].strip().strip('"')
if not codename:
    sys.exit("cannot tell the Debian release: no VERSION_CODENAME in /etc/os-release")
entries = []
def add(uri, suite, components, keyring):
    if suite != codename and not suite.startswith(codename + "-"):
        return
    options = " [signed-by=%s]" % keyring if keyring else ""
    entry = "%s%s %s %s %s" % (kind, options, uri, suite, " ".join(components))
    if entry not in entries:
        entries.append(entry)
files = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list"))
for path in files:
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except FileNotFoundError:
        continue
    for line in lines:
        words = line.split("#", 1)[0].split()
        if not words or words[0] != "deb":
            continue
        words = words[1:]
        keyring = ""
        if words and words[0].startswith("["):
            options = []
            while words:
                word = words.pop(0)
                options.append(word)
                if word.endswith("]"):
                    break
            for option in " ".join(options).strip("[]").split():
                if option.startswith("signed-by="):
                    keyring = option.split("=", 1)[1]
        if len(words) >= 3:
            add(words[0], words[1], words[2:], keyring)
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    text = open(path, encoding="utf-8").read()
    for paragraph in re.split(r"\n\s*\n", text):
        fields, key = {}, None
        for line in paragraph.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + line.strip()
            elif ":" in line:
                key, value = line.split(":", 1)
                key = key.strip().lower()
                fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes").lower() == "no":
            continue
        keyring = fields.get("signed-by", "")
        if not keyring.startswith("/") or "\n" in keyring:
            keyring = ""  # an inline key: apt's own keyrings serve
        for uri in fields.get("uris", "").split():
            for suite in fields.get("suites", "").split():
                add(uri, suite, fields.get("components", "").split(), keyring)
if not entries:
    sys.exit("no Debian archive for %s among the machine's apt sources" % codename)
print("\n".join(entries))
PY
}

# Fetches Debian's source package PACKAGE at VERSION into DOWNLOAD_DIR
# (apt checks it against the archive's signed index) and unpacks it with
# Debian's patches applied into UNPACK_DIR (dpkg-source checks it against
# the .dsc's checksums).  UNPACK_DIR is replaced only once the unpacking
# succeeded.  The private apt configuration lives in
# ${XDG_CACHE_HOME:-~/.cache}/oramiq/apt-src, shared by every source fetched.
fetch_debian_source() {
    local package=$1 version=$2 download=$3 unpack=$4
    local apt_dir="${XDG_CACHE_HOME:-$HOME/.cache}/oramiq/apt-src"
    mkdir -p "$apt_dir/etc" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$download"
    local apt=(apt-get -q -o "Dir::Etc::sourcelist=$apt_dir/etc/sources.list" -o Dir::Etc::sourceparts=-
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
    (
        # One fetch at a time through the private configuration.
        flock 8
        debian_archive_entries deb-src >"$apt_dir/etc/sources.list" || exit 1
        "${apt[@]}" update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; exit 1; }
        (cd "$download" && "${apt[@]}" source --download-only "$package=$version") >"$apt_dir/source.log" 2>&1 ||
            { cat "$apt_dir/source.log" >&2; exit 1; }
    ) 8>"$apt_dir/.lock" || return 1
    local dsc="$download/${package}_${version#*:}.dsc"
    rm -rf "$unpack.new"
    dpkg-source -x "$dsc" "$unpack.new" >"$apt_dir/unpack-$package.log" 2>&1 ||
        { cat "$apt_dir/unpack-$package.log" >&2; return 1; }
    rm -rf "$unpack"
    mv "$unpack.new" "$unpack"
}
