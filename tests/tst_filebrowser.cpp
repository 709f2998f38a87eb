// The file browser list on small folder trees: what a folder lists and in which order, and what
// highlighting, selecting and clicking its rows do, by keys and by mouse.
#include "browserrows.h"
#include "fixture.h"
#include "localfs.h"
#include "res_icon_reader.h"
#include "testmain.h"
#include "tree.h"
#include "windows.h"
#include "zfilebrowser.h"
#include "zlistbox.h"
#include "zlistboxitem.h"

#include <QDir>
#include <QImage>

#include <memory>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace BrowserRows;

namespace {

const QString FolderIcon = QStringLiteral("FMMS_Personal_Folder_S.gif");
const QString FileIcon = QStringLiteral("FMMS_Personal_File_S.gif");

QImage stockImage(const QString& name)
{
    RES_ICON_Reader icons;
    return icons.getIcon(name, false).toImage();
}

// The rows as seen: each name, with "/" after it when the row shows the folder icon; "?" marks
// a row whose icon is neither stock icon.
QStringList rowsOf(const FileBrowser& browser)
{
    const QImage folder = stockImage(FolderIcon);
    const QImage file = stockImage(FileIcon);
    QStringList rows;
    for (int i = 0; i < browser.count(); ++i) {
        const ZListBoxItem* row = browser.item(i);
        const QImage icon = row->pixmap(0).toImage();
        const QString mark = icon == folder ? QStringLiteral("/")
                             : icon == file ? QString()
                                            : QStringLiteral("?");
        // What the row shows is its name, as plain text.
        if (row->text() != nameOf(row))
            return {QStringLiteral("row %1 shows \"%2\"").arg(i).arg(row->text())};
        rows.append(nameOf(row) + mark);
    }
    return rows;
}

std::unique_ptr<FileBrowser> shownBrowser(const QString& filter = QStringLiteral("*"))
{
    auto browser = std::make_unique<FileBrowser>(filter, QStringLiteral("%I%M"), nullptr);
    browser->resize(240, 300);
    browser->show();
    if (!QTest::qWaitForWindowExposed(browser.get()))
        qWarning("the list was never shown");
    browser->setFocus();
    return browser;
}

// Records the browser's announcements in order.
class Announcements : public QObject
{
public:
    explicit Announcements(FileBrowser& browser)
    {
        connect(&browser, &FileBrowser::picked, this,
                [this](const QString& path) { log.append(QStringLiteral("picked ") + path); });
        connect(&browser, &FileBrowser::isFilePicked, this, [this](bool file) {
            log.append(file ? QStringLiteral("file") : QStringLiteral("no file"));
        });
    }
    QStringList log;
};

// Makes a folder impossible to list for real: without read permission for an ordinary user,
// and, when the test runs as root, with this thread's file system identity switched to an
// ordinary user for as long as the object lives (permission bits do not stop root).
class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        ::setfsuid(Nobody);
        switched = ::setfsuid(Nobody) == int(Nobody);
        if (!switched)
            ::setfsuid(0);
    }
    ~OrdinaryUser()
    {
        if (switched)
            ::setfsuid(0);
    }
    bool active() const { return switched || ::geteuid() != 0; }

private:
    static constexpr uid_t Nobody = 65534;
    bool switched = false;
};

// A plain list of rows "row 0", "row 1", ... whose notifications are written down in order.
class LoggedList
{
public:
    explicit LoggedList(int rows)
        : list(QStringLiteral("%I%M"))
    {
        fill(rows);
        QObject::connect(&list, &ZListBox::highlighted, [this](int row) {
            log.append(QStringLiteral("highlighted %1").arg(row));
        });
        QObject::connect(&list, &ZListBox::selected,
                         [this](int row) { log.append(QStringLiteral("selected %1").arg(row)); });
        QObject::connect(&list, &ZListBox::clicked, [this](ZListBoxItem* row) {
            log.append(QStringLiteral("clicked %1").arg(list.index(row)));
        });
        list.resize(240, 300);
        list.show();
        if (!QTest::qWaitForWindowExposed(&list))
            qWarning("the list was never shown");
        list.setFocus();
    }

