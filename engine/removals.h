#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class DryRun;
class FoundList;
struct RunMemory;

// What the passes of a clean run do with the files their scans found and with the card's recycle
// folder: remove them (RealRemovals), or only simulate that (DryRemovals), so that a
// preview runs the very passes of the clean.
class Removals
{
public:
    // Whether the file at path goes: the question of a list whose files are asked about.
    using Ask = std::function<bool(const QString& path)>;

    virtual ~Removals() = default;

    // Whether a run of such removals without questions remembers its folders from one pass to the
    // next (RunMemory).
    virtual bool remembers() const = 0;
    // The removals that a scan must see as made already; none where they are made for real.
    virtual const DryRun* madeInThought() const = 0;

    // Every file of the list goes, without a question.
    virtual void removeAll(const FoundList& found, RunMemory* memory) = 0;
    // A file goes only after its yes.
    virtual void removeAsked(const FoundList& found, const Ask& ask) = 0;
    // The card's recycle folder goes with everything in it: the entry of the card's folder cardFd,
    // on the card's file system alone and never into its system folder (systemFolderFd, or -1).
    // Whether nothing of it is left.
    virtual bool purgeRecycler(int cardFd, int systemFolderFd, RunMemory* memory) = 0;
};
