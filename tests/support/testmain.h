#pragma once

#include "testenvironment.h"
#include "zapplication.h"

#include <QTest>

// A test program's entry: the application object is the program's own, started from a program
// path in a temporary folder and with EZX_ROOT on a temporary phone file system.
#define BRISLO_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TestEnvironment environment;                                                               \
        int appArgc = 1;                                                                           \
        ZApplication application(appArgc, environment.applicationArguments(1, argv));              \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
