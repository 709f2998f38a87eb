#!/bin/bash
# Runs a command where nothing but the test's own folders can be written, so that a clean whose
# safety checks went wrong can harm nothing of the machine: no file of another folder, no device.
#
#   unshare --mount --propagation private confine.sh [--writable DIR]... [--bind FROM ONTO]...
#       [--tmpfs DIR]... [--drop-capabilities] -- COMMAND [ARGUMENT]...
#
# In the mount namespace of its own that unshare gives it, every mount is made read-only but for
# the writable folders, each bound onto itself first; then the bind mounts asked for are made
# (FROM bound onto ONTO; a folder of the test below the phone, say), a fresh tmpfs is mounted on
# each DIR of --tmpfs (a /dev/shm of the command's own; a writable folder below it stays in
# reach), and the command started; with
# --drop-capabilities, for a user who is not root and has the mount namespace only in a user
# namespace of its own (unshare --user --map-root-user), without that namespace's capabilities,
# so with the rights of the user alone. It ends with 125 and a line that says why when it cannot
# confine the command; otherwise the command's status is its own.
set -Eeuo pipefail

fail() {
    echo "confine: $*" >&2
    exit 125
}
trap 'fail "$BASH_COMMAND failed"' ERR

writable=()
binds=()
tmpfs=()
drop=
while (($#)) && [ "$1" != -- ]; do
    case $1 in
    --writable)
        (($# >= 2)) || fail "--writable needs a folder"
        real=$(realpath -e -- "$2") || fail "no folder $2"
        writable+=("$real")
        shift 2
        ;;
    --bind)
        (($# >= 3)) || fail "--bind needs two folders"
        binds+=("$2" "$3")
        shift 3
        ;;
    --tmpfs)
        (($# >= 2)) || fail "--tmpfs needs a folder"
        tmpfs+=("$2")
        shift 2
        ;;
    --drop-capabilities)
        drop=yes
        shift
        ;;
    *) fail "unknown option $1" ;;
    esac
done
(($# >= 2)) || fail "no command"
shift

# Whether the mount point lies in a writable folder (or is one).
inside_writable() {
    local folder
    for folder in "${writable[@]}"; do
        [ "$1" != "$folder" ] && [ "${1#"$folder"/}" = "$1" ] || return 0
    done
    return 1
}

# Every mount point with its own options ("ro,..." or "rw,..."), its escapes undone (findmnt
# writes a blank as \x20); where mounts lie on one another, the one on top comes last.
mounts() {
    local point options
    findmnt --raw --noheadings --output TARGET,VFS-OPTIONS | while read -r point options; do
        printf '%b %s\n' "$point" "$options"
    done
}

[ "$(findmnt --raw --noheadings --output PROPAGATION /)" = private ] ||
    fail "not in a private mount namespace (start it with unshare --mount --propagation private)"
for folder in "${writable[@]}"; do
    mount --bind -- "$folder" "$folder" || fail "cannot bind $folder"
done
while read -r point _; do
    inside_writable "$point" || mount -o remount,bind,ro -- "$point" 2>/dev/null || true
done < <(mounts)
# What could not be made read-only, if anything, stops the command.
declare -A writes=()
while read -r point options; do
    inside_writable "$point" || writes[$point]=$options
done < <(mounts)
for point in "${!writes[@]}"; do
    [[ ${writes[$point]} == ro || ${writes[$point]} == ro,* ]] ||
        fail "cannot make $point read-only"
done
for ((i = 0; i < ${#binds[@]}; i += 2)); do
    mount --bind -- "${binds[i]}" "${binds[i + 1]}" ||
        fail "cannot bind ${binds[i]} onto ${binds[i + 1]}"
done
for folder in "${tmpfs[@]}"; do
    # A writable folder below it (a checkout in /tmp, say) stays where it is, on the fresh tmpfs:
    # it is held open while the tmpfs covers it and bound back at its place from the descriptor.
    held=()
    for real in "${writable[@]}"; do
        if [ "${real#"$(realpath -m -- "$folder")"/}" != "$real" ]; then
            exec {descriptor}<"$real"
            held+=("$descriptor" "$real")
        fi
    done
    mount -t tmpfs -o mode=1777 tmpfs "$folder" || fail "cannot mount a tmpfs on $folder"
    for ((i = 0; i < ${#held[@]}; i += 2)); do
        mkdir -p -- "${held[i + 1]}" &&
            mount --no-canonicalize --bind -- "/proc/self/fd/${held[i]}" "${held[i + 1]}" ||
            fail "cannot keep ${held[i + 1]} below the tmpfs on $folder"
        exec {held[i]}<&-
    done
done
if [ -n "$drop" ]; then
    exec setpriv --inh-caps=-all --bounding-set=-all -- "$@"
fi
exec "$@"
