# The texts a fresh copy of the program starts with: the Russian Synodal
# text kept compressed in the repository (data/texts/rst.txn.xz) and the
# World English Bible imported from Debian's SWORD module engWEB2015eb.
#
# Usage: . scripts/lib/first_texts.sh; place_first_texts DIR IMPORT_TOOL
# Needs xz (xz-utils) and, for the English text, sword-text-web.

place_first_texts() {
    local dir=$1 import=$2
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    mkdir -p "$dir"
    if [ ! -f "$dir/rst.txn" ]; then
        echo "Placing the Synodal text (rst.txn)"
        # Written beside its place and renamed: never a half-written text.
        xz -dc "$root/data/texts/rst.txn.xz" >"$dir/rst.txn.part"
        mv "$dir/rst.txn.part" "$dir/rst.txn"
    fi
    if [ ! -f "$dir/web.txn" ]; then
        echo "Importing the World English Bible (SWORD module engWEB2015eb) as web.txn"
        "$import" engWEB2015eb "$dir/web.txn" --names en >/dev/null
    fi
}
