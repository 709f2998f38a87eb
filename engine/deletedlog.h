#pragma once

#include "foundlist.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// The deleted-files log: every path a deletion pass removed, or tried to, since the start.
//
// It holds no strings of its own: its entries are runs of entries of the found lists they came
// from, which keep them compactly, so that a clean of a million files does not double its memory
// for the log. A log that is never to be written (the unattended clean) keeps nothing.
class DeletedLog
{
public:
    // Every entry of the list, in order (the unattended deletion).
    void append(const FoundList& list);
    // One entry of the list (a file answered "Yes").
    void append(const FoundList& list, qsizetype index);
    // An empty entry, as the interactive start's first one.
    void appendEmpty();

    // From now on entries are not kept.
    void keepNothing() { keeping = false; }

    // The whole log, each entry followed by a line feed: the deleted-files list's bytes.
    QByteArray lines() const;
    QStringList toStringList() const;

private:
    struct Run {
        FoundList list;
        qsizetype begin;
        qsizetype end;
    };

    void appendRun(const FoundList& list, qsizetype begin, qsizetype end);

    std::vector<Run> runs;
    bool keeping = true;
};