    void fill(int rows)
    {
        list.clear();
        for (int i = 0; i < rows; ++i) {
            auto* row = new ZListBoxItem(&list, QStringLiteral("%I%M"));
            row->appendSubItem(1, QStringLiteral("row %1").arg(i));
            list.insertItem(row, -1, true);
        }
    }

    QPoint centreOf(int row) const { return list.visualItemRect(list.item(row)).center(); }

    ZListBox list;
    QStringList log;
};

enum class ListPress { Down, MousePress, Click, Enter, DoubleClick };

void pressList(LoggedList& logged, ListPress how, int row)
{
    QWidget* viewport = logged.list.viewport();
    const QPoint at = logged.centreOf(row);
    switch (how) {
    case ListPress::Down:
        QTest::keyClick(&logged.list, Qt::Key_Down);
        break;
    case ListPress::MousePress:
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 2));
        break;
    case ListPress::Click:
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        break;
    case ListPress::Enter:
        QTest::keyClick(&logged.list, Qt::Key_Return);
        break;
    case ListPress::DoubleClick:
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        break;
    }
}

} // namespace

class TestFileBrowser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listNotifications_data();
    void listNotifications();
    void rebuildEndsThePress_data();
    void rebuildEndsThePress();
    void focusAloneHighlightsNothing();

    void stockIconsAreRealPictures();
    void listing_data();
    void listing();
    void constructorListsTheCurrentFolder();
    void rootFolder();

    void highlight_data();
    void highlight();
    void selectingAFileRowIsSilent();
    void vanishedEntryDoesNothing_data();
    void vanishedEntryDoesNothing();

    void onePressEntersOnce_data();
    void onePressEntersOnce();
    void staleRowPointerIsIgnored();

    void unreadableFolderKeepsThePath_data();
    void unreadableFolderKeepsThePath();
    void folderWithoutReadPermission();

    void namesAreBytes();

private:
    QString startFolder;
};

void TestFileBrowser::init()
{
    startFolder = QDir::currentPath();
}

void TestFileBrowser::cleanup()
{
    QDir::setCurrent(startFolder);
    QCOMPARE(Windows::left(), 0);
}

void TestFileBrowser::listNotifications_data()
{
    QTest::addColumn<int>("highlightFirst"); // the row highlighted before, or -1
    QTest::addColumn<int>("how");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("Down from nothing")
        << -1 << int(ListPress::Down) << QStringList{"highlighted 0"};
    QTest::newRow("Down") << 1 << int(ListPress::Down) << QStringList{"highlighted 2"};
    QTest::newRow("mouse press") << -1 << int(ListPress::MousePress)
                                 << QStringList{"highlighted 1"};
    QTest::newRow("click") << -1 << int(ListPress::Click)
                           << QStringList{"highlighted 1", "clicked 1"};
    QTest::newRow("click on the highlighted row")
        << 1 << int(ListPress::Click) << QStringList{"clicked 1"};
    QTest::newRow("Enter") << 1 << int(ListPress::Enter) << QStringList{"selected 1", "clicked 1"};
    QTest::newRow("Enter with nothing highlighted") << -1 << int(ListPress::Enter) << QStringList{};
    QTest::newRow("double click") << -1 << int(ListPress::DoubleClick)
                                  << QStringList{"highlighted 1", "clicked 1", "selected 1"};
}

// What the list reports for each kind of press on row 1.
void TestFileBrowser::listNotifications()
{
    QFETCH(int, highlightFirst);
    QFETCH(int, how);
    QFETCH(QStringList, log);
    LoggedList logged(3);
    if (highlightFirst >= 0)
        logged.list.setCurrentRow(highlightFirst);
    logged.log.clear();
    pressList(logged, ListPress(how), 1);
    QCOMPARE(logged.log, log);
}

void TestFileBrowser::rebuildEndsThePress_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("rebuildOn"); // the notification whose receiver refills the list
    QTest::addColumn<QStringList>("log");
    QTest::newRow("Enter") << int(ListPress::Enter) << "selected" << QStringList{"selected 1"};
    QTest::newRow("double click") << int(ListPress::DoubleClick) << "clicked"
                                  << QStringList{"highlighted 1", "clicked 1"};
}

