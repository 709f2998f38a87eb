#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The world a test runs in: a temporary program folder (the program's own path lies in it, so
// its type database and icons are looked up there) and a temporary phone file system that
// EZX_ROOT points to. Nothing a test does can reach the real /mmc or /ezxlocal.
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

    // Empties the phone file system and creates the card and phone storage roots.
    static void resetPhone();
    // Writes the type database beside the program, or removes it for an empty text.
    static void writeDatabase(const QByteArray& text);
    static QByteArray readDatabase();

private:
    QTemporaryDir programFolder;
    QTemporaryDir phoneFolder;
    QByteArray programPathBytes;
    QList<char*> arguments;
};
