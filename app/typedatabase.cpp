// The type database methods of the main window: where the database lies and the commands that
// edit its two lists.
#include "typedatabase.h"

#include "zgui.h"

#include "folderlock.h"
#include "zconfig.h"
#include "zsinglecapturedlg.h"
#include "zsingleselectdlg.h"

QString ZGui::databasePath()
{
    return getProgramDir() + TypeDatabase::FileName;
}

void ZGui::agregarTipoASK()
{
    agregarTipo(TypeDatabase::AskKey);
}

void ZGui::agregarTipoDELETE()
{
    agregarTipo(TypeDatabase::DeleteKey);
}

void ZGui::eliminarTipoASK()
{
    eliminarTipo(TypeDatabase::AskKey);
}

void ZGui::eliminarTipoDELETE()
{
    eliminarTipo(TypeDatabase::DeleteKey);
}

// The list of key as the database holds it now.
QStringList ZGui::readTypes(const QString& key)
{
    return ZConfig(databasePath()).readListEntry(TypeDatabase::Group, key, TypeDatabase::Separator);
}

// Changes the list of key as the file holds it at the moment of the change: the lock keeps every
// other edit, by this Brislo or another, out from the read to the write, so none is lost. A change
// that leaves the list as it is writes nothing. False when the database could not be written.
bool ZGui::editTypes(const QString& key, const std::function<void(QStringList&)>& change)
{
    const FolderLock lock(databasePath());
    ZConfig database(lock);
    const QStringList before =
        database.readListEntry(TypeDatabase::Group, key, TypeDatabase::Separator);
    QStringList types = before;
    change(types);
    return types == before ||
           database.writeEntry(TypeDatabase::Group, key, types, TypeDatabase::Separator);
}

// Appends the text the user enters to the list of key. The notice tells the truth: "added" only
// once the database is written.
void ZGui::agregarTipo(const QString& key)
{
    QString text;
    auto* dialog = new ZSingleCaptureDlg(tr("Add type"), tr("Enter new file type"), 0, nullptr,
                                         "dlg", true, {}, 0);
    if (dialog->exec())
        text = dialog->getResultText();
    delete dialog;
    if (text.isEmpty())
        return;
    if (editTypes(key, [&](QStringList& types) { types.append(text); }))
        showNotice(tr("OK"),
                   //: %1 is the type as entered, such as *.tmp
                   tr("Type %1 added").arg(text));
    else
        showNotice(tr("Error"), tr("Type database not saved"));
}

// Removes every entry equal to the type the user picks from the list of key. The dialog offers the
// list as it was when the command began; the removal is made in the list as the file holds it
// once the user has chosen, so that what others changed meanwhile stays.
void ZGui::eliminarTipo(const QString& key)
{
    const QStringList offered = readTypes(key);
    auto* dialog = new ZSingleSelectDlg(tr("Remove"), tr("Select type"), this, "ZSingleSelectDlg",
                                        true, {}, 0);
    dialog->addItemsList(offered);
    const bool accepted = dialog->exec() != 0;
    const int index = dialog->getCheckedItemIndex();
    delete dialog;
    if (!accepted || index < 0 || index >= offered.size())
        return;
    const QString type = offered.at(index);
    if (editTypes(key, [&](QStringList& types) { types.removeAll(type); }))
        showNotice(tr("OK"),
                   //: %1 is the type removed, such as *.tmp
                   tr("Type %1 removed").arg(type));
    else
        showNotice(tr("Error"), tr("Type database not saved"));
}
