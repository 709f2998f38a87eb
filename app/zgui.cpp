#include "zgui.h"

#include "ezxpaths.h"
#include "typedatabase.h"
#include "typelists.h"
#include "zaboutdialog.h"
#include "zapplication.h"
#include "zcombobox.h"
#include "zlabel.h"
#include "znoticedlg.h"
#include "zoptionsmenu.h"
#include "zscrollpanel.h"
#include "zsoftkey.h"
#include "zwidget.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <map>

ZGui::ZGui(const QString& argument, QWidget* parent, const char* /*name*/,
           Qt::WindowFlags /*flags*/)
    : ZKbMainWidget(3, nullptr, "ZMainWidget", {})
    , report("brislo", [](const QByteArray& line) {
        CleanReport::toDescriptor(ZApplication::errorOutput())(line);
    })
{
    if (isUnattendedStart(argument))
        unattendedClean();
    else
        interactiveStart(parent);
}

bool ZGui::isUnattendedStart(const QString& argument)
{
    return argument == QLatin1String("cleannow");
}

ZGui::~ZGui()
{
    // The notice and the question dialog are only tracked here, never owned.
    noticeDlg = nullptr;
    selectDlg = nullptr;
}

void ZGui::unattendedClean()
{
    noticeDlg = nullptr;
    selectDlg = nullptr;
    // Nothing can ever write the log in this mode, so it keeps no entries.
    deletedList.keepNothing();
    report.beginRun();
    const TypeDatabase database = this->database();
    report.checkDatabase(database.path());
    const TypeList& list = TypeLists::unattended();
    const QStringList roots{EzxPaths::sdRoot(), EzxPaths::phoneRoot()};
    if (report.checkPhone(roots))
        runPasses(database.types(list), roots, list.action);
    // Whatever failed was told on standard error; the status tells cron and systemd.
    ZApplication::exit(report.failed() ? 1 : 0);
}

void ZGui::interactiveStart(QWidget* parent)
{
    noticeDlg = nullptr;
    selectDlg = nullptr;
    deletedList.appendEmpty();
    CreateWindow(parent);
    ZApplication::instance()->showMainWidget(this);
}

QString ZGui::getProgramDir()
{
    appPath = ZApplication::instance()->programDir();
    return appPath;
}

// The main screen: header label, the Mode and Location selectors, the soft keys and the
// options menu, whose rows are connected to the commands by their slot names.
void ZGui::CreateWindow(QWidget* /*parent*/)
{
    setMainWidgetTitle(QStringLiteral("Brislo 1.0"));

    auto* content = new ZWidget(this, nullptr, {}, 40);
    QFont font = QApplication::font();
    font.setPointSize(10);
    content->setFont(font);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* header = new QLabel(QStringLiteral("<qt><font size=\"+2\">Brislo</font><br>"
                                             "<font size=\"+1\">%1</font></qt>")
                                  .arg(tr("Simple antivirus for E2").toHtmlEscaped()),
                              content);
    header->setObjectName(QStringLiteral("BrisloHeaderLabel"));
    layout->addWidget(header, 0);
    header->setIndent(5);

    scrollPanel = new ZScrollPanel(content, nullptr, {}, 0);
    scrollPanel->resize(240, 320);
    modeCombo = new ZComboBox(this, "ZComboBox", true);
    locationCombo = new ZComboBox(this, "ZComboBox", true);
    //: The mode that removes the DELETE list's files without a question
    modeCombo->insertItem(tr("Clean"), TypeLists::remove().mode);
    //: The mode that asks about each file of the ASK list ("antivirus")
    modeCombo->insertItem(tr("AV"), TypeLists::ask().mode);
    scrollPanel->addChild(modeCombo, 100, 5);
    modeLabel = new ZLabel(tr("Mode"), this, "ZLabel", {}, 4);
    modeLabel->setPreferredWidth(240);
    modeLabel->setAutoResize(true);
    scrollPanel->addChild(modeLabel, 10, 8);
    //: The memory card
    locationCombo->insertItem(tr("SD"), LocationSd);
    //: The phone storage
    locationCombo->insertItem(tr("Phone"), LocationPhone);
    //: The memory card and the phone storage
    locationCombo->insertItem(tr("SD/Phone"), LocationSdAndPhone);
    scrollPanel->addChild(locationCombo, 100, 55);
    locationLabel = new ZLabel(tr("Location"), this, "ZLabel", {}, 4);
    locationLabel->setPreferredWidth(240);
    locationLabel->setAutoResize(true);
    scrollPanel->addChild(locationLabel, 10, 58);
    layout->addWidget(scrollPanel, 0);
    setContentWidget(content);

    auto* softKey = new ZSoftKey(nullptr, this, this);
    QPixmap icon;
    createMenus(softKey, icon);
    softKey->setText(0, tr("Menu"), 0);
    softKey->setText(1, tr("Exit"), 0);
    softKey->setClickedSlot(1, qApp, SLOT(quit()));
    setSoftKey(softKey);
    modeCombo->setFocus();
}

