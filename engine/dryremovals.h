#pragma once

#include "dryrun.h"
#include "removals.h"

#include <cstdint>

// The removals of a clean, simulated (DryRun), for the preview: nothing on disk changes,
// and each scan sees the tree as the earlier passes would have left it.
class DryRemovals : public Removals
{
public:
    // What a dry run shows: a file it would remove, or the recycle folder ("path/" for a folder).
    using Show = std::function<void(const QByteArray& path)>;

    explicit DryRemovals(const Show& removed);

    bool remembers() const override { return false; }
    const DryRun* madeInThought() const override { return &dry; }
    // A file found again through a link once it would be gone is not shown twice, as its
    // second removal would find nothing.
    void removeAll(const FoundList& found, RunMemory* memory) override;
    void removeAsked(const FoundList& found, const Ask& ask) override;
    // The recycle folder counts as gone after the first purge that finds it.
    bool purgeRecycler(int cardFd, int systemFolderFd, RunMemory* memory) override;

private:
    void remove(const FoundList& found, std::uint32_t folder, std::uint32_t file,
                const QByteArray& folderPath);

    DryRun dry;
    Show removed;
};
