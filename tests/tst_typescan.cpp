// The type scan through the engine: one table of trees, each with the found list of its scan and
// what a pass without questions leaves of the tree and of a guard folder outside the phone.
#include "cleanrun.h"
#include "coretestmain.h"
#include "deletedlog.h"
#include "ezxpaths.h"
#include "fixture.h"
#include "namebytes.h"
#include "phonepaths.h"
#include "treeremover.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

using Fixture::bytes;
using PhonePaths::phone;
using PhonePaths::sd;
using PhonePaths::sdBytes;

namespace {

const QStringList Guarded{"precious.tmp", "sub/", "sub/deeper.tmp"};

// One tree: how it is made (guard is the folder outside the phone), the folder scanned and the
// type, the found list, and what must hold after the pass removed what was found and purged the
// recycle folder.
struct Case {
    const char* name;
    std::function<void(const QString& guard)> build;
    QString dir; // on the card
    QString type;
    std::function<QStringList()> found;
    std::function<void()> after = [] {};
};

// Found entries on the card: "" a folder's own entry, else a path below the card.
std::function<QStringList()> onCard(const QStringList& entries)
{
    return [entries] {
        QStringList out;
        for (const QString& entry : entries)
            out.append(entry.isEmpty() ? QString() : sd(entry));
        return out;
    };
}

void file(const char* path, const QByteArray& content = QByteArray())
{
    Fixture::makeFile(sdBytes(path), content);
}

void link(const QByteArray& target, const char* path)
{
    Fixture::makeLink(target, sdBytes(path));
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all{
        {"shape and order",
         [](const QString&) {
             for (const char* name : {"b.tmp", "A.tmp", "a.tmp", "keep.jpg", "x/c.tmp", "B/d.TMP"})
                 file(name);
             Fixture::makeFolder(sdBytes("a"));
         },
         "", "*.tmp", onCard({"", "A.tmp", "a.tmp", "b.tmp", "", "", "B/d.TMP", "", "x/c.tmp"})},
        {"empty folders give one entry each",
         [](const QString&) {
             Fixture::makeFolder(sdBytes("one/two"));
             Fixture::makeFolder(sdBytes("three/four"));
             file("one/note.txt");
         },
         "", "*.tmp", onCard(QStringList(5, QString()))},
        {"an empty folder alone", [](const QString&) { Fixture::makeFolder(sdBytes("one/two")); },
         "one/two", "*.tmp", onCard({""})},
        {"hidden names are neither found nor entered",
         [](const QString&) {
             file(".hidden.tmp");
             file(".cache/x.tmp");
             file("shown.tmp");
         },
         "", "*.tmp", onCard({"", "shown.tmp"})},
        {"the system folder", [](const QString&) { file(".system/x.tmp"); }, ".system", "*.tmp",
         onCard({})},
        // The system folder is left out by what it is: also by another path that names it, or
        // one inside it.
        {"the system folder with a slash", [](const QString&) { file(".system/x.tmp"); },
         ".system/", "*.tmp", onCard({})},
        {"the system folder by another path",
         [](const QString&) {
             file(".system/x.tmp");
             Fixture::makeFolder(sdBytes("a"));
         },
         "a/../.system", "*.tmp", onCard({})},
        {"a folder inside the system folder", [](const QString&) { file(".system/apps/y.tmp"); },
         ".system/apps", "*.tmp", onCard({})},
        {"a missing folder", [](const QString&) {}, "nowhere", "*.tmp", onCard({""})},
        {"a type of two patterns",
         [](const QString&) {
             for (const char* name : {"a.tmp", "b.bak", "c.doc"})
                 file(name);
         },
         "", "*.tmp *.bak", onCard({"", "a.tmp", "b.bak"})},
        // The folder is visited once, by the way the walk comes to it first.
        {"links to folders inside are entered",
         [](const QString&) {
             file("real/x.tmp");
             link("real", "alias");
             Fixture::makeFile(bytes(phone("p.tmp")));
         },
         "", "*.tmp", onCard({"", "", "alias/x.tmp"})},
        // A link on the card to a folder elsewhere, to "/", to the other storage root or to a
        // folder beside the card whose name begins with the card's is not entered.
        {"links out of the card are not entered",
         [](const QString& guard) {
             link(bytes(guard), "guard");
             link("/", "slash");
             link(bytes(EzxPaths::phoneRoot()), "phone");
             link("../mmca1x", "sibling");
             Fixture::makeFile(bytes(EzxPaths::root() + "/mmc/mmca1x/s.tmp"));
             Fixture::makeFile(bytes(phone("p.tmp")));
             file("own.tmp");
         },
         "", "*.tmp", onCard({"", "own.tmp"}),
         [] {
             QVERIFY(Fixture::exists(bytes(phone("p.tmp"))));
             QVERIFY(Fixture::exists(bytes(EzxPaths::root() + "/mmc/mmca1x/s.tmp")));
         }},
        // a/tob leads to b, which the walk then does not visit again; b/toa leads back to a.
        {"link loops end",
         [](const QString&) {
             file("a/x.tmp");
             link("..", "a/up");
             link(".", "a/self");
             link("../b", "a/tob");
             link("../a", "b/toa");
         },
         "", "*.tmp", onCard({"", "", "a/x.tmp", ""})},
        // 13 folders in a chain, each with four links to the next that sort before it: every
        // folder is visited once, through the first link that reaches it, though 5^12 paths lead
        // to the last one. The pass removes each file once; the folders and links stay.
        {"a fan of links is walked once",
         [](const QString&) {
             QByteArray folder = sdBytes("fan");
             for (int level = 0; level < 13; ++level) {
                 Fixture::makeFile(folder + "/x.tmp");
                 if (level < 12)
                     for (const char* name : {"a1", "a2", "a3", "a4"})
                         Fixture::makeLink("next", folder + '/' + name);
                 folder += "/next";
             }
         },
         "", "*.tmp",
         [] {
             QStringList expected{QString()};
             QString path = sd("fan");
             for (int level = 0; level < 13; ++level) {
                 expected << QString() << path + "/x.tmp";
                 path += "/a1";
             }
             return expected;
         },
         [] {
             CleanRun clean(nullptr, static_cast<DeletedLog*>(nullptr));
             QCOMPARE(clean.scan(sd(), "*.tmp").toStringList(), QStringList(14, QString()));
             QCOMPARE(Fixture::listTree(sdBytes()).size(), 13 + 12 * 4);
         }},
        {"links to files are files, and only the link goes",
         [](const QString& guard) {
             link(bytes(guard + "/precious.tmp"), "link.tmp");
             link("nowhere.tmp", "dangling.tmp");
         },
         "", "*.tmp", onCard({"", "link.tmp"}),
         [] {
             QVERIFY(!Fixture::exists(sdBytes("link.tmp")));
             QVERIFY(Fixture::exists(sdBytes("dangling.tmp")));
         }},
        {"special files are never touched",
         [](const QString&) {
             Fixture::makeFifo(sdBytes("pipe.tmp"));
             QVERIFY(::mknod(sdBytes("null.tmp").constData(), S_IFCHR | 0644, makedev(1, 3)) == 0);
         },
         "", "*.tmp", onCard({""}),
         [] {
             QVERIFY(Fixture::exists(sdBytes("pipe.tmp")));
             QVERIFY(Fixture::exists(sdBytes("null.tmp")));
         }},
        // Sizes and times beyond 32 bits: a file of 3 GiB (sparse, it takes no room) and one
        // changed in 2039; a 32-bit build without large files and 64-bit times could not look at
        // them.
        {"huge and late files are found and removed",
         [](const QString&) {
             file("huge.tmp");
             file("late.tmp");
             QVERIFY(::truncate(sdBytes("huge.tmp").constData(), off_t(3) << 30) == 0);
             const time_t in2039 = time_t(2'200'000'000LL);
             const timespec times[2] = {{in2039, 0}, {in2039, 0}};
             QVERIFY(::utimensat(AT_FDCWD, sdBytes("late.tmp").constData(), times, 0) == 0);
             struct stat st {};
             QVERIFY(::stat(sdBytes("late.tmp").constData(), &st) == 0 && st.st_mtime == in2039);
         },
         "", "*.tmp", onCard({"", "huge.tmp", "late.tmp"}),
         [] {
             QVERIFY(!Fixture::exists(sdBytes("huge.tmp")));
             QVERIFY(!Fixture::exists(sdBytes("late.tmp")));
         }},
        {"folders named like junk stay", [](const QString&) { file("cache.tmp/inner.tmp"); }, "",
         "*.tmp", onCard({"", "", "cache.tmp/inner.tmp"}),
         [] { QCOMPARE(Fixture::listTree(sdBytes()), QStringList{"cache.tmp/"}); }},
        {"a name that is not UTF-8",
         [](const QString&) { Fixture::makeFile(sdBytes("caf\xe9 \xff.tmp")); }, "", "*.tmp",
         [] {
             const QByteArray name = sdBytes("caf\xe9 \xff.tmp");
             return QStringList{QString(), NameBytes::decodeName(name.toStdString())};
         },
         [] { QVERIFY(!Fixture::exists(sdBytes("caf\xe9 \xff.tmp"))); }},
        // The walk goes below the system's path limit, and so do the removals: they act relative
        // to the folder the scan listed, whatever the length of its path.
        {"nesting beyond the path limit",
         [](const QString&) {
             Fixture::makeDeepChain(sdBytes("deep"), "dddd", 1500, {"bottom.tmp"});
             file("deep/dddd/top.tmp");
         },
         "", "*.tmp",
         [] {
             QStringList expected(1 + 1 + 1, QString());
             expected.insert(3, sd("deep/dddd/top.tmp"));
             QString bottom = sd("deep");
             for (int level = 0; level < 1500; ++level) {
                 bottom += "/dddd";
                 if (level > 0)
                     expected.append(QString());
             }
             expected.append(bottom + "/bottom.tmp");
             return expected;
         },
         [] {
             QVERIFY(!Fixture::exists(sdBytes("deep/dddd/top.tmp")));
             CleanRun clean(nullptr, static_cast<DeletedLog*>(nullptr));
             QCOMPARE(clean.scan(sd(), "*.tmp").toStringList(), QStringList(1502, QString()));
             QVERIFY(TreeRemover::remove(sd("deep")));
         }},
        // Folders deep down with several subfolders each: the walk comes back to each of them.
        {"branches deep down",
         [](const QString&) {
             const QString chain = QStringLiteral("dddd/").repeated(100);
             const QString inner = QStringLiteral("eeee/").repeated(100);
             for (const QString& path :
                  {chain + "a/f.tmp", chain + "a/" + inner + "g.tmp",
                   chain + "a/" + inner + "h/x.tmp", chain + "b/f.tmp", chain + "c/f.tmp"})
                 Fixture::makeFile(bytes(sd(path)));
         },
         "", "*.tmp",
         [] {
             const QString chain = QStringLiteral("dddd/").repeated(100);
             const QString inner = QStringLiteral("eeee/").repeated(100);
             QStringList expected(1 + 100 + 1, QString());
             expected << sd(chain + "a/f.tmp");
             expected << QStringList(100, QString()) << sd(chain + "a/" + inner + "g.tmp");
             expected << QString() << sd(chain + "a/" + inner + "h/x.tmp");
             expected << QString() << sd(chain + "b/f.tmp") << QString() << sd(chain + "c/f.tmp");
             return expected;
         }},
        // The system folder is never scanned, also where a link leads to it or into it; a folder
        // beside it whose name begins with its name is a folder as any.
        {"links into the system folder are not entered",
         [](const QString&) {
             file(".system/settings.tmp", "settings");
             file(".system/sub/deep.tmp", "deep");
             link(".system", "sys");
             link(".system/sub", "sub");
             link("../../mmca1/.system", "a/b/up");
             file("a/b/own.tmp");
             file(".systemx/beside.tmp");
             link(".systemx", "sx");
         },
         "", "*.tmp", onCard({"", "", "", "a/b/own.tmp", "", "sx/beside.tmp"}),
         [] {
             QCOMPARE(Fixture::contentOf(sdBytes(".system/settings.tmp")), QByteArray("settings"));
             QCOMPARE(Fixture::contentOf(sdBytes(".system/sub/deep.tmp")), QByteArray("deep"));
         }},
    };
    return all;
}

} // namespace

class TestTypeScan : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void foundListAndWhatThePassLeaves_data();
    void foundListAndWhatThePassLeaves();

private:
    std::unique_ptr<QTemporaryDir> guard; // outside the phone: must never change
};