// When the first notification of a press refills the list, the rest of the press is about a
// row that is gone: it reports nothing more, not even for the new row in the same place.
void TestFileBrowser::rebuildEndsThePress()
{
    QFETCH(int, how);
    QFETCH(QString, rebuildOn);
    QFETCH(QStringList, log);
    LoggedList logged(3);
    if (ListPress(how) == ListPress::Enter)
        logged.list.setCurrentRow(1);
    logged.log.clear();
    bool refilled = false;
    auto refill = [&] {
        if (!refilled && logged.log.last().startsWith(rebuildOn)) {
            refilled = true;
            logged.fill(3);
        }
    };
    QObject::connect(&logged.list, &ZListBox::selected, refill);
    QObject::connect(&logged.list, &ZListBox::clicked, refill);
    pressList(logged, ListPress(how), 1);
    QVERIFY(refilled);
    QCOMPARE(logged.log, log);
    QCOMPARE(logged.list.currentRow(), -1);
}

void TestFileBrowser::focusAloneHighlightsNothing()
{
    LoggedList logged(3);
    logged.list.clearFocus();
    logged.list.setFocus(Qt::TabFocusReason);
    QVERIFY(logged.list.hasFocus());
    logged.fill(2);
    logged.list.clearFocus();
    logged.list.setFocus(Qt::OtherFocusReason);
    QCOMPARE(logged.list.currentRow(), -1);
    QVERIFY(logged.log.isEmpty());
}

// The rows' icons are told apart by their pictures, so the two must be real and differ.
void TestFileBrowser::stockIconsAreRealPictures()
{
    const QImage folder = stockImage(FolderIcon);
    const QImage file = stockImage(FileIcon);
    QVERIFY(!folder.isNull());
    QVERIFY(!file.isNull());
    QVERIFY(folder != file);
    QVERIFY(stockImage(QStringLiteral("No_Such_Icon.gif")).isNull());
}

void TestFileBrowser::listing_data()
{
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("folders, then files, each by character code")
        << QByteArrayList{"b/", "A/", "z.txt", "B.txt"} << "*"
        << QStringList{"../", "A/", "b/", "B.txt", "z.txt"};
    QTest::newRow("upper case before lower case")
        << QByteArrayList{"b/", "C/", "a/", "c.txt", "B.txt", "a.txt"} << "*"
        << QStringList{"../", "C/", "a/", "b/", "B.txt", "a.txt", "c.txt"};
    QTest::newRow("a name below \".\" goes above \"..\"")
        << QByteArrayList{"-dash/", "Zeta/", "!mark"} << "*"
        << QStringList{"-dash/", "../", "Zeta/", "!mark"};
    QTest::newRow("hidden entries, never \".\"")
        << QByteArrayList{".hidden/", "A/", ".profile", "a.txt"} << "*"
        << QStringList{"../", ".hidden/", "A/", ".profile", "a.txt"};
    QTest::newRow("the filter keeps files only, letter case not counting")
        << QByteArrayList{"docs/", "a.txt", "B.TXT", "c.dat", ".h.txt"} << "*.txt"
        << QStringList{"../", "docs/", ".h.txt", "B.TXT", "a.txt"};
    QTest::newRow("an empty filter lets every file pass")
        << QByteArrayList{"a.txt", "b"} << "" << QStringList{"../", "a.txt", "b"};
    QTest::newRow("several filters") << QByteArrayList{"a.txt", "b.dat", "c.png"} << "*.txt;*.dat"
                                     << QStringList{"../", "a.txt", "b.dat"};
    QTest::newRow("links followed; dangling links and fifos left out")
        << QByteArrayList{"real/",
                          "f.txt",
                          "to-folder -> real",
                          "to-file -> f.txt",
                          "dangling -> nowhere",
                          "pipe|"}
        << "*" << QStringList{"../", "real/", "to-folder/", "f.txt", "to-file"};
    QTest::newRow("names shown as plain text")
        << QByteArrayList{"<b>bold", "a&amp;b"} << "*" << QStringList{"../", "<b>bold", "a&amp;b"};
    QTest::newRow("bytes that are not UTF-8 match wildcards")
        << QByteArrayList{"\xff.txt", "\xe9\xe9.dat",
                          "a\xe9"
                          "b.dat",
                          "\xf0\x9f\x98\x80.txt"}
        << "?.txt;a?b.*"
        << QStringList{"../",
                       LocalFs::decodeName("a\xe9"
                                           "b.dat"),
                       "\U0001F600.txt", LocalFs::decodeName("\xff.txt")};
    QTest::newRow("empty folder") << QByteArrayList{} << "*" << QStringList{"../"};
}

