// The cleaning engine of the main window: the type scan, the deletion passes, the Clean command
// and the export of the deleted-files log.
#include "zgui.h"

#include "ezxpaths.h"
#include "foundremover.h"
#include "listingcache.h"
#include "localfs.h"
#include "namematcher.h"
#include "runroot.h"
#include "treeremover.h"
#include "typedatabase.h"
#include "typescanner.h"
#include "waitcursor.h"
#include "zcombobox.h"
#include "zconfig.h"
#include "zsingleselectdlg.h"

#include <optional>
#include <unistd.h>

namespace {

// The name, in the card's root, of a folder that a path of the card names.
QByteArray cardEntry(const QString& path)
{
    return LocalFs::encodeName(path.mid(EzxPaths::sdRoot().size() + 1));
}

} // namespace

// A scan of a root of the run works in the root as the run opened it, and leaves out the card's
// system folder by what it is.
FoundList ZGui::limpiar(const QString& dir, const QString& type)
{
    if (dir == EzxPaths::excludedDir() && !dir.isEmpty())
        return FoundList();
    if (runListings)
        runListings->beginScan(dir, type);
    const int excluded = openExcludedDir();
    FoundList found =
        TypeScanner::scan(dir, NameMatcher(type),
                          {runListings, EzxPaths::excludedDir(), nullptr, runRoot(dir), excluded});
    if (excluded >= 0)
        ::close(excluded);
    report.unreadFolders(found);
    return found;
}

// The root of the run in progress at that path; outside a run, and for another folder, the
// folder at that path opened now.
std::shared_ptr<RunRoot> ZGui::runRoot(const QString& path)
{
    for (const std::shared_ptr<RunRoot>& root : runRoots)
        if (root->path() == path)
            return root;
    return std::make_shared<RunRoot>(path);
}

// The card's system folder, from the card as the run opened it (O_PATH, for the caller to close);
// -1 where the card has none, and the scans then look for it by its path.
int ZGui::openExcludedDir()
{
    return runRoot(EzxPaths::sdRoot())->openFolder(cardEntry(EzxPaths::excludedDir()));
}

// Every file goes without a question, each in the folder the scan listed; every entry is logged,
// whether or not its file could be removed. The files that stay are told to the report.
void ZGui::borrar(FoundList found)
{
    FoundRemover(found, runListings, FoundRemover::Check::OncePerFolder, &report).removeAll();
    deletedList.append(found);
    purgeRecycler();
}

// The card's recycle folder goes after every deletion pass, with everything in it: from the card
// as the run opened it, on the card's file system alone and never into its system folder.
void ZGui::purgeRecycler()
{
    const std::shared_ptr<RunRoot> card = runRoot(EzxPaths::sdRoot());
    const int cardFd = card->open(FolderChain::Access::Path);
    if (cardFd < 0)
        return;
    const int excluded = card->openFolder(cardEntry(EzxPaths::excludedDir()));
    TreeRemover::removeEntry(cardFd, cardEntry(EzxPaths::recyclerDir()), EzxPaths::recyclerDir(),
                             excluded, &report);
    for (const int fd : {cardFd, excluded})
        if (fd >= 0)
            ::close(fd);
}

// The confirmed deletion: a file goes only after its "Yes". Minutes may pass between the scan
// and an answer, so each removal checks its folder anew.
void ZGui::borrarcuidado(FoundList found)
{
    FoundRemover remover(found, runListings, FoundRemover::Check::EveryRemoval, &report);
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (confirmacion(found.at(i)) == 0) {
            remover.remove(i);
            deletedList.append(found, i);
        }
    }
    purgeRecycler();
}

// Asks "Delete?" for one file: 0 for "Yes", 1 for "No", -1 for no answer. Each question dialog
// is destroyed as soon as its answer is read, so a run over thousands of files stays small.
int ZGui::confirmacion(QString path)
{
    if (path.isEmpty())
        return -1;
    ZSingleSelectDlg* own = nullptr;
    if (!selectDlg) {
        own = new ZSingleSelectDlg(tr("Delete?"), path, this, "ZSingleSelectDlg", true, {}, 0);
        own->addItemsList({tr("Yes"), tr("No")});
        selectDlg = own;
    }
    ZSingleSelectDlg* dialog = selectDlg;
    int answer;
    {
        const WaitCursor idle(WaitCursor::Idle);
        answer = dialog->exec() ? dialog->getCheckedItemIndex() : -1;
    }
    selectDlg = nullptr;
    delete own;
    return answer;
}

// The Clean command: every type of the mode's list on every root of the location, types outer
// and roots inner, then the completion notice. The screen shows the wait cursor while the passes
// work, but not while a question waits for its answer.
void ZGui::ejecutar()
{
    report.beginRun();
    const int mode = modeCombo->currentItem();
    if (mode == ModeClean || mode == ModeAv) {
        report.checkDatabase(databasePath());
        ZConfig database(databasePath());
        const QStringList types = database.readListEntry(
            TypeDatabase::Group, mode == ModeClean ? TypeDatabase::DeleteKey : TypeDatabase::AskKey,
            TypeDatabase::Separator);
        const int location = locationCombo->currentItem();
        QStringList roots;
        if (location == LocationSd || location == LocationSdAndPhone)
            roots.append(EzxPaths::sdRoot());
        if (location == LocationPhone || location == LocationSdAndPhone)
            roots.append(EzxPaths::phoneRoot());
        const WaitCursor busy(WaitCursor::Busy);
        runPasses(types, roots, mode == ModeAv);
    }
    showCleanNotice();
}

// "Your E2 is clean now" only when no file the run meant to delete stayed; otherwise how many
// stayed, and where their paths are told.
void ZGui::showCleanNotice()
{
    const int left = report.notRemoved();
    if (left == 0) {
        showNotice(tr("Your E2 is clean now"), tr("!!"));
        return;
    }
    const QString title = left == 1 ? tr("1 file could not be deleted")
                                    : tr("%1 files could not be deleted").arg(left);
    showNotice(title, tr("Their paths are on standard error"));
}

// The deletion passes of a clean run: every type on every root, types outer and roots inner, each
// scan handed to its pass. A run without questions reads each folder once; one with questions
// waits for answers, maybe for long, so each of its scans reads the folders afresh.
void ZGui::runPasses(const QStringList& types, const QStringList& roots, bool ask)
{
    std::optional<ListingCache> listings;
    if (!ask)
        listings.emplace(types, roots);
    runListings = listings ? &*listings : nullptr;
    // Each root is opened once, now, and the card also for its recycle and system folders.
    runRoots = {std::make_shared<RunRoot>(EzxPaths::sdRoot())};
    for (const QString& root : roots)
        if (root != runRoots.front()->path())
            runRoots.push_back(std::make_shared<RunRoot>(root));
    for (const QString& type : types) {
        for (const QString& root : roots) {
            if (ask)
                borrarcuidado(limpiar(root, type));
            else
                borrar(limpiar(root, type));
        }
    }
    runListings = nullptr;
    runRoots.clear();
}

// Saves the deleted-files log, one entry per line, byte for byte. The file is replaced only
// when the whole list was written; otherwise the earlier file stays as it was.
void ZGui::verEliminados()
{
    if (LocalFs::writeFileAtomically(EzxPaths::deletedListFile(), deletedList.lines()))
        showNotice(tr("OK"), tr("List save in /mmc/mmca1"));
    else
        showNotice(tr("Error"), tr("List not saved"));
}