void TestTypeScan::init()
{
    TestEnvironment::resetPhone();
    guard = std::make_unique<QTemporaryDir>();
    Fixture::makeFile(bytes(guard->filePath("precious.tmp")), "precious");
    Fixture::makeFile(bytes(guard->filePath("sub/deeper.tmp")), "deeper");
}

void TestTypeScan::foundListAndWhatThePassLeaves_data()
{
    QTest::addColumn<int>("row");
    for (size_t row = 0; row < cases().size(); ++row)
        QTest::newRow(cases()[row].name) << int(row);
}

// The scan of the engine's run, as the window's limpiar makes it, then the pass: every file found
// removed, each in its folder, then the recycle folder purged.
void TestTypeScan::foundListAndWhatThePassLeaves()
{
    QFETCH(int, row);
    const Case& tree = cases()[size_t(row)];
    tree.build(guard->path());
    if (QTest::currentTestFailed())
        return;
    DeletedLog log;
    CleanRun clean(nullptr, &log);
    const FoundList found = clean.scan(sd(tree.dir), tree.type);
    QCOMPARE(found.toStringList(), tree.found());
    for (qsizetype i = 0; i < found.size(); ++i)
        QCOMPARE(NameBytes::encodeName(found.at(i)), found.bytesAt(i));
    clean.removeFiles(found);
    clean.purgeRecycler();
    QCOMPARE(log.toStringList(), found.toStringList());
    tree.after();
    QCOMPARE(Fixture::listTree(bytes(guard->path())), Guarded);
    QCOMPARE(Fixture::contentOf(bytes(guard->filePath("precious.tmp"))), QByteArray("precious"));
}

BRISLO_CORE_TEST_MAIN(TestTypeScan)
#include "tst_typescan.moc"
