#!/usr/bin/env bash
# Every text the program marks has its translation in every catalogue given: lupdate, run over the
# sources into a copy of each .ts file, leaves no entry unfinished (a text added or changed
# since the catalogue was last brought up to date is one). When this fails, run
#     cmake --build build --target update_translations
# and fill in what the .ts files mark unfinished.
#
# catalogue_test.sh LUPDATE SOURCE_LIST TS_FILE... -- LUPDATE_OPTION...
set -euo pipefail
lupdate=$1
sources=$2
shift 2
catalogues=()
while [ "$1" != "--" ]; do
    catalogues+=("$1")
    shift
done
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for catalogue in "${catalogues[@]}"; do
    name=$(basename "$catalogue")
    copy="$work/$name"
    cp "$catalogue" "$copy"
    "$lupdate" "@$sources" "$@" -ts "$copy" >"$work/lupdate.log" 2>&1 || {
        cat "$work/lupdate.log"
        exit 1
    }
    unfinished=$(python3 - "$copy" <<'PY'
import sys
import xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    for message in context.iter('message'):
        translation = message.find('translation')
        if translation is not None and translation.get('type') == 'unfinished':
            comment = message.findtext('comment')
            print('  %s: "%s"%s' % (context.findtext('name'), message.findtext('source'),
                                    ' (%s)' % comment if comment else ''))
PY
)
    if [ -n "$unfinished" ]; then
        echo "$name: texts without a translation:"
        echo "$unfinished"
        failed=1
    fi
done
exit $failed
