#!/usr/bin/env bash
# The man pages format without a warning, and each one's synopsis is exactly the usage its
# program prints, so a changed option or command cannot leave its page behind.
#
#   man_pages_test.sh PAGES_DIR QUORVANE QVNOTE
set -euo pipefail
pages=$1
quorvane=$2
qvnote=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The SYNOPSIS section as plain lines, one wide line per synopsis line.
synopsis() {
    groff -man -Tascii -P-cbu -rLL=300n "$1" 2>/dev/null |
        sed -n '/^SYNOPSIS$/,/^[^ ]/{/^ /s/^ *//p}'
}

for page in quorvane.1 qvnote.1; do
    warnings=$(groff -man -ww -z "$pages/$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
done

want=$("$quorvane" --help | sed -n 's/^usage: //p')
got=$(synopsis "$pages/quorvane.1")
[ "$got" = "$want" ] || fail "quorvane.1 synopsis is"$'\n'"$got"$'\n'"but the program says"$'\n'"$want"

want=$({
    "$qvnote" --help | sed -n 's/^  /qvnote /p'
    echo "qvnote --help"
    echo "qvnote --version"
})
got=$(synopsis "$pages/qvnote.1")
[ "$got" = "$want" ] || fail "qvnote.1 synopsis is"$'\n'"$got"$'\n'"but the program says"$'\n'"$want"
