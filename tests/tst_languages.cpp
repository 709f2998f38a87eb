// The program in the user's language: the main screen, its menus, the about screen, the dialogs
// and notices of the commands in Spanish and Brazilian Portuguese, the English texts exactly as
// written under C and English, and the language chosen from the locale variables as the C
// library chooses it; and brislo-preview's texts in each language.
//
// A process reads its locale once, from its environment. So every case runs this test program
// again, with the environment of the case, as a child that starts the real main screen, goes
// through its menus and commands with the keys, and prints every text it sees as JSON.
#include "modalanswerer.h"
#include "screendriver.h"
#include "testenvironment.h"
#include "typelists.h"
#include "windows.h"
#include "zaboutdialog.h"
#include "zapplication.h"
#include "zcombobox.h"
#include "zgui.h"
#include "zlabel.h"
#include "zmessagedlg.h"
#include "znoticedlg.h"
#include "zscrollmessagedlg.h"
#include "zsinglecapturedlg.h"
#include "zsoftkey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace ScreenDriver;

namespace {

// screensInLocale() starts this same executable with this option, and main() looks for it in
// argv[1] before it does anything else. Without it the tests run.
const char* const ChildOption = "--print-screen-texts";

// ---- The child: the real screens in the locale of its environment ----

QString joined(const QStringList& parts)
{
    // The entries of Texts are written with this same separator, so a change here must be made in
    // the whole table too.
    return parts.join(QStringLiteral(" | "));
}

QStringList itemsOf(const ZComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// The soft keys that show a text.
QStringList softKeysOf(QWidget* window)
{
    // Left comes before right, which gives "Menu | Exit". A key counts unless it is hidden
    // explicitly or has no text.
    QStringList keys;
    for (const char* name : {"ZSoftKeyLeft", "ZSoftKeyRight"})
        if (auto* key = window->findChild<QPushButton*>(QString::fromLatin1(name));
            key && !key->isHidden() && !key->text().isEmpty())
            keys.append(key->text());
    return keys;
}

// The rows at the positions given, one after another from the options menu (opened with a click on
// its soft key), with the arrows and Enter; a row with a submenu opens it. The menu that was open
// last, or null.
QMenu* chooseRows(ZGui& gui, const QList<int>& rows)
{
    // A null menu skips the loop and is returned as it is.
    QMenu* menu = openMenu(gui, By::Mouse);
    for (qsizetype i = 0; menu && i < rows.size(); ++i) {
        // Positions count the separators: in " About | --- |  Clean |  Database", Database is row
        // 3. A position past the end gives null, which ends in a null result.
        QAction* row = menu->actions().value(rows[i]);
        for (int steps = 0; row && menu->activeAction() != row; ++steps) {
            // A row the arrows cannot reach would keep this loop going for good. With 7 rows it
            // gives up after 8 presses, one more than a full round.
            if (steps > menu->actions().size())
                return nullptr;
            QTest::keyClick(menu, Qt::Key_Down);
        }
        if (!row)
            return nullptr;
        QTest::keyClick(menu, Qt::Key_Return);
        // Only a row with another one to choose after it must have opened its submenu, because the
        // next keys go to that submenu. The last row may just as well be a command.
        if (i + 1 < rows.size() &&
            !QTest::qWaitFor([row] { return row->menu() && row->menu()->isVisible(); }))
            return nullptr;
        // A command row has no submenu, so the result is null for it as well as for a failure.
        // Callers that run commands ignore the result and look at the dialog or notice instead.
        menu = row->menu();
    }
    return menu;
}

// Closes the open menus with Esc, one after another.
void closeMenus()
{
    // The longest way through the menus here opens three: options, database, add or remove type.
    // The limit keeps a popup that ignores Esc from looping for ever.
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

// What the notice of a command says: its title and its text.
QString noticeOf(ZGui& gui)
{
    ZNoticeDlg* notice = nullptr;
    // The wait stores the notice it finds. If none comes in time, the text returned below takes
    // the place of the expected one, so the parent reports it as a wrong text and the other texts
    // are still compared.
    if (!QTest::qWaitFor([&] { return (notice = visibleNotice(gui)) != nullptr; }))
        return QStringLiteral("(no notice)");
    QStringList texts;
    for (const char* name : {"ZNoticeTitle", "ZNoticeText"})
        if (auto* label = notice->findChild<QLabel*>(QString::fromLatin1(name)))
            texts.append(label->text());
    // The texts are copied before the notice goes. One left on the screen could be taken for the
    // notice of the next command.
    dismissNotices(gui);
    return joined(texts);
}

// Where the text field's menu opens for the menu key, in the field's window and in the window's
// area, and whether a row names a shortcut, which the phone's keys do not have. The display's
// platform turns the key into the field's context menu event at its text cursor (the offscreen
// one does not), so the event comes here as it comes from the key.
QString contextMenuOf(QLineEdit* field)
{
    const QPoint at = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &key);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return QStringLiteral("(no menu)");
    const QRect window = field->window()->geometry();
    QString shape = window.contains(menu->geometry())
                        ? QStringLiteral("inside the window")
                        : QStringLiteral("%1 wide at %2,%3, the window %4 wide at %5,%6")
                              .arg(menu->width())
                              .arg(menu->x())
                              .arg(menu->y())
                              .arg(window.width())
                              .arg(window.x())
                              .arg(window.y());
    for (const QAction* row : menu->actions())
        if (row->text().contains(u'\t'))
            shape += QStringLiteral(", the shortcut of ") + row->text();
    menu->close();
    return shape;
}

// The texts of the dialog a command opens: what the answerer saw, and the dialog's soft keys.
QString dialogOf(const ModalAnswerer& answerer, const QStringList& keys)
{
    if (answerer.seen().isEmpty())
        return QStringLiteral("(no dialog)");
    // The last dialog seen is the one the latest command opened.
    const ModalAnswerer::Seen& seen = answerer.seen().constLast();
    QStringList texts{seen.title};
    // An empty prompt is left out so that it makes no blank part: the about screen gives "Brislo
    // 1.0 | OK".
    if (!seen.prompt.isEmpty())
        texts.append(seen.prompt);
    return joined(texts + seen.items + keys);
}

QJsonObject screenTexts()
{
    QJsonObject texts;
    const QString phone = TestEnvironment::phoneRoot();
    const QString card = phone + QStringLiteral("/mmc/mmca1");
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr\nDELETE = *.tmp\n");
    QFile file(card + QStringLiteral("/virus.scr"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot make a file on the test phone");
    file.close();

    std::unique_ptr<ZGui> gui = Windows::shownMainScreen();
    if (!gui)
        qFatal("the main screen never showed");
    texts["title"] = gui->mainWidgetTitle();
    if (auto* header = gui->findChild<QLabel*>(QStringLiteral("BrisloHeaderLabel")))
        texts["header"] = header->text();
    QList<ZLabel*> labels = gui->findChildren<ZLabel*>();
    std::sort(labels.begin(), labels.end(), [](ZLabel* a, ZLabel* b) { return a->y() < b->y(); });
    QStringList labelTexts;
    for (ZLabel* label : labels)
        labelTexts.append(label->text());
    texts["labels"] = joined(labelTexts);
    texts["modes"] = joined(itemsOf(modeSelector(*gui)));
    texts["locations"] = joined(itemsOf(locationSelector(*gui)));
    texts["soft keys"] = joined(softKeysOf(gui.get()));

    QMenu* menu = openMenu(*gui, By::Mouse);
    if (!menu)
        qFatal("the options menu never opened");
    texts["options menu"] = joined(rowsOf(menu));
    closeMenus();
    QMenu* database = chooseRows(*gui, {3});
    texts["database menu"] = database ? joined(rowsOf(database)) : QString();
    closeMenus();
    QMenu* add = chooseRows(*gui, {3, 0});
    texts["add type menu"] = add ? joined(rowsOf(add)) : QString();
    closeMenus();
    QMenu* remove = chooseRows(*gui, {3, 1});
    texts["remove type menu"] = remove ? joined(rowsOf(remove)) : QString();
    closeMenus();

    QStringList keys;
    QString undo;
    ModalAnswerer answerer;
    answerer.beforeAnswering([&](const ModalAnswerer::Seen&) {
        QWidget* dialog = QApplication::activeModalWidget();
        keys = softKeysOf(dialog);
        // The toolkit's own texts: the context menu of the text field.
        if (auto* capture = qobject_cast<ZSingleCaptureDlg*>(dialog)) {
            std::unique_ptr<QMenu> context(capture->lineEdit()->createStandardContextMenu());
            undo = context->actions().value(0)->text().section(u'\t', 0, 0);
            texts["context menu"] = contextMenuOf(capture->lineEdit());
        }
        if (auto* about = qobject_cast<ZAboutDialog*>(dialog)) {
            for (const char* name : {"AboutText", "AboutRights"})
                if (auto* label = about->findChild<QLabel*>(QString::fromLatin1(name)))
                    texts[QStringLiteral("about ") + QString::fromLatin1(name)] =
                        label->text().replace(TestEnvironment::programDir(), "PROGRAM/");
        }
    });

    answerer.expect(ModalAnswerer::accept(true));
    chooseRows(*gui, {0});
    texts["about screen"] = dialogOf(answerer, keys);

    answerer.expect(ModalAnswerer::type(QStringLiteral("*.x")));
    chooseRows(*gui, {3, 0, 0});
    texts["add type dialog"] = dialogOf(answerer, keys);
    texts["add type notice"] = noticeOf(*gui);
    texts["stock text"] = undo;

    answerer.expect(ModalAnswerer::choose(1));
    chooseRows(*gui, {3, 1, 0});
    texts["remove type dialog"] = dialogOf(answerer, keys);
    texts["remove type notice"] = noticeOf(*gui);

    pickMode(*gui, TypeLists::ask().mode);
    answerer.expect(ModalAnswerer::choose(1));
    chooseRows(*gui, {2});
    texts["question"] = dialogOf(answerer, keys).replace(phone, "PHONE");
    texts["clean notice"] = noticeOf(*gui);

    chooseRows(*gui, {4});
    texts["save notice"] = noticeOf(*gui);

    // What a run could not do, in its dialog: the mistakes of the database, one and then two.
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr\nDELETE = *.tmp\nDELET = *.x\n");
    answerer.expect(ModalAnswerer::choose(1));
    chooseRows(*gui, {2});
    ZScrollMessageDlg* dialog = gui->findChild<ZScrollMessageDlg*>();
    keys = dialog ? softKeysOf(dialog) : QStringList();
    texts["failure dialog"] = joined(
        QStringList{takeClosingScreen(*gui).replace(TestEnvironment::programDir(), "PROGRAM/")} +
        keys);
    TestEnvironment::writeDatabase(
        "[DATABASE]\nASK = *.scr\nDELETE = *.tmp\nDELET = *.x\nASKK = *.y\n");
    answerer.expect(ModalAnswerer::choose(1));
    chooseRows(*gui, {2});
    texts["failure summary"] = takeClosingScreen(*gui).section(QStringLiteral(" | "), 1, 1);
    return texts;
}

// Standard output must hold the JSON and nothing else, since the parent parses all of it.
int printScreenTexts(int argc, char** argv)
{
    TestEnvironment environment;
    // Qt keeps a reference to the argument count, so this variable must outlive the application.
    // The count of 1 leaves out the child option.
    int appArgc = 1;
    ZApplication application(appArgc, environment.applicationArguments(1, argv));
    Q_UNUSED(argc)
    const QByteArray json = QJsonDocument(screenTexts()).toJson();
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}

// ---- The texts every language shows ----

enum Language { English, Spanish, Portuguese };

// One row per text: the key it has in the child's JSON, then what each language must show, in
// UTF-8.
struct Text {
    const char* what;
    const char* english;
    const char* spanish;
    const char* portuguese;
};

const Text Texts[] = {
    {"title", "Brislo 1.0", "Brislo 1.0", "Brislo 1.0"},
    {"header",
     "<qt><font size=\"+2\">Brislo</font><br><font size=\"+1\">Simple antivirus for E2</font></qt>",
     "<qt><font size=\"+2\">Brislo</font><br><font size=\"+1\">Antivirus sencillo para "
     "E2</font></qt>",
     "<qt><font size=\"+2\">Brislo</font><br><font size=\"+1\">Antivírus simples para "
     "E2</font></qt>"},
    {"labels", "Mode | Location", "Modo | Ubicación", "Modo | Local"},
    {"modes", "Clean | AV", "Limpiar | AV", "Limpar | AV"},
    {"locations", "SD | Phone | SD/Phone", "SD | Teléfono | SD/Teléfono",
     "SD | Telefone | SD/Telefone"},
    {"soft keys", "Menu | Exit", "Menú | Salir", "Menu | Sair"},
    {"options menu", " About | --- |  Clean |  Database |  Save delete files list | --- |  Exit",
     " Acerca de | --- |  Limpiar |  Base de datos |  Guardar lista de borrados | --- |  Salir",
     " Sobre | --- |  Limpar |  Banco de dados |  Salvar lista de excluídos | --- |  Sair"},
    {"database menu", " Add type |  Remove type", " Añadir tipo |  Quitar tipo",
     " Adicionar tipo |  Remover tipo"},
    {"add type menu", " ASK |  DELETE", " PREGUNTAR |  BORRAR", " PERGUNTAR |  EXCLUIR"},
    {"remove type menu", " ASK |  DELETE", " PREGUNTAR |  BORRAR", " PERGUNTAR |  EXCLUIR"},
    {"about screen", "Brislo 1.0 | OK", "Brislo 1.0 | Aceptar", "Brislo 1.0 | OK"},
    {"about AboutText",
     "<qt><center><img src=\"PROGRAM//Brislo.png\"></center></qt><qt><center>Brislo 0.9 for "
     "the desktop,<br>ported to the E2<br>by the Brislo developers.<br></qt><qt><font "
     "size=\"-1\">Brislo is a simple antivirus for E2<br>Every clean, in either mode, ends by "
     "removing the card's RECYCLER folder, whatever the answers.</font></center></qt>",
     "<qt><center><img src=\"PROGRAM//Brislo.png\"></center></qt><qt><center>Brislo 0.9 para "
     "PC,<br>adaptado al E2<br>por los autores de Brislo.<br></qt><qt><font size=\"-1\">Brislo "
     "es un antivirus sencillo para el E2<br>Cada limpieza, en cualquier modo, acaba borrando la "
     "carpeta RECYCLER de la tarjeta, sean cuales sean las respuestas.</font></center></qt>",
     "<qt><center><img src=\"PROGRAM//Brislo.png\"></center></qt><qt><center>Brislo 0.9 para "
     "PC,<br>adaptado ao E2<br>pelos autores do Brislo.<br></qt><qt><font size=\"-1\">Brislo é "
     "um antivírus simples para o E2<br>Toda limpeza, em qualquer modo, termina excluindo a "
     "pasta RECYCLER do cartão, quaisquer que sejam as respostas.</font></center></qt>"},
    {"about AboutRights",
     "<qt><center><font size=\"-1\">(C) 2026 The Brislo developers, MIT "
     "License<br>developers@brislo.org<br></font>https://brislo.org</center></qt>",
     "<qt><center><font size=\"-1\">(C) 2026 Los autores de Brislo, licencia "
     "MIT<br>developers@brislo.org<br></font>https://brislo.org</center></qt>",
     "<qt><center><font size=\"-1\">(C) 2026 Os autores do Brislo, Licença "
     "MIT<br>developers@brislo.org<br></font>https://brislo.org</center></qt>"},
    {"add type dialog", "Add type | Enter new file type | OK | Cancel",
     "Añadir tipo | Escriba el nuevo tipo de archivo | Aceptar | Cancelar",
     "Adicionar tipo | Digite o novo tipo de arquivo | OK | Cancelar"},
    {"add type notice", "OK | Type *.x added", "Correcto | Tipo *.x añadido",
     "OK | Tipo *.x adicionado"},
    {"stock text", "&Undo", "&Deshacer", "&Desfazer"},
    {"context menu", "inside the window", "inside the window", "inside the window"},
    {"remove type dialog", "Remove | Select type | *.scr | *.x | Select | Cancel",
     "Quitar | Elija un tipo | *.scr | *.x | Elegir | Cancelar",
     "Remover | Selecione o tipo | *.scr | *.x | Selecionar | Cancelar"},
    {"remove type notice", "OK | Type *.x removed", "Correcto | Tipo *.x quitado",
     "OK | Tipo *.x removido"},
    {"question", "Delete? | PHONE/mmc/mmca1/virus.scr | Yes | No | Select | Cancel",
     "¿Borrar? | PHONE/mmc/mmca1/virus.scr | Sí | No | Elegir | Cancelar",
     "Excluir? | PHONE/mmc/mmca1/virus.scr | Sim | Não | Selecionar | Cancelar"},
    {"clean notice", "Your E2 is clean now | !!", "Tu E2 ya está limpio | !!",
     "Seu E2 está limpo agora | !!"},
    {"save notice", "OK | List save in /mmc/mmca1", "Correcto | Lista guardada en /mmc/mmca1",
     "OK | Lista salva em /mmc/mmca1"},
    {"failure dialog",
     "Not all went well | The type database holds 1 mistake. | warning: type database "
     "'PROGRAM/av_db.cfg', line 4: 'DELET' is neither ASK nor DELETE | OK",
     "No todo salió bien | La base de datos de tipos tiene 1 error. | aviso: base de datos de "
     "tipos 'PROGRAM/av_db.cfg', línea 4: 'DELET' no es ni ASK ni DELETE | Aceptar",
     "Nem tudo deu certo | O banco de dados de tipos tem 1 erro. | aviso: banco de dados de "
     "tipos 'PROGRAM/av_db.cfg', linha 4: 'DELET' não é nem ASK nem DELETE | OK"},
    {"failure summary", "The type database holds 2 mistakes.",
     "La base de datos de tipos tiene 2 errores.", "O banco de dados de tipos tem 2 erros."},
};

QString expected(const Text& text, Language language)
{
    switch (language) {
    case Spanish:
        return QString::fromUtf8(text.spanish);
    case Portuguese:
        return QString::fromUtf8(text.portuguese);
    // English is the default case, as it is for a locale without a translation.
    default:
        return QString::fromUtf8(text.english);
    }
}

// The test's environment without any locale variable, and with those given ("NAME=value").
QProcessEnvironment localeEnvironment(const QStringList& variables)
{
    // The rest of the environment is kept, since the child may need it to start and to reach a
    // display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() returns a copy, so variables can be removed during the loop.
    for (const QString& name : environment.keys())
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANG") ||
            name == QLatin1String("LANGUAGE"))
            environment.remove(name);
    // The split is at the first "=" only: "LANG=es_ES.UTF-8" gives LANG and es_ES.UTF-8, and a
    // further "=" would stay in the value.
    for (const QString& variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

} // namespace

// This lets Language be the type of a data column and be fetched from it.
Q_DECLARE_METATYPE(Language)

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the data of a test by the _data in its name and runs the test once for each
    // row.
    void screensInLocale_data();
    void screensInLocale();
    void previewInLocale_data();
    void previewInLocale();
};

void TestLanguages::screensInLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Language>("language");
    QTest::newRow("no locale") << QStringList() << English;
    QTest::newRow("C") << QStringList{"LANG=C"} << English;
    QTest::newRow("POSIX") << QStringList{"LC_ALL=POSIX"} << English;
    QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"} << English;
    QTest::newRow("English") << QStringList{"LANG=en_US.UTF-8"} << English;
    QTest::newRow("no translation") << QStringList{"LANG=de_DE.UTF-8"} << English;
    QTest::newRow("Spanish") << QStringList{"LANG=es_ES.UTF-8"} << Spanish;
    QTest::newRow("Spanish of Mexico") << QStringList{"LANG=es_MX"} << Spanish;
    QTest::newRow("Brazilian Portuguese") << QStringList{"LANG=pt_BR.UTF-8"} << Portuguese;
    // The Portuguese of Portugal has no translation of its own: the Brazilian one is nearer than
    // English, and nearer than a language that comes after it.
    QTest::newRow("Portuguese of Portugal") << QStringList{"LANG=pt_PT.UTF-8"} << Portuguese;
    QTest::newRow("Portuguese") << QStringList{"LANG=pt"} << Portuguese;
    QTest::newRow("Portuguese of Portugal before Spanish")
        << QStringList{"LANG=es_ES.UTF-8", "LANGUAGE=pt_PT:es"} << Portuguese;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{"LANG=es_ES.UTF-8", "LC_MESSAGES=pt_BR.UTF-8"} << Portuguese;
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << QStringList{"LANG=pt_BR.UTF-8", "LC_MESSAGES=pt_BR.UTF-8", "LC_ALL=es_ES.UTF-8"}
        << Spanish;
    QTest::newRow("LC_ALL C over LANG") << QStringList{"LANG=es_ES.UTF-8", "LC_ALL=C"} << English;
    QTest::newRow("LC_MESSAGES C over LANG")
        << QStringList{"LANG=pt_BR.UTF-8", "LC_MESSAGES=C"} << English;
    QTest::newRow("other categories do not count")
        << QStringList{"LC_CTYPE=es_ES.UTF-8", "LC_TIME=pt_BR.UTF-8"} << English;
    QTest::newRow("LANGUAGE first")
        << QStringList{"LANG=es_ES.UTF-8", "LANGUAGE=pt_BR:es"} << Portuguese;
    QTest::newRow("LANGUAGE ignored under C") << QStringList{"LC_ALL=C", "LANGUAGE=es"} << English;
}

void TestLanguages::screensInLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(Language, language);
    QProcess child;
    child.setProcessEnvironment(localeEnvironment(environment));
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildOption)});
    // This is also false when the child could not start. The limit is long because one child goes
    // through all the screens.
    QVERIFY(child.waitForFinished(120000));
    // The exit code means something only after a normal exit, so this check comes first.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    QJsonParseError error;
    const QJsonObject seen =
        QJsonDocument::fromJson(child.readAllStandardOutput(), &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    // All differences are collected, so one run shows every wrong text of the locale.
    QStringList wrong;
    for (const Text& text : Texts) {
        // A key the child did not print reads as an empty text, and since no expected text is
        // empty, it is reported.
        const QString shown = seen.value(QString::fromLatin1(text.what)).toString();
        if (shown != expected(text, language))
            wrong.append(QStringLiteral("%1: \"%2\", not \"%3\"")
                             .arg(QString::fromLatin1(text.what), shown, expected(text, language)));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    // The loop finds missing texts; this finds a text the child printed that has no row in the
    // table.
    QCOMPARE(seen.size(), qsizetype(std::size(Texts)));
}

// The usage is only the first line of the help, while the two errors are all that goes to standard
// error. /dev/null exists but is no regular file, so it brings out the reason after the second
// colon too.
void TestLanguages::previewInLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("wrongArgument");
    QTest::addColumn<QString>("wrongDatabase");
    QTest::newRow("C") << "C"
                       << "Usage: brislo-preview [--database FILE] [-0] [--ask [sd|phone|both] | "
                          "--lists]"
                       << "brislo-preview: unexpected argument 'stray'; see 'brislo-preview --help'"
                       << "brislo-preview: cannot read type database '/dev/null': not a regular "
                          "file";
    QTest::newRow("Spanish")
        << "es_ES.UTF-8"
        << "Uso: brislo-preview [--database ARCHIVO] [-0] [--ask [sd|phone|both] | --lists]"
        << "brislo-preview: argumento inesperado 'stray'; vea 'brislo-preview --help'"
        << "brislo-preview: no se puede leer la base de datos de tipos '/dev/null': no es un "
           "archivo normal";
    QTest::newRow("Brazilian Portuguese")
        << "pt_BR.UTF-8"
        << "Uso: brislo-preview [--database ARQUIVO] [-0] [--ask [sd|phone|both] | --lists]"
        << "brislo-preview: argumento inesperado 'stray'; veja 'brislo-preview --help'"
        << "brislo-preview: não é possível ler o banco de dados de tipos '/dev/null': não é um "
           "arquivo comum";
}

