#include "cleanpreview.h"

#include "cleanrun.h"
#include "dryrun.h"
#include "foundlist.h"
#include "namebytes.h"

CleanPreview::CleanPreview(CleanReport* report)
    : report(report)
{}

void CleanPreview::removals(const QStringList& types, const QStringList& roots,
                            const Show& show) const
{
    run(types, roots, true, show);
}

void CleanPreview::questions(const QStringList& types, const QStringList& roots,
                             const Show& show) const
{
    run(types, roots, false, show);
}

// The passes of a clean, each with its dry removals, or with every file it would ask about
// shown and answered "No"; the purge is made in thought either way, and shown where it takes the
// recycle folder: an "AV" run removes it whatever the answers.
void CleanPreview::run(const QStringList& types, const QStringList& roots, bool removing,
                       const Show& show) const
{
    DryRun dry;
    CleanRun clean(report, &dry, show);
    const CleanRun::Mode mode = removing ? CleanRun::Mode::Unattended : CleanRun::Mode::Asking;
    clean.run(types, roots, mode, [&](const QString& root, const QString& type) {
        const FoundList found = clean.scan(root, type);
        if (removing)
            clean.removeFiles(found);
        else
            clean.removeAsked(found, [&show](const QString& path) {
                if (!path.isEmpty())
                    show(NameBytes::encodeName(path));
                return false;
            });
        clean.purgeRecycler();
    });
}
