/*
 * Points descriptor 2 at an unlinked temporary file, so direct writes are caught as well as those
 * through stderr, until the destructor puts the saved descriptor back.
 */
#include "stderrcapture.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

StderrCapture::StderrCapture()
{
    char name[] = "/tmp/brislo-stderr-XXXXXX";
    file = ::mkstemp(name);
    if (file < 0)
        return;
    ::unlink(name);
    // Text buffered earlier must still go to the old standard error.
    std::fflush(stderr);
    saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    if (saved >= 0) {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (file >= 0)
        ::close(file);
}

QByteArrayList StderrCapture::lines(const QByteArray& prefix) const
{
    std::fflush(stderr);
    QByteArray text;
    char buffer[4096];
    for (off_t at = 0;;) {
        // pread leaves the file offset alone; descriptor 2 shares it, and later writes must go on
        // at the end.
        const ssize_t n = ::pread(file, buffer, sizeof buffer, at);
        if (n <= 0)
            break;
        text.append(buffer, n);
        at += n;
    }
    QByteArrayList found;
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(prefix))
            found.append(line);
    return found;
}
