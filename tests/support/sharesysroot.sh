#!/bin/sh
# Runs a command with the emulated programs' sysroot where every user may reach it, for a build
# that lies in a private folder (mode 700, as a home folder or mktemp -d makes it), through which
# another user cannot reach the sysroot's dynamic linker and libraries, which the programs of a
# test build name by their full paths:
#   unshare --mount --propagation private sharesysroot.sh SYSROOT FOLDER COMMAND [ARGUMENT]...
# In the mount namespace of its own that unshare gives it, the sysroot is bound at FOLDER/SYSROOT
# (FOLDER, which every user may search, gets the folders on the way), and QEMU_LD_PREFIX names
# FOLDER: the emulator looks up each absolute path below FOLDER first, and finds there only the
# sysroot, at its own path; every other path is the machine's own.
set -eu
sysroot=$1
folder=$2
shift 2
umask 022
mkdir -p "$folder$sysroot"
mount --bind "$sysroot" "$folder$sysroot"
QEMU_LD_PREFIX=$folder
export QEMU_LD_PREFIX
exec "$@"
