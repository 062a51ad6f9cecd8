#!/usr/bin/env bash
# `make install` into a temporary DESTDIR, with the default PREFIX and with another one, puts
# exactly our files under the prefix, and they work there; `make uninstall` then removes every
# one of them and nothing else.
#
#   install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
# ctest may run under make: the make below must not look for its jobserver.
unset MAKEFLAGS MFLAGS MAKELEVEL

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours="bin/quorvane
bin/qvnote
share/applications/quorvane.desktop
share/icons/hicolor/128x128/apps/quorvane.png
share/icons/hicolor/256x256/apps/quorvane.png
share/icons/hicolor/48x48/apps/quorvane.png
share/icons/hicolor/64x64/apps/quorvane.png
share/icons/hicolor/scalable/apps/quorvane.svg
share/man/man1/quorvane.1
share/man/man1/qvnote.1"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The files and links under a folder, relative to it, sorted.
files_under() {
    (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
}

# The Makefile's target on the finished build; neither the build nor its configuration is redone.
make_target() {
    make --no-print-directory -C "$source_dir" -o build -o "$build_dir/build.ninja" \
        BUILD="$build_dir" "$@" >"$work/make.log" 2>&1 || {
        cat "$work/make.log" >&2
        fail "make $* failed"
    }
}

png_size() {
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$((b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]))x$((b[4] << 24 | b[5] << 16 | b[6] << 8 | b[7]))"
}

# What the installed files must be: programs that run, stripped of their symbols and debug
# information, pictures of their sizes, an entry that validates and names the installed program
# and icon.
check_installed() {
    local root=$1
    for program in quorvane qvnote; do
        "$root/bin/$program" --help >/dev/null || fail "installed $program does not run"
        if readelf --section-headers "$root/bin/$program" | grep -qE '\.(symtab|debug_info)'; then
            fail "installed $program is not stripped"
        fi
    done
    for size in 48 64 128 256; do
        local got
        got=$(png_size "$root/share/icons/hicolor/${size}x${size}/apps/quorvane.png")
        [ "$got" = "${size}x${size}" ] || fail "the ${size} pixel icon is $got"
    done
    local entry=$root/share/applications/quorvane.desktop
    desktop-file-validate "$entry" || fail "the desktop entry does not validate"
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$root/bin/$exec" ] || fail "the desktop entry runs '$exec', which is not installed"
    [ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "the desktop entry shows icon '$icon', which is not installed"
}

for prefix in "" /opt/quorvane; do
    dest=$work/dest
    rm -rf "$dest"
    root=$dest${prefix:-/usr/local}
    under=${root#"$dest"/} # the prefix without its leading "/"
    prefix_arg=()
    [ -n "$prefix" ] && prefix_arg=(PREFIX="$prefix")

    make_target install DESTDIR="$dest" "${prefix_arg[@]}"
    want=$(while read -r file; do echo "$under/$file"; done <<<"$ours")
    got=$(files_under "$dest")
    [ "$got" = "$want" ] || fail "install with PREFIX=${prefix:-(default)} gave:"$'\n'"$got"
    check_installed "$root"

    # Files of others in the same folders must survive the uninstall.
    touch "$root/bin/other" "$root/share/applications/other.desktop"
    make_target uninstall DESTDIR="$dest" "${prefix_arg[@]}"
    got=$(files_under "$dest")
    [ "$got" = "$under/bin/other"$'\n'"$under/share/applications/other.desktop" ] ||
        fail "uninstall with PREFIX=${prefix:-(default)} left:"$'\n'"$got"
done
