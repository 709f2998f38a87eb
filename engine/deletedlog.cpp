#include "deletedlog.h"

void DeletedLog::append(const FoundList& list)
{
    appendRun(list, 0, list.size());
}

void DeletedLog::append(const FoundList& list, qsizetype index)
{
    appendRun(list, index, index + 1);
}

void DeletedLog::appendEmpty()
{
    static const FoundList oneEmptyEntry = [] {
        FoundList::Builder builder{QByteArray()};
        builder.addUnreadFolder(0, {});
        return builder.finish();
    }();
    append(oneEmptyEntry);
}

void DeletedLog::appendRun(const FoundList& list, qsizetype begin, qsizetype end)
{
    if (begin >= end)
        return;
    if (!keeping)
        return;
    // Files answered "Yes" one after another form one run.
    if (!runs.empty() && runs.back().list.sharesEntriesWith(list) && runs.back().end == begin) {
        // Entries 4, 5 and 7 of one list become the runs [4, 6) and [7, 8).
        runs.back().end = end;
        return;
    }
    runs.push_back({list, begin, end});
}

QByteArray DeletedLog::lines() const
{
    QByteArray out;
    for (const Run& run : runs)
        run.list.appendLines(out, run.begin, run.end);
    return out;
}

QStringList DeletedLog::toStringList() const
{
    QStringList out;
    for (const Run& run : runs)
        out += run.list.toStringList().mid(run.begin, run.end - run.begin);
    return out;
}
