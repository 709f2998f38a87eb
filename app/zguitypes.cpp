// The type database commands of the main window: where the database lies and the commands that
// edit its two lists.
#include "zgui.h"

#include "namematcher.h"
#include "shownpath.h"
#include "typedatabase.h"
#include "waitcursor.h"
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

// Appends the text the user enters to the list. A text that holds a ";" makes several
// types, and a type that holds a blank several patterns: what the text makes is shown first and
// added only after a "Yes". The notice tells the truth: "added" only once the database is
// written.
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
    const QStringList types = text.split(TypeDatabase::Separator, Qt::SkipEmptyParts);
    if (types.isEmpty()) {
        showNotice(tr("Error"),
                   //: %1 is the text as entered, such as ;
                   tr("%1 holds no type: nothing added").arg(text));
        return;
    }
    if ((types.size() > 1 || text.contains(u' ') || types[0] != text) && !confirmTypes(list, types))
        return;
    int error = 0;
    bool added;
    {
        const WaitCursor busy(WaitCursor::Busy);
        added = database().addTypes(list, types, &error);
    }
    if (!added)
        showEditFailure(error);
    else if (types.size() == 1)
        showNotice(tr("OK"),
                   //: %1 is the type as entered, such as *.tmp
                   tr("Type %1 added").arg(types[0]));
    else
        showNotice(tr("OK"),
                   //: %1 lists the types added, such as *.tmp, *.bak
                   tr("%n types added: %1", nullptr, int(types.size()))
                       .arg(types.join(QStringLiteral(", "))));
}

// Shows each type the text makes, and each pattern of a type with blanks, and asks; true for
// "Yes". Each type is quoted and shown as paths are shown, so that a blank at its end or a
// character that cannot be seen shows. (The texts for several take "%n" only where there are
// always two or more.)
bool ZGui::confirmTypes(const TypeList& typeList, const QStringList& types)
{
    const QString list = tr(typeList.menuText).trimmed();
    const int count = int(types.size());
    QStringList lines{count == 1
                          ? tr("Add this type to the %1 list?").arg(list)
                          : tr("Add these %n types to the %1 list?", nullptr, count).arg(list)};
    for (const QString& type : types) {
        lines.append(u'"' + ShownPath::of(type) + u'"');
        if (type.contains(u' '))
            lines.append(patternLines(NameMatcher::patternsOf(type)));
    }
    auto* dialog = new ZSingleSelectDlg(tr("Add type"), lines.join(u'\n'), this, "ZSingleSelectDlg",
                                        true, {}, 0);
    dialog->addItemsList({tr("Yes"), tr("No")});
    const bool yes = dialog->exec() && dialog->getCheckedItemIndex() == 0;
    delete dialog;
    return yes;
}

// The lines that tell the patterns of a type with blanks: a file is taken when any one matches.
QStringList ZGui::patternLines(const QStringList& patterns)
{
    const int count = int(patterns.size());
    QStringList lines{count == 0   ? tr("  no pattern: it takes no file")
                      : count == 1 ? tr("  one pattern, which a file's name must match:")
                                   : tr("  %n patterns; a file is taken when any one of them "
                                        "matches its name:",
                                        nullptr, count)};
    for (const QString& pattern : patterns)
        lines.append(QStringLiteral("    ") + ShownPath::of(pattern));
    return lines;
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
    int error = 0;
    bool removed;
    {
        const WaitCursor busy(WaitCursor::Busy);
        removed = database().removeType(list, type, &error);
    }
    if (removed)
        showNotice(tr("OK"),
                   //: %1 is the type removed, such as *.tmp
                   tr("Type %1 removed").arg(type));
    else
        showEditFailure(error);
}

// Why an edit changed nothing: another program holds the database (an edit waits a few seconds
// for it, with the wait cursor), or the system's reason.
void ZGui::showEditFailure(int error)
{
    if (error == TypeDatabase::InUse)
        showNotice(tr("Error"), tr("The type database is in use by another program: nothing "
                                   "changed"));
    else
        showNotice(tr("Error"),
                   //: %1 is the system's reason, such as "Permission denied"
                   tr("Type database not saved: %1").arg(reasonOf(error)));
}