// The real brislo-preview: its help, and what it says of a wrong argument and of a type database
// it cannot read.
void TestLanguages::previewInLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, usage);
    QFETCH(QString, wrongArgument);
    QFETCH(QString, wrongDatabase);
    const auto run = [&](const QStringList& arguments) {
        QProcess preview;
        preview.setProcessEnvironment(localeEnvironment({"LANG=" + locale}));
        preview.start(QStringLiteral(BRISLO_PREVIEW), arguments);
        // This list has one entry, so value(0) shows that the program did not end and value(1) is
        // an empty text. Either way the comparison fails.
        if (!preview.waitForFinished(60000))
            return QStringList{QStringLiteral("(did not end)")};
        return QStringList{QString::fromUtf8(preview.readAllStandardOutput()),
                           QString::fromUtf8(preview.readAllStandardError())};
    };
    QCOMPARE(run({"--help"}).value(0).section(u'\n', 0, 0), usage);
    // The whole of standard error is compared, so a second line or a missing line end fails as
    // well.
    QCOMPARE(run({"stray"}).value(1), wrongArgument + u'\n');
    QCOMPARE(run({"--database", "/dev/null"}).value(1), wrongDatabase + u'\n');
}

int main(int argc, char** argv)
{
    // This must come before the objects below: the child makes its own environment and
    // application, and a process can have only one application object.
    if (argc > 1 && qstrcmp(argv[1], ChildOption) == 0)
        return printScreenTexts(argc, argv);
    TestEnvironment environment;
    int appArgc = 1;
    ZApplication application(appArgc, environment.applicationArguments(1, argv));
    TestLanguages test;
    // Qt Test gets the full arguments, so its own options and test names work, while the
    // application above saw only the program's name.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_languages.moc"
