#include "programrun.h"

#include "ezxpaths.h"
#include "zapplication.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTimer>

ProgramRun runProgram(const QString& programDir, const QString& program,
                      const QStringList& arguments, const QStringList& extraEnvironment,
                      int timeoutMs)
{
    // The name is appended directly, so programDir must end with a slash.
    const QString brislo = programDir + QStringLiteral("brislo");
    if (!QFile::exists(brislo))
        QFile::copy(QStringLiteral(BRISLO_PROGRAM), brislo);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("EZX_ROOT"), EzxPaths::root());
    // Under emulation the program runs through qemu, which takes the target's libraries and
    // processor from its own settings in the environment.
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    for (const QString& name : own.keys())
        if (name.startsWith(QLatin1String("QEMU_")))
            environment.insert(name, own.value(name));
    // Split at the first equals sign only: "A=b=c" sets A to "b=c". Coming last, these override
    // PATH, EZX_ROOT and the QEMU_ settings.
    for (const QString& assignment : extraEnvironment)
        environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(programDir);
    process.start(program.contains(u'/') ? program : programDir + program, arguments);
    ProgramRun run;
    // Also false when the program could not be started; the result then keeps its defaults, exit
    // code -1 and CrashExit, and output written before a timeout is dropped.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to end before its QProcess is destroyed.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QStringList preloading(const QString& library)
{
    return {QStringLiteral("/usr/bin/env"), "LD_PRELOAD=" + library,
            QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0")};
}

int runEventLoop(int timeoutMs)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(timeoutMs);
    return ZApplication::instance()->exec();
}
