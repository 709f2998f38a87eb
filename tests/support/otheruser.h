#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// A program of a test run as another user than root: the user nobody, through setpriv, for the
// tests that need someone whom permissions stop (as root, every folder may be read).
namespace OtherUser {

// Why a program cannot be run as nobody here (the test does not run as root, or setpriv or the
// user nobody is missing); empty where it can.
QString unavailable();
uid_t uid();
gid_t gid();

// The command and its arguments that start what follows them as nobody. Under emulation the
// programs' dynamic linker and libraries lie in the build's sysroot, which nobody cannot reach
// where a folder above the build is private: there the command covers that folder, in a mount
// namespace of its own, with one that holds only the sysroot (tests/support/sharesysroot.sh).
QStringList command();

} // namespace OtherUser
