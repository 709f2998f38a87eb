#pragma once

#include "cleanreport.h"
#include "cleanrun.h"
#include "deletedlog.h"
#include "foundlist.h"
#include "typedatabase.h"
#include "zkbmainwidget.h"

#include <QString>
#include <QStringList>

#include <map>
#include <span>

class QPixmap;
class ZComboBox;
class ZLabel;
class ZNoticeDlg;
class ZOptionsMenu;
class ZScrollPanel;
class ZSingleSelectDlg;
class ZSoftKey;

// The main window: owns the program's state and carries its commands.
//
// Started with the argument "cleannow" the constructor cleans every DELETE-list type from the
// memory card and the phone storage and asks the application to quit, without showing anything;
// any other start builds the main screen and shows it. What a clean could not do is told in
// lines on standard error; the unattended clean then ends with status 1, and the Clean command
// shows the lines in a dialog instead of its notice.
class ZGui : public ZKbMainWidget
{
    Q_OBJECT

public:
    explicit ZGui(const QString& argument, QWidget* parent = nullptr, const char* name = nullptr,
                  Qt::WindowFlags flags = {});
    ~ZGui() override;

    // The items of the Location selector, by their index; the Mode selector's are the lists'
    // (TypeList::mode).
    enum Location { LocationSd = 0, LocationPhone = 1, LocationSdAndPhone = 2 };

    // Whether the first argument selects the unattended clean: exactly "cleannow".
    static bool isUnattendedStart(const QString& argument);

    QString getProgramDir();

    // The type scan of one folder tree, and the two kinds of deletion pass over its found list.
    FoundList limpiar(const QString& dir, const QString& type);
    void borrar(FoundList found);
    void borrarcuidado(FoundList found);
    int confirmacion(QString path);

    // A row of the options menu (zgui.cpp).
    struct MenuRow;

    // Every path removed, or tried, since the start; the deleted-files list is written from it.
    QStringList deletedLog() const { return deletedList.toStringList(); }

public slots:
    void about();
    void ejecutar();
    void agregarTipoASK();
    void agregarTipoDELETE();
    void eliminarTipoASK();
    void eliminarTipoDELETE();
    void verEliminados();

private:
    void CreateWindow(QWidget* parent);
    void createMenus(ZSoftKey* softKey, QPixmap& icon);
    ZOptionsMenu* menuOf(ZSoftKey* softKey, std::span<const MenuRow> rows,
                         const std::map<int, ZOptionsMenu*>& submenus, QPixmap& icon);
    ZOptionsMenu* listMenu(ZSoftKey* softKey, const char* command);
    void unattendedClean();
    void interactiveStart(QWidget* parent);
    void runPasses(const QStringList& types, const QStringList& roots, TypeList::Action action);
    TypeDatabase database();
    void agregarTipo(const TypeList& list);
    bool confirmTypes(const TypeList& list, const QStringList& types);
    static QStringList patternLines(const QStringList& patterns);
    void eliminarTipo(const TypeList& list);
    void showEditFailure(int error);
    // The system's reason for an error number, in the user's language.
    static QString reasonOf(int error);
    // A transient notice over the window: noticeDlg records it while it is being shown and is
    // none again before this returns; the notice closes itself after its time.
    void showNotice(const QString& title, const QString& text);
    void showCleanNotice();
    QString cleanSummary() const;

    QString appPath; // the program directory as getProgramDir last computed it
    ZScrollPanel* scrollPanel = nullptr;
    ZNoticeDlg* noticeDlg = nullptr; // the notice being shown, never owned
    ZComboBox* locationCombo = nullptr;
    ZComboBox* modeCombo = nullptr;
    ZLabel* modeLabel = nullptr;
    ZLabel* locationLabel = nullptr;
    ZSingleSelectDlg* selectDlg = nullptr; // the question on the screen, never owned
    DeletedLog deletedList;
    CleanReport report; // what the clean runs could not do
    CleanRun clean{&report, &deletedList};
};