// A row of an options menu: its text (a separator has none), its icon in the program's img/
// folder, and what choosing it does: open the submenu it names, or call a slot, named as SLOT()
// writes it ("1ejecutar()"), of the window or of the application.
struct ZGui::MenuRow {
    enum Submenu { NoSubmenu, Database, AddType, RemoveType };
    const char* text;
    const char* icon;
    Submenu submenu;
    const char* slot;
    bool ofApplication = false;
};

namespace {

using MenuRow = ZGui::MenuRow;

// The main menu and the database menu, top to bottom; the add and remove menus hold a row for
// each list of the type database.
const MenuRow MainMenu[] = {
    {QT_TRANSLATE_NOOP("ZGui", " About"), "about.png", MenuRow::NoSubmenu, SLOT(about())},
    {nullptr, nullptr, MenuRow::NoSubmenu, nullptr},
    {QT_TRANSLATE_NOOP("ZGui", " Clean"), "white.png", MenuRow::NoSubmenu, SLOT(ejecutar())},
    {QT_TRANSLATE_NOOP("ZGui", " Database"), "properties.png", MenuRow::Database, nullptr},
    {QT_TRANSLATE_NOOP("ZGui", " Save delete files list"), "edit.png", MenuRow::NoSubmenu,
     SLOT(verEliminados())},
    {nullptr, nullptr, MenuRow::NoSubmenu, nullptr},
    {QT_TRANSLATE_NOOP("ZGui", " Exit"), "exit.png", MenuRow::NoSubmenu, SLOT(quit()), true},
};
const MenuRow DatabaseMenu[] = {
    {QT_TRANSLATE_NOOP("ZGui", " Add type"), "add.png", MenuRow::AddType, nullptr},
    {QT_TRANSLATE_NOOP("ZGui", " Remove type"), "remove.png", MenuRow::RemoveType, nullptr},
};

// A list's command in the menu: its slot is the command's name with the list's key, as
// "1agregarTipoASK()".
QByteArray listSlot(const char* command, const TypeList& list)
{
    return '1' + QByteArray(command) + QByteArray(list.key.data(), list.key.size()) + "()";
}

} // namespace

// The four menus, each submenu made before the menu that opens it. One pixmap serves every icon:
// each row keeps its own copy of it. Every row's text begins with a blank, in every language: it
// keeps the text off the icon.
void ZGui::createMenus(ZSoftKey* softKey, QPixmap& icon)
{
    std::map<int, ZOptionsMenu*> submenus;
    submenus[MenuRow::AddType] = listMenu(softKey, "agregarTipo");
    submenus[MenuRow::RemoveType] = listMenu(softKey, "eliminarTipo");
    submenus[MenuRow::Database] = menuOf(softKey, DatabaseMenu, submenus, icon);
    softKey->setOptMenu(0, menuOf(softKey, MainMenu, submenus, icon));
}

// A menu of rows, each row's id its place.
ZOptionsMenu* ZGui::menuOf(ZSoftKey* softKey, std::span<const MenuRow> rows,
                           const std::map<int, ZOptionsMenu*>& submenus, QPixmap& icon)
{
    auto* menu = new ZOptionsMenu(QRect(), softKey, nullptr, 0, 2);
    for (int id = 0; id < int(rows.size()); ++id) {
        const MenuRow& row = rows[id];
        if (!row.text) {
            menu->insertSeparator(id, id);
            continue;
        }
        icon.load(getProgramDir() + QStringLiteral("img/") + QLatin1String(row.icon));
        const auto submenu = submenus.find(row.submenu);
        menu->insertItem(tr(row.text), submenu == submenus.end() ? nullptr : submenu->second, &icon,
                         true, id, id);
        if (row.slot)
            menu->connectItem(id, row.ofApplication ? static_cast<QObject*>(qApp) : this, row.slot);
    }
    return menu;
}

// A menu of a row for every list of the type database, each calling the command for its list.
ZOptionsMenu* ZGui::listMenu(ZSoftKey* softKey, const char* command)
{
    auto* menu = new ZOptionsMenu(QRect(), softKey, nullptr, 0, 2);
    int id = 0;
    for (const TypeList& list : TypeLists::all()) {
        menu->insertItem(tr(list.menuText), nullptr, nullptr, true, id, id);
        menu->connectItem(id, this, listSlot(command, list).constData());
        ++id;
    }
    return menu;
}

void ZGui::showNotice(const QString& title, const QString& text)
{
    if (!noticeDlg) {
        noticeDlg = new ZNoticeDlg(2, 3000, title, text, this, "z", true, {});
        noticeDlg->show();
    }
    noticeDlg = nullptr;
}

// EINVAL is what the file functions give for a FIFO or a device where a file should be.
QString ZGui::reasonOf(int error)
{
    if (error == EINVAL)
        return tr("not a regular file");
    return QString::fromLocal8Bit(std::strerror(error));
}

void ZGui::about()
{
    auto* dialog = new ZAboutDialog;
    dialog->exec();
    delete dialog;
}
