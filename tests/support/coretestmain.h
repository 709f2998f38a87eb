#pragma once

#include "testenvironment.h"

#include <QCoreApplication>
#include <QTest>

// The entry of a test of the engine or the host system, which needs no screen: a Qt Core
// application object started from a program path in a temporary folder, with EZX_ROOT on a
// temporary phone file system.
#define BRISLO_CORE_TEST_MAIN(TestObject)                                                          \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TestEnvironment environment;                                                               \
        int appArgc = 1;                                                                           \
        QCoreApplication application(appArgc, environment.applicationArguments(1, argv));          \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
