#pragma once

#include <QByteArrayList>

// The command-line options that the toolkit takes for itself, before the program sees its
// arguments: those of Qt's application objects ("-style NAME", "-platform NAME", "-reverse", ...)
// and of its X11 platform ("-display NAME", "-geometry WxH", ...), each also with two dashes, and
// "-style=NAME", "-stylesheet=FILE", "-qmljsdebugger=..." joined. An option that takes a value but
// stands last, without one, is not taken: it is left to the program, as the toolkit leaves it.
class ToolkitOptions
{
public:
    // The arguments that the toolkit leaves to the program, in order; argv[0] is not among them.
    static QByteArrayList leftToProgram(int argc, char** argv);
    // Takes the toolkit's options out of the argument vector, as the toolkit would: for a start
    // without a window, where they mean nothing, and the platform in use might not take the
    // options of another.
    static void remove(int& argc, char** argv);

private:
    // How many arguments the toolkit takes at argv[i]: none, the option alone, or with its value.
    static int takenAt(int argc, char** argv, int i);
};
