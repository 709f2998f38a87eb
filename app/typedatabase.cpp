// The type database methods of the main window: where the database lies and the commands that
// edit its two lists.
#include "typedatabase.h"

#include "zgui.h"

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
    bool saved;
    {
        ZConfig database(databasePath());
        QStringList types =
            database.readListEntry(TypeDatabase::Group, key, TypeDatabase::Separator);
        types.append(text);
        saved = database.writeEntry(TypeDatabase::Group, key, types, TypeDatabase::Separator);
    }
    if (saved)
        showNotice(tr("OK"),
                   //: %1 is the type as entered, such as *.tmp
                   tr("Type %1 added").arg(text));
    else
        showNotice(tr("Error"), tr("Type database not saved"));
}

// Removes every entry equal to the type the user picks from the list of key.
void ZGui::eliminarTipo(const QString& key)
{
    ZConfig database(databasePath());
    QStringList types = database.readListEntry(TypeDatabase::Group, key, TypeDatabase::Separator);
    auto* dialog = new ZSingleSelectDlg(tr("Remove"), tr("Select type"), this, "ZSingleSelectDlg",
                                        true, {}, 0);
    dialog->addItemsList(types);
    const bool accepted = dialog->exec() != 0;
    const int index = dialog->getCheckedItemIndex();
    delete dialog;
    if (!accepted || index < 0 || index >= types.size())
        return;
    const QString type = types.at(index); // a copy: the chosen entry itself is removed
    types.removeAll(type);
    if (database.writeEntry(TypeDatabase::Group, key, types, TypeDatabase::Separator))
        showNotice(tr("OK"),
                   //: %1 is the type removed, such as *.tmp
                   tr("Type %1 removed").arg(type));
    else
        showNotice(tr("Error"), tr("Type database not saved"));
}