void TestFileBrowser::listing()
{
    QFETCH(QByteArrayList, entries);
    QFETCH(QString, filter);
    QFETCH(QStringList, rows);
    const Tree tree(entries);
    auto browser = shownBrowser(filter);
    browser->setDir(tree.path());
    QCOMPARE(browser->currentPath, tree.path());
    QCOMPARE(rowsOf(*browser), rows);
}

void TestFileBrowser::constructorListsTheCurrentFolder()
{
    const Tree tree({"sub/", "x.txt"});
    QVERIFY(QDir::setCurrent(tree.path()));
    FileBrowser browser(QStringLiteral("*"), QStringLiteral("%I%M"), nullptr);
    QCOMPARE(browser.currentPath, tree.path());
    QCOMPARE(rowsOf(browser), (QStringList{"../", "sub/", "x.txt"}));
    QVERIFY(browser.pickedFile.isEmpty());
}

// The root's own listing holds "..": it stays in its sorted place, no second one is added on
// top, and choosing it lists the root again.
void TestFileBrowser::rootFolder()
{
    auto browser = shownBrowser();
    browser->setDir(QStringLiteral("/"));
    QCOMPARE(browser->currentPath, QStringLiteral("/"));
    QStringList folders;
    for (const QString& row : rowsOf(*browser))
        if (row.endsWith(u'/'))
            folders.append(row.chopped(1));
    QCOMPARE(folders.count(QStringLiteral("..")), 1);
    QVERIFY(!folders.contains(QStringLiteral(".")));
    QStringList sorted = folders;
    sorted.sort();
    QCOMPARE(folders, sorted);
    const QStringList before = rowsOf(*browser);
    QVERIFY(press(*browser, QStringLiteral(".."), Press::Enter));
    QCOMPARE(browser->currentPath, QStringLiteral("/"));
    QCOMPARE(rowsOf(*browser), before);
}

void TestFileBrowser::highlight_data()
{
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QString>("from"); // a file row next to row, highlighted first
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("vanish"); // the entry is removed after the list was shown
    QTest::addColumn<bool>("isFile"); // a file: announced and remembered
    for (By by : {By::Keys, By::Mouse}) {
        const char* how = by == By::Keys ? "keys" : "mouse";
        QTest::addRow("file row (%s)", how) << QByteArrayList{"a.txt", "b.txt"} << "a.txt"
                                            << "b.txt" << false << true;
        QTest::addRow("link to a file (%s)", how)
            << QByteArrayList{"a.txt", "b -> a.txt"} << "a.txt"
            << "b" << false << true;
        QTest::addRow("folder row (%s)", how) << QByteArrayList{"folder/", "a.txt"} << "a.txt"
                                              << "folder" << false << false;
        QTest::addRow(".. row (%s)", how) << QByteArrayList{"a.txt"} << "a.txt"
                                          << ".." << false << false;
        QTest::addRow("vanished file (%s)", how) << QByteArrayList{"a.txt", "b.txt"} << "a.txt"
                                                 << "b.txt" << true << false;
    }
}

// Highlighting announces a file with picked and then isFilePicked(true) and remembers its full
// path; any other row gives only isFilePicked(false) and forgets the file picked before.
void TestFileBrowser::highlight()
{
    QFETCH(QByteArrayList, entries);
    QFETCH(QString, from);
    QFETCH(QString, row);
    QFETCH(bool, vanish);
    QFETCH(bool, isFile);
    const Tree tree(entries);
    auto browser = shownBrowser();
    browser->setDir(tree.path());
    const By by = QByteArray(QTest::currentDataTag()).contains("mouse") ? By::Mouse : By::Keys;
    QVERIFY(highlightRow(*browser, from, By::Mouse));
    QCOMPARE(browser->pickedFile, tree.path() + u'/' + from);
    if (vanish)
        QVERIFY(QFile::remove(tree.path() + u'/' + row));
    const QStringList before = rowsOf(*browser);
    const int step = rowNamed(*browser, row) - rowNamed(*browser, from);
    QVERIFY(step == 1 || step == -1);
    Announcements seen(*browser);
    QVERIFY(highlightRow(*browser, row, by));
    const QString path = tree.path() + u'/' + row;
    if (isFile) {
        QCOMPARE(seen.log, (QStringList{"picked " + path, "file"}));
        QCOMPARE(browser->pickedFile, path);
    } else {
        QCOMPARE(seen.log, QStringList{"no file"});
        QVERIFY(browser->pickedFile.isEmpty());
    }
    QCOMPARE(browser->currentPath, tree.path());
    QCOMPARE(rowsOf(*browser), before);
}

