#include "zgui.h"

#include "ezxpaths.h"
#include "typedatabase.h"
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
    const QStringList roots{EzxPaths::sdRoot(), EzxPaths::phoneRoot()};
    if (report.checkPhone(roots))
        runPasses(database.types(TypeDatabase::DeleteKey), roots, false);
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
    modeCombo->insertItem(tr("Clean"), ModeClean);
    //: The mode that asks about each file of the ASK list ("antivirus")
    modeCombo->insertItem(tr("AV"), ModeAv);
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

// The four menus. One pixmap serves every icon: each row keeps its own copy of it. Every row's
// text begins with a blank, in every language: it keeps the text off the icon.
void ZGui::createMenus(ZSoftKey* softKey, QPixmap& icon)
{
    auto* addMenu = new ZOptionsMenu(QRect(), softKey, nullptr, 0, 2);
    //: The type database's list of the types asked about (its key ASK in av_db.cfg)
    addMenu->insertItem(tr(" ASK"), nullptr, nullptr, true, 0, 0);
    //: The type database's list of the types removed without a question (its key DELETE)
    addMenu->insertItem(tr(" DELETE"), nullptr, nullptr, true, 1, 1);
    addMenu->connectItem(0, this, SLOT(agregarTipoASK()));
    addMenu->connectItem(1, this, SLOT(agregarTipoDELETE()));

    auto* removeMenu = new ZOptionsMenu(QRect(), softKey, nullptr, 0, 2);
    removeMenu->insertItem(tr(" ASK"), nullptr, nullptr, true, 0, 0);
    removeMenu->insertItem(tr(" DELETE"), nullptr, nullptr, true, 1, 1);
    removeMenu->connectItem(0, this, SLOT(eliminarTipoASK()));
    removeMenu->connectItem(1, this, SLOT(eliminarTipoDELETE()));

    auto* databaseMenu = new ZOptionsMenu(QRect(), softKey, nullptr, 0, 2);
    icon.load(getProgramDir() + QStringLiteral("img/add.png"));
    databaseMenu->insertItem(tr(" Add type"), addMenu, &icon, true, 0, 0);
    icon.load(getProgramDir() + QStringLiteral("img/remove.png"));
    databaseMenu->insertItem(tr(" Remove type"), removeMenu, &icon, true, 1, 1);

    auto* menu = new ZOptionsMenu(QRect(), softKey, nullptr, 0, 2);
    icon.load(getProgramDir() + QStringLiteral("img/about.png"));
    menu->insertItem(tr(" About"), nullptr, &icon, true, 0, 0);
    menu->insertSeparator(1, 1);
    icon.load(getProgramDir() + QStringLiteral("img/white.png"));
    menu->insertItem(tr(" Clean"), nullptr, &icon, true, 2, 2);
    icon.load(getProgramDir() + QStringLiteral("img/properties.png"));
    menu->insertItem(tr(" Database"), databaseMenu, &icon, true, 3, 3);
    icon.load(getProgramDir() + QStringLiteral("img/edit.png"));
    menu->insertItem(tr(" Save delete files list"), nullptr, &icon, true, 4, 4);
    menu->insertSeparator(5, 5);
    icon.load(getProgramDir() + QStringLiteral("img/exit.png"));
    menu->insertItem(tr(" Exit"), nullptr, &icon, true, 6, 6);
    menu->connectItem(6, qApp, SLOT(quit()));
    menu->connectItem(2, this, SLOT(ejecutar()));
    menu->connectItem(0, this, SLOT(about()));
    menu->connectItem(4, this, SLOT(verEliminados()));
    softKey->setOptMenu(0, menu);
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
