#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

class CleanReport;

// What a clean would do, in the order it would do it, with nothing removed.
//
// The passes are those of a clean, run by the clean's own CleanRun with its removals made in
// thought (DryRemovals): every type on every root, types outer, each scan followed by the recycler
// purge, each root and the card opened once at the start. Each scan sees the tree as the earlier
// passes would leave it: a file it would remove is not found again, not through a link either,
// and the recycle folder is gone after the first purge that finds it. With a report, the folders a
// scan could not read are reported to it, as the clean reports them.
class CleanPreview
{
public:
    using Show = std::function<void(const QByteArray& path)>;

    explicit CleanPreview(CleanReport* report = nullptr);

    // The unattended clean's removals: every file it would remove, and the recycle folder at the
    // purge that would take it ("path/" for a folder).
    void removals(const QStringList& types, const QStringList& roots, const Show& show) const;
    // The questions of an "AV" run if every answer were "No": every file it would ask about, and
    // the recycle folder at the purge that would take it, since the purge ends every pass
    // whatever the answers.
    void questions(const QStringList& types, const QStringList& roots, const Show& show) const;

private:
    CleanReport* report;
};
