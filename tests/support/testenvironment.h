#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The world a test runs in: a temporary program folder (the program's own path lies in it, so
// its type database and icons are looked up there) and a temporary phone file system that
// EZX_ROOT points to. Nothing a test does can reach the real /mmc or /ezxlocal.
//
// Both lie in a folder of the test's own, which TMPDIR names from then on, so that the test's
// temporary folders (a guard folder outside the phone, say) lie there too: all that a test makes
// is in that one folder, on one mount, and a clean can be confined to it (Confinement).
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    static TestEnvironment& instance();

    // The argument vector for the application object: the real one with the program path
    // replaced by a path inside programDir().
    char** applicationArguments(int argc, char** argv);

    static QString programDir();  // ends in "/"
    static QString programPath(); // the program's own path inside programDir()
    static QString phoneRoot();   // what EZX_ROOT names
    static QString ownFolder();   // the test's own: holds the two and its temporary folders

    // Empties the phone file system and creates the card and phone storage roots.
    static void resetPhone();
    // Writes the type database beside the program, or removes it for an empty text.
    static void writeDatabase(const QByteArray& text);
    static QByteArray readDatabase();

private:
    QTemporaryDir own;
    QTemporaryDir programFolder;
    QTemporaryDir phoneFolder;
    QByteArray programPathBytes;
    QList<char*> arguments;
};
