#pragma once

#include "removals.h"

class CleanReport;
class DeletedLog;

// The removals of a clean: each file in the very folder its scan listed (FoundRemover), the
// recycle folder as "rm -rf" takes it (TreeRemover). What stays is reported; what was
// removed, or tried without a question, goes to the log.
class RealRemovals : public Removals
{
public:
    RealRemovals(CleanReport* report, DeletedLog* log);

    bool remembers() const override { return true; }
    const DryRun* madeInThought() const override { return nullptr; }
    // Every entry is logged, whether or not its file could be removed.
    void removeAll(const FoundList& found, RunMemory* memory) override;
    // Answers may be minutes apart: each removal checks its folder anew.
    void removeAsked(const FoundList& found, const Ask& ask) override;
    // The listings, if any, learn what the purge changed, so that the later passes see the
    // card as the purge left it.
    bool purgeRecycler(int cardFd, int systemFolderFd, RunMemory* memory) override;

private:
    CleanReport* report;
    DeletedLog* log;
};
