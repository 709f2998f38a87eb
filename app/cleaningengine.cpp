// The cleaning engine of the main window: the type scan, the deletion passes, the Clean command
// and the export of the deleted-files log.
#include "zgui.h"

#include "ezxpaths.h"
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
    return TypeScanner::scan(dir, NameMatcher(type));
}

void ZGui::borrar(QStringList found)
{
    for (const QString& path : std::as_const(found)) {
        if (!path.isEmpty())
            LocalFs::removeFile(path);
        deletedList.append(path);
    }
    purgeRecycler();
}

// The card's recycle folder goes after every deletion pass, with everything in it.
void ZGui::purgeRecycler()
{
    TreeRemover::remove(EzxPaths::recyclerDir());
}

// The confirmed deletion: a file goes only after its "Yes".
void ZGui::borrarcuidado(QStringList found)
{
    for (const QString& path : std::as_const(found)) {
        if (confirmacion(path) == 0) {
            LocalFs::removeFile(path);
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
