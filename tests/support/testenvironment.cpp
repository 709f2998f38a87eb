#include "testenvironment.h"

#include "ezxpaths.h"
#include "treeremover.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {
TestEnvironment* current = nullptr;
}

// The test's own folder may be searched by all, for the tests that run programs as another user.
TestEnvironment::TestEnvironment()
    : own(QDir::tempPath() + QStringLiteral("/brislo-test-XXXXXX"))
    , programFolder(own.path() + QStringLiteral("/brislo-program-XXXXXX"))
    , phoneFolder(own.path() + QStringLiteral("/brislo-phone-XXXXXX"))
{
    current = this;
    QFile::setPermissions(own.path(), QFile::permissions(own.path()) | QFile::ExeGroup |
                                          QFile::ReadGroup | QFile::ExeOther | QFile::ReadOther);
    qputenv("TMPDIR", QFile::encodeName(own.path()));
    programPathBytes = QFile::encodeName(programFolder.path() + QStringLiteral("/brislo"));
    qputenv("EZX_ROOT", QFile::encodeName(phoneFolder.path()));
    resetPhone();
}

TestEnvironment::~TestEnvironment()
{
    TreeRemover::remove(phoneFolder.path()); // also what is nested too deep for QDir
    current = nullptr;
}

TestEnvironment& TestEnvironment::instance()
{
    return *current;
}

// Replaces argv[0] with the path of brislo in the program folder and keeps the count: argc 3 gives
// three entries and the closing null. The pointers lead into members, so they hold only while this
// object lives.
char** TestEnvironment::applicationArguments(int argc, char** argv)
{
    arguments.clear();
    arguments.append(programPathBytes.data());
    for (int i = 1; i < argc; ++i)
        arguments.append(argv[i]);
    arguments.append(nullptr);
    return arguments.data();
}

QString TestEnvironment::programDir()
{
    return current->programFolder.path() + u'/';
}

QString TestEnvironment::programPath()
{
    return QFile::decodeName(current->programPathBytes);
}

QString TestEnvironment::phoneRoot()
{
    return current->phoneFolder.path();
}

QString TestEnvironment::ownFolder()
{
    return current->own.path();
}

void TestEnvironment::resetPhone()
{
    QDir root(phoneRoot());
    // Hidden and System bring in dot files, FIFOs and dangling links too; the phone folder itself
    // stays.
    for (const QString& entry :
         root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        TreeRemover::remove(root.filePath(entry));
    QDir().mkpath(EzxPaths::sdRoot());
    QDir().mkpath(EzxPaths::phoneRoot());
}

void TestEnvironment::writeDatabase(const QByteArray& text)
{
    const QString path = programDir() + QStringLiteral("av_db.cfg");
    QFileInfo info(path);
    // A test may have put a folder in the database's place, which QFile::remove would not take
    // away.
    if (info.isDir())
        QDir(path).removeRecursively();
    QFile::remove(path);
    // An empty text means no database file at all.
    if (text.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write the test type database");
}

QByteArray TestEnvironment::readDatabase()
{
    QFile file(programDir() + QStringLiteral("av_db.cfg"));
    // A missing file and an empty one both read as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
