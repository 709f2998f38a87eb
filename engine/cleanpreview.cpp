#include "cleanpreview.h"

#include "cleanrun.h"
#include "namebytes.h"

CleanPreview::CleanPreview(CleanReport* report)
    : report(report)
{}

void CleanPreview::removals(const QStringList& types, const QStringList& roots,
                            const Show& show) const
{
    CleanRun clean(report, show);
    CleanRun::Steps steps(clean);
    clean.run(types, roots, TypeList::Action::Remove, steps);
}

void CleanPreview::questions(const QStringList& types, const QStringList& roots,
                             const Show& show) const
{
    CleanRun clean(report, show);
    CleanRun::Steps steps(clean, [&show](const QString& path) {
        if (!path.isEmpty())
            show(NameBytes::encodeName(path));
        return false;
    });
    clean.run(types, roots, TypeList::Action::AskFirst, steps);
}
