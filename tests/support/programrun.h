#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A built program run as a user runs it: from a program folder of its own, which always holds
// the program brislo (copied there once, beside the folder's type database), in a bare
// environment that holds only PATH, the current EZX_ROOT and extraEnvironment ("NAME=value"),
// with no display; under emulation also the emulator's QEMU_ settings.
struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit; // also when it did not end in time
    QByteArray out;
    QByteArray err;

    // The exit code of a program that ended by itself; -1 when it crashed or did not end in time.
    int normalExitCode() const { return status == QProcess::NormalExit ? exitCode : -1; }
};

// program is the name of a program in programDir ("brislo", "brislo-preview") or a full path
// (a tool that runs it, such as strace).
ProgramRun runProgram(const QString& programDir, const QString& program,
                      const QStringList& arguments, const QStringList& extraEnvironment = {},
                      int timeoutMs = 120000);

// The command that starts what follows it with the library preloaded (LD_PRELOAD) into it alone,
// and not into the tools that start it, which under emulation are of another architecture; with
// the sanitizers' leave to load it first.
QStringList preloading(const QString& library);

// Runs the application's event loop until something quits it; 99 if nothing does in time. The
// time is a net for a loop that never ends, far beyond what a loaded or emulated machine takes.
int runEventLoop(int timeoutMs = 60000);
