#include "zgui.h"

#include "ezxpaths.h"
#include "listingcache.h"
#include "localfs.h"
#include "typedatabase.h"
#include "zapplication.h"
#include "zconfig.h"

ZGui::ZGui(const QString& argument, QWidget* parent, const char* /*name*/,
           Qt::WindowFlags /*flags*/)
    : ZKbMainWidget(3, nullptr, "ZMainWidget", {}) {
    if (argument == QLatin1String(ZApplication::UnattendedArgument))
        unattendedClean();
    else
        interactiveStart(parent);
}

ZGui::~ZGui() {
    // The notice and the question dialog are only tracked here, never owned.
    noticeDlg = nullptr;
    selectDlg = nullptr;
}

void ZGui::unattendedClean() {
    noticeDlg = nullptr;
    selectDlg = nullptr;
    ZConfig database(databasePath());
    const QStringList types = database.readListEntry(TypeDatabase::Group, TypeDatabase::DeleteKey,
                                                     TypeDatabase::Separator);
    ListingCache listings;
    runListings = &listings;
    for (const QString& type : types) {
        borrar(limpiar(EzxPaths::sdRoot(), type));
        borrar(limpiar(EzxPaths::phoneRoot(), type));
    }
    runListings = nullptr;
    ZApplication::quit();
}

void ZGui::interactiveStart(QWidget* parent) {
    noticeDlg = nullptr;
    selectDlg = nullptr;
    deletedList = QStringList{QString()};
    CreateWindow(parent);
    ZApplication::instance()->showMainWidget(this);
}

QString ZGui::getProgramDir() {
    appPath = LocalFs::decodeName(ZApplication::instance()->argv()[0]);
    appPath.truncate(appPath.lastIndexOf(u'/') + 1);
    return appPath;
}

void ZGui::CreateWindow(QWidget* /*parent*/) {
    setMainWidgetTitle(QStringLiteral("Brislo 1.0"));
}

void ZGui::about() {}