// Selecting a file row remembers it without a word: here the file appears only after its row
// was highlighted, so only the selection can have remembered it.
void TestFileBrowser::selectingAFileRowIsSilent()
{
    const Tree tree({"late.txt", "other.txt"});
    auto browser = shownBrowser();
    browser->setDir(tree.path());
    QCOMPARE(::unlink(tree.bytes("late.txt").constData()), 0);
    QVERIFY(highlightRow(*browser, QStringLiteral("late.txt"), By::Keys));
    QVERIFY(browser->pickedFile.isEmpty());
    tree.add({"late.txt"});
    Announcements seen(*browser);
    QTest::keyClick(browser.get(), Qt::Key_Return);
    QCOMPARE(browser->pickedFile, tree.path("late.txt"));
    QVERIFY(seen.log.isEmpty());
    QCOMPARE(browser->currentPath, tree.path());
    QCOMPARE(rowsOf(*browser), (QStringList{"../", "late.txt", "other.txt"}));
}

void TestFileBrowser::vanishedEntryDoesNothing_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("how");
    for (const char* row : {"gone", "gone.txt"}) {
        QTest::addRow("%s, Enter", row) << QByteArray(row) << int(Press::Enter);
        QTest::addRow("%s, click", row) << QByteArray(row) << int(Press::Click);
        QTest::addRow("%s, double click", row) << QByteArray(row) << int(Press::DoubleClick);
    }
}

// An entry that has vanished by the time its row is chosen is neither folder nor file.
void TestFileBrowser::vanishedEntryDoesNothing()
{
    QFETCH(QByteArray, row);
    QFETCH(int, how);
    const Tree tree({"gone/", "gone.txt", "stay/"});
    auto browser = shownBrowser();
    browser->setDir(tree.path());
    const QStringList before = rowsOf(*browser);
    QVERIFY(row.endsWith(".txt") ? QFile::remove(tree.path(row))
                                 : QDir(tree.path(row)).removeRecursively());
    QVERIFY(!Fixture::exists(tree.bytes(row)));
    QVERIFY(press(*browser, QString::fromLatin1(row), Press(how)));
    QCOMPARE(browser->currentPath, tree.path());
    QCOMPARE(rowsOf(*browser), before);
    QVERIFY(browser->pickedFile.isEmpty());
}

void TestFileBrowser::onePressEntersOnce_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("how");
    const QList<QPair<const char*, Press>> presses{{"Enter", Press::Enter},
                                                   {"Select", Press::Select},
                                                   {"click", Press::Click},
                                                   {"double click", Press::DoubleClick}};
    for (const auto& [name, how] : presses) {
        QTest::addRow("into A, %s", name) << QByteArray() << "A" << QByteArray("A") << int(how);
        QTest::addRow("up by .., %s", name)
            << QByteArray("A/A") << ".." << QByteArray("A") << int(how);
    }
}

// The folders repeat their names (A/A/A), so a press that entered twice, or that entered the
// row taking the old row's place, would end one level too deep or too high.
void TestFileBrowser::onePressEntersOnce()
{
    QFETCH(QByteArray, from);
    QFETCH(QString, row);
    QFETCH(QByteArray, to);
    QFETCH(int, how);
    const Tree tree({"A/x.txt", "A/A/A/"});
    auto browser = shownBrowser();
    browser->setDir(tree.path(from));
    QVERIFY(press(*browser, row, Press(how)));
    QCOMPARE(browser->currentPath, tree.path(to));
    QCOMPARE(rowsOf(*browser), (QStringList{"../", "A/", "x.txt"}));
    QCoreApplication::processEvents(); // the rows of the old listing are freed now
    QCOMPARE(rowsOf(*browser), (QStringList{"../", "A/", "x.txt"}));
}

