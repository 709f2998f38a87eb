// The main window's clean: the scan of one root for one type, the two deletion passes over its
// found list and the question of the confirmed one, the passes of a run, the Clean command and
// the export of the deleted-files log. The scans and removals themselves are the engine's.
#include "zgui.h"

#include "ezxpaths.h"
#include "localfs.h"
#include "shownpath.h"
#include "typedatabase.h"
#include "typelists.h"
#include "waitcursor.h"
#include "zcombobox.h"
#include "zscrollmessagedlg.h"
#include "zsingleselectdlg.h"

namespace {

// The passes of the window's clean runs are made of its own steps: limpiar, then borrar or
// borrarcuidado.
class WindowSteps : public CleanRun::Steps
{
public:
    WindowSteps(CleanRun& run, ZGui& gui)
        : Steps(run)
        , gui(gui)
    {}
    FoundList scan(const QString& root, const QString& type) override
    {
        return gui.limpiar(root, type);
    }
    void removeAll(const FoundList& found) override { gui.borrar(found); }
    void removeAsked(const FoundList& found) override { gui.borrarcuidado(found); }

private:
    ZGui& gui;
};

} // namespace

// A scan of a root of the run works in the root as the run opened it, and leaves out the card's
// system folder by what it is.
FoundList ZGui::limpiar(const QString& dir, const QString& type)
{
    return clean.scan(dir, type);
}

// Every file goes without a question, each in the folder the scan listed; every entry is logged,
// whether or not its file could be removed. The files that stay are reported.
void ZGui::borrar(FoundList found)
{
    clean.removeFiles(found);
    clean.purgeRecycler();
}

// The confirmed deletion: a file goes only after its "Yes". Minutes may pass between the scan
// and an answer, so each removal checks its folder anew.
void ZGui::borrarcuidado(FoundList found)
{
    clean.removeAsked(found, [this](const QString& path) { return confirmacion(path) == 0; });
    clean.purgeRecycler();
}

// Asks "Delete?" for one file: 0 for "Yes", 1 for "No", -1 for no answer. The path is shown as
// every path is shown, so that no name can pass for another ("holiday<U+202E>gpj.scr" is not
// "holidayrcs.jpg"). Each question dialog is destroyed as soon as its answer is read, so a run
// over thousands of files stays small.
int ZGui::confirmacion(QString path)
{
    if (path.isEmpty())
        return -1;
    ZSingleSelectDlg* own = nullptr;
    if (!selectDlg) {
        own = new ZSingleSelectDlg(tr("Delete?"), ShownPath::of(path), this, "ZSingleSelectDlg",
                                   true, {}, 0);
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
    if (const TypeList* list = TypeLists::forMode(modeCombo->currentItem())) {
        const TypeDatabase database = this->database();
        report.checkDatabase(database.path());
        const QStringList types = database.types(*list);
        const int location = locationCombo->currentItem();
        QStringList roots;
        if (location == LocationSd || location == LocationSdAndPhone)
            roots.append(EzxPaths::sdRoot());
        if (location == LocationPhone || location == LocationSdAndPhone)
            roots.append(EzxPaths::phoneRoot());
        const WaitCursor busy(WaitCursor::Busy);
        if (report.checkPhone(roots))
            runPasses(types, roots, list->action);
    }
    showCleanNotice();
}

// "Your E2 is clean now" only when the run did all it meant to do. Otherwise the user, who sees
// no standard error, is shown what it could not do, each path with its reason, until they close
// it; their own "No" and Cancel are none of it.
void ZGui::showCleanNotice()
{
    if (!report.failedInRun()) {
        showNotice(tr("Your E2 is clean now"), tr("!!"));
        return;
    }
    QStringList lines;
    for (const CleanReport::Told& told : report.toldInRun())
        lines.append(told.text);
    const int more = report.linesInRun() - int(lines.size());
    if (more > 0)
        lines.append(tr("... and %n more.", nullptr, more));
    auto* dialog = new ZScrollMessageDlg(tr("Not all went well"), cleanSummary(), lines, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// What the run could not do, one sentence for each kind of trouble.
QString ZGui::cleanSummary() const
{
    using Trouble = CleanReport::Trouble;
    QStringList summary;
    if (report.count(Trouble::Database) > 0)
        summary.append(tr("The type database could not be read: nothing was cleaned."));
    if (report.count(Trouble::Phone) > 0)
        summary.append(tr("The phone's folder was not found: nothing was cleaned."));
    if (report.count(Trouble::Storage) > 0)
        summary.append(tr("The phone storage was not found."));
    if (const int files = report.count(Trouble::File); files > 0)
        summary.append(tr("%n file(s) could not be deleted.", nullptr, files));
    if (const int folders = report.count(Trouble::Folder); folders > 0)
        summary.append(tr("%n folder(s) could not be read.", nullptr, folders));
    if (const int mistakes = report.count(Trouble::Warning); mistakes > 0)
        summary.append(tr("The type database holds %n mistake(s).", nullptr, mistakes));
    return summary.join(u'\n');
}

// The deletion passes of a clean run: every type on every root, types outer and roots inner, each
// scan handed to the deletion pass of the list's action.
void ZGui::runPasses(const QStringList& types, const QStringList& roots, TypeList::Action action)
{
    WindowSteps steps(clean, *this);
    clean.run(types, roots, action, steps);
}

// Saves the deleted-files log, one entry per line, byte for byte. The file is replaced only
// when the whole list was written; otherwise the earlier file stays as it was, and the notice
// says why. A list file that the user may not write stays too, as it would for a write in place.
void ZGui::verEliminados()
{
    int error = 0;
    if (LocalFs::writeFileAtomically(EzxPaths::deletedListFile(), deletedList.lines(),
                                     LocalFs::Links::ReplaceTheLink, &error))
        showNotice(tr("OK"), tr("List save in /mmc/mmca1"));
    else
        showNotice(tr("Error"),
                   //: %1 is the system's reason, such as "Permission denied"
                   tr("List not saved: %1").arg(reasonOf(error)));
}
