#!/bin/sh
# Runs a command where every user may reach the emulated programs' sysroot, for a build that
# lies in a private folder (mode 700, as a home folder or mktemp -d makes it): the programs of a
# test build name the sysroot's dynamic linker and libraries by their full paths, and another
# user cannot go through that folder to them.
#   unshare --mount --propagation private sharesysroot.sh SYSROOT STASH COMMAND [ARGUMENT]...
# In the mount namespace of its own that unshare gives it, the topmost folder on the way to the
# sysroot that others may not search is covered with an empty tmpfs that all may search, and the
# sysroot bound again at its own path in it (by way of STASH, a folder outside it that it makes);
# all else below that folder is hidden from the command. Where every folder on the way may be
# searched, the command starts as it is.
set -eu
sysroot=$1
stash=$2
shift 2
closed=''
path=''
rest=${sysroot#/}
while [ -n "$rest" ] && [ -z "$closed" ]; do
    path=$path/${rest%%/*}
    case $rest in
    */*) rest=${rest#*/} ;;
    *) rest='' ;;
    esac
    # Others may search it where the last digit of its mode is odd.
    case $(stat -c %a -- "$path") in
    *[1357]) ;;
    *) closed=$path ;;
    esac
done
if [ -n "$closed" ]; then
    case $stash/ in
    "$closed"/*)
        echo "sharesysroot.sh: the stash $stash lies in the private folder $closed" >&2
        exit 125
        ;;
    esac
    umask 022
    mkdir -p "$stash"
    mount --bind "$sysroot" "$stash"
    mount -t tmpfs -o mode=755 tmpfs "$closed"
    mkdir -p "$sysroot"
    mount --bind "$stash" "$sysroot"
fi
exec "$@"