// A late notification about a row of the listing before is ignored, even when the new listing
// has a row of the same name.
void TestFileBrowser::staleRowPointerIsIgnored()
{
    const Tree tree({"A/A/A/"});
    auto browser = shownBrowser();
    browser->setDir(tree.path());
    ZListBoxItem* old = browser->item(rowNamed(*browser, QStringLiteral("A")));
    QVERIFY(old);
    QVERIFY(press(*browser, QStringLiteral("A"), Press::Enter));
    QCOMPARE(browser->currentPath, tree.path("A"));
    QCOMPARE(browser->index(old), -1);
    emit browser->clicked(old);
    QCOMPARE(browser->currentPath, tree.path("A"));
    emit browser->clicked(nullptr);
    QCOMPARE(browser->currentPath, tree.path("A"));
}

void TestFileBrowser::unreadableFolderKeepsThePath_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("a file") << QByteArray("file.txt");
    QTest::newRow("a dangling link") << QByteArray("dangling");
    QTest::newRow("nothing there") << QByteArray("missing");
    QTest::newRow("a folder removed after it was listed") << QByteArray("removed");
}

void TestFileBrowser::unreadableFolderKeepsThePath()
{
    QFETCH(QByteArray, target);
    const Tree tree({"shown/a.txt", "file.txt", "dangling -> nowhere", "removed/"});
    auto browser = shownBrowser();
    browser->setDir(tree.path("removed"));
    QVERIFY(QDir(tree.path("removed")).removeRecursively());
    browser->setDir(tree.path("shown"));
    QVERIFY(highlightRow(*browser, QStringLiteral("a.txt"), By::Keys));
    browser->setDir(tree.path(target));
    QCOMPARE(browser->count(), 0);
    QCOMPARE(browser->currentPath, tree.path("shown"));
    QCOMPARE(browser->pickedFile, tree.path("shown/a.txt"));
}

// Choosing a folder that exists but cannot be listed empties the list and keeps the path.
void TestFileBrowser::folderWithoutReadPermission()
{
    const Tree tree({"locked/inside.txt", "open/"});
    QCOMPARE(::chmod(tree.bytes().constData(), 0755), 0);
    QCOMPARE(::chmod(tree.bytes("locked").constData(), 0), 0);
    auto browser = shownBrowser();
    browser->setDir(tree.path());
    {
        const OrdinaryUser user;
        if (!user.active())
            QSKIP("cannot take an ordinary user's file system identity");
        QVERIFY(press(*browser, QStringLiteral("locked"), Press::Enter));
    }
    QCOMPARE(::chmod(tree.bytes("locked").constData(), 0755), 0);
    QCOMPARE(browser->count(), 0);
    QCOMPARE(browser->currentPath, tree.path());
}

// A name that is not UTF-8 is listed, entered and handed out with its very bytes.
void TestFileBrowser::namesAreBytes()
{
    const QByteArray folder("d\xe9j\xe0");
    const QByteArray file("\xff\xfe.txt");
    const Tree tree({folder + '/' + file, "dz/"});
    auto browser = shownBrowser();
    browser->setDir(tree.path());
    const QString shownFolder = LocalFs::decodeName(folder.toStdString());
    // The bytes that are not UTF-8 are held as U+DCxx, above every letter.
    QCOMPARE(rowsOf(*browser), (QStringList{"../", "dz/", shownFolder + u'/'}));
    QVERIFY(press(*browser, shownFolder, Press::Enter));
    QCOMPARE(LocalFs::encodeName(browser->currentPath), tree.bytes(folder));
    const QString shownFile = LocalFs::decodeName(file.toStdString());
    QCOMPARE(rowsOf(*browser), (QStringList{"../", shownFile}));
    Announcements seen(*browser);
    QVERIFY(highlightRow(*browser, shownFile, By::Mouse));
    QCOMPARE(LocalFs::encodeName(browser->pickedFile), tree.bytes(folder + '/' + file));
    QCOMPARE(seen.log.size(), 2);
    QCOMPARE(LocalFs::encodeName(seen.log[0]), "picked " + tree.bytes(folder + '/' + file));
}

BRISLO_TEST_MAIN(TestFileBrowser)
#include "tst_filebrowser.moc"
