#pragma once

#include <QByteArray>
#include <QByteArrayList>

// What the test process writes on its standard error while the object lives, caught in a file
// of its own instead.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // The lines written so far that begin with prefix, without their line feeds.
    QByteArrayList lines(const QByteArray& prefix) const;

private:
    int saved = -1;
    int file = -1;
};
