// The type database commands of the main window: where the database lies and the commands that
// edit its two lists.
#include "zgui.h"

#include "typedatabase.h"
#include "zsinglecapturedlg.h"
#include "zsingleselectdlg.h"

TypeDatabase ZGui::database()
{
    return TypeDatabase::besideProgram(getProgramDir());
}

void ZGui::agregarTipoASK()
{
    agregarTipo(TypeLists::ask());
}

void ZGui::agregarTipoDELETE()
{
    agregarTipo(TypeLists::remove());
}

void ZGui::eliminarTipoASK()
{
    eliminarTipo(TypeLists::ask());
}

void ZGui::eliminarTipoDELETE()
{
    eliminarTipo(TypeLists::remove());
}

// Appends the text the user enters to the list. The notice tells the truth: "added" only
// once the database is written.
void ZGui::agregarTipo(const TypeList& list)
{
    QString text;
    auto* dialog = new ZSingleCaptureDlg(tr("Add type"), tr("Enter new file type"), 0, nullptr,
                                         "dlg", true, {}, 0);
    if (dialog->exec())
        text = dialog->getResultText();
    delete dialog;
    if (text.isEmpty())
        return;
    if (database().addType(list, text))
        showNotice(tr("OK"),
                   //: %1 is the type as entered, such as *.tmp
                   tr("Type %1 added").arg(text));
    else
        showNotice(tr("Error"), tr("Type database not saved"));
}

// Removes every entry equal to the type the user picks from the list. The dialog offers the
// list as it was when the command began; the removal is made in the list as the file holds it
// once the user has chosen, so that what others changed meanwhile stays.
void ZGui::eliminarTipo(const TypeList& list)
{
    const QStringList offered = database().types(list);
    auto* dialog = new ZSingleSelectDlg(tr("Remove"), tr("Select type"), this, "ZSingleSelectDlg",
                                        true, {}, 0);
    dialog->addItemsList(offered);
    const bool accepted = dialog->exec() != 0;
    const int index = dialog->getCheckedItemIndex();
    delete dialog;
    if (!accepted || index < 0 || index >= offered.size())
        return;
    const QString type = offered.at(index);
    if (database().removeType(list, type))
        showNotice(tr("OK"),
                   //: %1 is the type removed, such as *.tmp
                   tr("Type %1 removed").arg(type));
    else
        showNotice(tr("Error"), tr("Type database not saved"));
}
