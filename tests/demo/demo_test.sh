#!/usr/bin/env bash
# The sample memo folder as `make demo` lays it out: its settings point the programs at the copy,
# the locked note is encrypted and opens with the password the README gives, the notes show
# every kind of markup, and every link finds its note except the one missing on purpose.
#
#   demo_test.sh SOURCE_DIR QVNOTE
set -euo pipefail
source_dir=$1
qvnote=$2
password=quorvane
missing_on_purpose='"Someday.txt"'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A folder name with both characters that the settings file escapes.
dir="$work/50% \"off\""
"$source_dir/scripts/demo" --prepare "$dir"
memo=$dir/memo
config=$dir/config

got=$("$qvnote" tree --config-dir "$config") || fail "qvnote tree cannot read the demo's memo folder"
[ "$got" = "$("$qvnote" tree "$source_dir/examples/memo")" ] ||
    fail "the demo's settings show another memo folder:"$'\n'"$got"

secret=$memo/Private/Secret.txt
[ "$("$qvnote" info "$secret")" = "encrypted, seed format" ] || fail "Private/Secret.txt is not encrypted"
"$qvnote" cat --password "$password" "$secret" >/dev/null || fail "the password does not open Private/Secret.txt"
for file in "$source_dir/README.md" "$source_dir/examples/memo/Welcome.txt" "$source_dir/scripts/demo"; do
    grep -Eq "password.*\b$password\b" "$file" || fail "$file does not give the password $password"
done

# Every note's elements as the viewer binds them: kind, style, and for a link its target and state.
: >"$work/elements"
while IFS= read -r -d '' note; do
    "$qvnote" elements "$note" --config-dir "$config" --password "$password" >"$work/note" ||
        fail "qvnote elements cannot read $note"
    grep -q $'\tresolved$' "$work/note" || fail "$note links to no other note"
    cat "$work/note" >>"$work/elements"
done < <(find "$memo" -name '*.txt' -print0)

shown=$(cut -f1,2,8 "$work/elements" | sort -u)
for kind in $'Heading\t1\th1' $'Heading\t5\th5' $'BulletItem\t2' $'OrderedItem\t2' Rule \
    $'\tbold' $'\titalic' $'\tunderline' $'\tstrike' $'\tboldItalic'; do
    grep -qF "$kind" <<<"$shown" || fail "no note shows '$kind'"
done

unresolved=$(awk -F'\t' '$11 == "unresolved" { print $10 }' "$work/elements" | sort -u)
[ "$unresolved" = "$missing_on_purpose" ] || fail "links that find no note:"$'\n'"$unresolved"

# A memo folder too long for its setting would open the user's own documents instead: refused.
long=$work/$(printf 'x%.0s' {1..60})
if "$source_dir/scripts/demo" --prepare "$long" 2>/dev/null; then
    fail "an overlong memo folder was accepted"
fi
[ ! -e "$long/config" ] || fail "an overlong memo folder got settings"
