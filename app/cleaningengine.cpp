// The cleaning engine of the main window: the type scan, the deletion passes, the Clean command
// and the export of the deleted-files log.
#include "zgui.h"

#include "ezxpaths.h"
#include "listingcache.h"
#include "localfs.h"
#include "namematcher.h"
#include "treeremover.h"
#include "typedatabase.h"
#include "typescanner.h"
#include "zcombobox.h"
#include "zconfig.h"
#include "zsingleselectdlg.h"

QStringList ZGui::limpiar(const QString& dir, const QString& type)
{
    if (dir == EzxPaths::excludedDir())
        return QStringList();
    return TypeScanner::scan(dir, NameMatcher(type), runListings);
}

void ZGui::borrar(QStringList found)
{
    for (const QString& path : std::as_const(found)) {
        if (!path.isEmpty())
            removeFile(path);
        deletedList.append(path);
    }
    purgeRecycler();
}

// Removals and purges of a clean run go through its folder listings, which they keep true.
void ZGui::removeFile(const QString& path)
{
    if (runListings)
        runListings->removeFile(path);
    else
        LocalFs::removeFile(path);
}

// The card's recycle folder goes after every deletion pass, with everything in it.
void ZGui::purgeRecycler()
{
    if (runListings)
        runListings->removeTree(EzxPaths::recyclerDir());
    else
        TreeRemover::remove(EzxPaths::recyclerDir());
}

// The confirmed deletion: a file goes only after its "Yes".
void ZGui::borrarcuidado(QStringList found)
{
    for (const QString& path : std::as_const(found)) {
        if (confirmacion(path) == 0) {
            removeFile(path);
            deletedList.append(path);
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
        own = new ZSingleSelectDlg(QStringLiteral("Delete?"), path, this, "ZSingleSelectDlg", true,
                                   {}, 0);
        own->addItemsList({QStringLiteral("Yes"), QStringLiteral("No")});
        selectDlg = own;
    }
    ZSingleSelectDlg* dialog = selectDlg;
    const int answer = dialog->exec() ? dialog->getCheckedItemIndex() : -1;
    selectDlg = nullptr;
    delete own;
    return answer;
}

// The Clean command: every type of the mode's list on every root of the location, types outer
// and roots inner, then the completion notice.
void ZGui::ejecutar()
{
    const int mode = modeCombo->currentItem();
    if (mode == 0 || mode == 1) {
        ZConfig database(databasePath());
        const QStringList types = database.readListEntry(
            TypeDatabase::Group, mode == 0 ? TypeDatabase::DeleteKey : TypeDatabase::AskKey,
            TypeDatabase::Separator);
        const int location = locationCombo->currentItem();
        // A "Clean" run reads each folder once. An "AV" run waits for answers, maybe for long,
        // so each of its scans reads the folders afresh.
        ListingCache listings;
        runListings = mode == 0 ? &listings : nullptr;
        QStringList roots;
        if (location == 0 || location == 2)
            roots.append(EzxPaths::sdRoot());
        if (location == 1 || location == 2)
            roots.append(EzxPaths::phoneRoot());
        for (const QString& type : types) {
            for (const QString& root : std::as_const(roots)) {
                if (mode == 0)
                    borrar(limpiar(root, type));
                else
                    borrarcuidado(limpiar(root, type));
            }
        }
        runListings = nullptr;
    }
    showNotice(QStringLiteral("Your E2 is clean now"), QStringLiteral("!!"));
}

// Saves the deleted-files log, one entry per line, byte for byte. The file is replaced only
// when the whole list was written; otherwise the earlier file stays as it was.
void ZGui::verEliminados()
{
    QByteArray data;
    for (const QString& entry : std::as_const(deletedList)) {
        data += LocalFs::encodeName(entry);
        data += '\n';
    }
    if (LocalFs::writeFileAtomically(EzxPaths::deletedListFile(), data))
        showNotice(QStringLiteral("OK"), QStringLiteral("List save in /mmc/mmca1"));
    else
        showNotice(QStringLiteral("Error"), QStringLiteral("List not saved"));
}
