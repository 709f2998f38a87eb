#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The command line of brislo, as the program reads it once the toolkit has taken its own options
// (ToolkitOptions): the first argument left chooses the start.
//
//   brislo [ANY]            the window (no argument, or any first argument but those below)
//   brislo cleannow         the unattended clean, which takes no further argument
//   brislo --help           the usage, without a window or a display
//   brislo --version        the version, so too
//
// A clean is never started from a command line it does not understand: "cleannow" followed by
// anything removes nothing and says what it did not take, with status 2.
class CommandLine
{
public:
    enum class Start { Window, Clean, Help, Version, Wrong };

    CommandLine(int argc, char** argv);

    Start start() const { return chosen; }
    // For a start that opens no application at all (Help, Version, Wrong): prints its text, the
    // usage and the version on standard output, what is wrong on standard error; the exit status.
    int answer() const;

private:
    Start chosen = Start::Window;
    QByteArray unexpected; // Wrong: the first argument after "cleannow"
};
