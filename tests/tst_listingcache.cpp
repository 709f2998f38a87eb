// A clean run through the listing cache against the same run with a fresh walk per scan.
#include "cleanrun.h"
#include "coretestmain.h"
#include "ezxpaths.h"
#include "fixture.h"
#include "foundremover.h"
#include "listingcache.h"
#include "namematcher.h"
#include "randomphone.h"
#include "realremovals.h"
#include "runmemory.h"
#include "treeremover.h"
#include "typescan.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using Fixture::bytes;

namespace {

// One clean run of the engine as the unattended clean makes it: for every type the card, then the
// phone storage; each found list removed, then the recycle folder purged. Through the listing
// cache, or with a fresh walk per scan (the run's mode with questions, whose scans read afresh).
// Returns every scan's found list with each file's fate and every purge's, with the phone's
// folder written as "~".
QStringList cleanRun(const QStringList& types, bool cached)
{
    const QString root = EzxPaths::root();
    CleanRun run(nullptr, static_cast<DeletedLog*>(nullptr));
    QStringList record;
    // A run of the list that asks first has no memory of its folders: it is made to remove all
    // the same.
    struct Recording : CleanRun::Steps {
        Recording(CleanRun& run, const QString& root, QStringList& record)
            : Steps(run)
            , root(root)
            , record(record)
        {}
        void removeAll(const FoundList& found) override
        {
            run.removeFiles(found);
            for (qsizetype i = 0; i < found.size(); ++i) {
                const QString path = found.at(i);
                const bool removed = !path.isEmpty() && !Fixture::exists(bytes(path));
                record.append(QString(path).replace(root, QStringLiteral("~")) +
                              (removed ? QStringLiteral(" removed") : QString()));
            }
            run.purgeRecycler();
            record.append(Fixture::exists(bytes(EzxPaths::recyclerDir()))
                              ? QStringLiteral("not purged")
                              : QStringLiteral("purged"));
        }
        void removeAsked(const FoundList& found) override { removeAll(found); }
        const QString& root;
        QStringList& record;
    } steps(run, root, record);
    run.run(types, {EzxPaths::sdRoot(), EzxPaths::phoneRoot()},
            cached ? TypeList::Action::Remove : TypeList::Action::AskFirst, steps);
    return record;
}

// A file that not even root can remove while it lasts (the immutable flag), where the file system
// and the rights allow it.
class StuckFile
{
public:
    explicit StuckFile(const QByteArray& path)
        : path(path)
    {
        Fixture::makeFile(path);
        stuck = setFlag(true);
    }
    ~StuckFile()
    {
        if (stuck)
            setFlag(false);
    }
    bool isStuck() const { return stuck; }

private:
    bool setFlag(bool on)
    {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    }

    QByteArray path;
    bool stuck = false;
};

class PhoneRoot
{
public:
    explicit PhoneRoot(const QString& path) { qputenv("EZX_ROOT", bytes(path)); }
    ~PhoneRoot() { qputenv("EZX_ROOT", bytes(TestEnvironment::phoneRoot())); }
};

// The same clean run on two copies of a phone: walked afresh on the first, through a listing
// cache on the second.
struct BothWays {
    QStringList fresh;
    QStringList cached;
};

BothWays cleanBothWays(const QString& freshPhone, const QString& cachedPhone,
                       const QStringList& types)
{
    BothWays runs;
    {
        PhoneRoot phone(freshPhone);
        runs.fresh = cleanRun(types, false);
    }
    {
        PhoneRoot phone(cachedPhone);
        runs.cached = cleanRun(types, true);
    }
    return runs;
}

// A run of planned passes on the card alone, driven pass by pass.
struct CardRun {
    explicit CardRun(const QStringList& types)
        : memory(PassPlan(types, {EzxPaths::sdRoot()}))
        , types(types)
    {}

    // The next pass's scan.
    FoundList scan()
    {
        memory.listings.beginPass(pass);
        const QString type = types[pass++];
        TypeScan::Run run;
        run.systemFolder = EzxPaths::systemFolder();
        run.memory = &memory;
        return TypeScan::scan(EzxPaths::sdRoot(), NameMatcher(type), run);
    }

    // Removes every file of the list as a pass does; the outcome of each.
    QList<bool> remove(const FoundList& found)
    {
        QList<bool> outcomes;
        FoundRemover remover(found, &memory, FoundRemover::Check::OncePerFolder);
        for (qsizetype i = 0; i < found.size(); ++i)
            if (!found.at(i).isEmpty())
                outcomes.append(remover.remove(i));
        return outcomes;
    }

    // Purges the recycle folder as a pass does, telling the listings; whether all of it went.
    bool purge()
    {
        const QByteArray card = bytes(EzxPaths::sdRoot());
        const Descriptor cardFd(::open(card.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        return RealRemovals(nullptr, nullptr).purgeRecycler(cardFd.get(), -1, &memory);
    }

    RunMemory memory;
    QStringList types;
    int pass = 0;
};

FolderStamp stampOf(const QString& folder)
{
    struct stat st {};
    if (::stat(bytes(folder).constData(), &st) != 0)
        return {};
    return FolderStamp::of(st);
}

} // namespace

class TestListingCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanRunIsTheSameAsWithFreshWalks_data();
    void cleanRunIsTheSameAsWithFreshWalks();
    void deepTreeIsTheSameAsWithFreshWalks();
    void changedFolderIsReadAgain();
    void keepsOnlyWhatLaterPassesNeed();
    void removalsAndPurgeShowInLaterScans();
    void purgeThatLeavesSomethingBehind();
    void folderSwappedForALinkBetweenPasses();

private:
    std::unique_ptr<QTemporaryDir> outside; // never to change
};

void TestListingCache::init()
{
    TestEnvironment::resetPhone();
    outside = std::make_unique<QTemporaryDir>();
    Fixture::makeFile(bytes(outside->filePath("kept.tmp")));
    Fixture::makeFile(bytes(outside->filePath("sub/kept.tmp")));
}

void TestListingCache::cleanRunIsTheSameAsWithFreshWalks_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 150; ++seed)
        QTest::addRow("tree %u", seed) << seed;
}

void TestListingCache::cleanRunIsTheSameAsWithFreshWalks()
{
    QFETCH(quint32, seed);
    Dice dice(seed);
    QStringList types = RandomPhone::types(dice, 2, 5);
    if (dice.chance(50))
        types.append(types.first()); // the same type twice

    QTemporaryDir fresh;
    QTemporaryDir cached;
    const QByteArray guard = bytes(outside->path());
    RandomPhone(bytes(fresh.path()), guard, seed).build();
    RandomPhone(bytes(cached.path()), guard, seed).build();
    QCOMPARE(Fixture::listTree(bytes(cached.path())), Fixture::listTree(bytes(fresh.path())));

    const BothWays runs = cleanBothWays(fresh.path(), cached.path(), types);
    const QStringList& expected = runs.fresh;
    const QStringList& actual = runs.cached;
    QCOMPARE(actual, expected);
    QCOMPARE(Fixture::listTree(bytes(cached.path())), Fixture::listTree(bytes(fresh.path())));
    QCOMPARE(Fixture::listTree(guard), (QStringList{"kept.tmp", "sub/", "sub/kept.tmp"}));
    // The trees hold link loops: they go the way the purge goes, links never followed.
    QVERIFY(TreeRemover::remove(fresh.path()));
    QVERIFY(TreeRemover::remove(cached.path()));
}

// Far deeper than the folders a walk keeps open: below that depth the cached walk opens a folder
// only for its links, from the nearest open folder above.
void TestListingCache::deepTreeIsTheSameAsWithFreshWalks()
{
    const QStringList types{"*.tmp", "*.lnk", "*.tmp", "*"};
    auto build = [](const QByteArray& root) {
        QByteArray dir = root + "/mmc/mmca1";
        Fixture::makeFolder(root + "/ezxlocal/download/mystuff");
        for (int level = 0; level < 150; ++level) {
            dir += "/dddd";
            if (level % 7 == 0) {
                Fixture::makeFile(dir + "/e/f" + QByteArray::number(level) + ".tmp");
                Fixture::makeFile(dir + "/e/g.txt");
            }
            if (level % 11 == 0) {
                Fixture::makeLink("e/g.txt", dir + "/to-g.lnk");
                Fixture::makeLink("e", dir + "/to-e");
                Fixture::makeLink("..", dir + "/up");
            }
        }
        Fixture::makeFile(dir + "/bottom.tmp");
    };
    QTemporaryDir fresh;
    QTemporaryDir cached;
    build(bytes(fresh.path()));
    build(bytes(cached.path()));
    const BothWays runs = cleanBothWays(fresh.path(), cached.path(), types);
    const QStringList& expected = runs.fresh;
    const QStringList& actual = runs.cached;
    QVERIFY(expected.count(QStringLiteral("~/mmc/mmca1") + QStringLiteral("/dddd").repeated(150) +
                           QStringLiteral("/bottom.tmp removed")) == 1);
    QCOMPARE(actual, expected);
    QCOMPARE(Fixture::listTree(bytes(cached.path())), Fixture::listTree(bytes(fresh.path())));
    QVERIFY(TreeRemover::remove(fresh.path()));
    QVERIFY(TreeRemover::remove(cached.path()));
}

// A folder replaced behind the run's back is read again, and so is one the walk opens (it has
// subfolders) whose entries changed; a folder moved keeps none of its old listing either.
void TestListingCache::changedFolderIsReadAgain()
{
    const QString card = EzxPaths::sdRoot();
    Fixture::makeFile(bytes(card + "/a/one.tmp"));
    Fixture::makeFile(bytes(card + "/b/sub/deep.tmp"));
    CardRun run({"*.tmp", "*.tmp"});
    QCOMPARE(run.scan().toStringList(),
             (QStringList{"", "", card + "/a/one.tmp", "", "", card + "/b/sub/deep.tmp"}));
    QVERIFY(run.memory.listings.find(stampOf(card + "/a")));
    QVERIFY(::rename(bytes(card + "/a").constData(), bytes(card + "/a.old").constData()) == 0);
    Fixture::makeFile(bytes(card + "/a/two.tmp"));
    Fixture::makeFile(bytes(card + "/b/new.tmp"));
    QVERIFY(!run.memory.listings.find(stampOf(card + "/b")));
    QCOMPARE(run.scan().toStringList(),
             (QStringList{"", "", card + "/a/two.tmp", "", card + "/a.old/one.tmp", "",
                          card + "/b/new.tmp", "", card + "/b/sub/deep.tmp"}));
}

// A run keeps of each folder what its passes can still find: once the pass of "*.tmp" has removed
// its files, the names of "*.bak" and no other file; a run whose last pass on a root is over keeps
// nothing of it.
void TestListingCache::keepsOnlyWhatLaterPassesNeed()
{
    const QString card = EzxPaths::sdRoot();
    for (const char* name : {"/a.tmp", "/b.bak", "/c.jpg", "/d.BAK", "/sub/e.bak"})
        Fixture::makeFile(bytes(card + name));
    {
        CardRun run({"*.tmp", "*.bak"});
        QCOMPARE(run.remove(run.scan()), QList<bool>{true});
        const ListingCache::Listing* listing = run.memory.listings.find(stampOf(card));
        QVERIFY(listing);
        QStringList kept;
        for (size_t i = 0; i < listing->files.size(); ++i)
            if (!listing->gone[i])
                kept.append(QString::fromLatin1(listing->name(listing->files[i])));
        QCOMPARE(kept, (QStringList{"b.bak", "d.BAK"}));
        QCOMPARE(listing->subfolders.size(), size_t(1));
        QCOMPARE(run.scan().toStringList(),
                 (QStringList{"", card + "/b.bak", card + "/d.BAK", "", card + "/sub/e.bak"}));
    }
    RunMemory oneType(PassPlan({"*.tmp"}, {card, EzxPaths::phoneRoot()}));
    oneType.listings.beginPass(0);
    TypeScan::Run run;
    run.memory = &oneType;
    TypeScan::scan(card, NameMatcher("*.tmp"), run);
    QVERIFY(!oneType.listings.find(stampOf(card)));
    QVERIFY(!oneType.listings.find(stampOf(card + "/sub")));
}

// What the run removes is gone from the listings, including a file removed through a link to its
// folder (the way the walk visits it), and a link whose file went stops being a file; after the
// purge, a link into the recycle folder no longer leads anywhere.
void TestListingCache::removalsAndPurgeShowInLaterScans()
{
    const QByteArray card = bytes(EzxPaths::sdRoot());
    const QString sd = EzxPaths::sdRoot();
    Fixture::makeFile(card + "/real/x.tmp");
    Fixture::makeLink("real", card + "/alias");
    Fixture::makeFile(card + "/a.bak");
    Fixture::makeLink("a.bak", card + "/link.tmp");
    Fixture::makeFile(card + "/RECYCLER/in/y.tmp");
    Fixture::makeLink("RECYCLER/in", card + "/tobin");
    CardRun run({"*.tmp", "*.bak", "*.tmp *.bak"});
    const FoundList found = run.scan();
    QCOMPARE(found.toStringList(), (QStringList{"", sd + "/link.tmp", "", sd + "/alias/x.tmp", "",
                                                "", sd + "/RECYCLER/in/y.tmp"}));
    QCOMPARE(run.remove(found), (QList<bool>{true, true, true}));
    QVERIFY(Fixture::exists(card + "/tobin"));
    QVERIFY(run.purge());
    const FoundList bak = run.scan();
    QCOMPARE(bak.toStringList(), (QStringList{"", sd + "/a.bak", ""}));
    QCOMPARE(run.remove(bak), QList<bool>{true});
    const QStringList after{"", ""}; // the card and alias (that is real): nothing left to find
    QCOMPARE(run.scan().toStringList(), after);
    QCOMPARE(TypeScan::scan(sd, NameMatcher("*.tmp *.bak")).toStringList(), after);
}

// A purge that cannot remove everything: what is left of the recycle folder is read anew, and
// what did go is not found again.
void TestListingCache::purgeThatLeavesSomethingBehind()
{
    const QString recycler = EzxPaths::recyclerDir();
    Fixture::makeFile(bytes(recycler + "/x.tmp"));
    Fixture::makeFile(bytes(recycler + "/keep/gone.tmp"));
    const StuckFile stuck(bytes(recycler + "/keep/stuck.tmp"));
    if (!stuck.isStuck())
        QSKIP("the immutable flag cannot be set here");
    CardRun run({"*.tmp", "*.tmp"});
    QCOMPARE(run.scan().size(), 6);
    QVERIFY(!run.purge());
    const QStringList left{"", "", "", recycler + "/keep/stuck.tmp"};
    QCOMPARE(TypeScan::scan(EzxPaths::sdRoot(), NameMatcher("*.tmp")).toStringList(), left);
    QCOMPARE(run.scan().toStringList(), left);
}

// A card folder swapped for a link to a folder outside between two passes of a run: the later
// pass neither takes the folder's old listing nor follows the link out of the card, and finds
// the folder's files where they went on the card.
void TestListingCache::folderSwappedForALinkBetweenPasses()
{
    const QString card = EzxPaths::sdRoot();
    Fixture::makeFile(bytes(card + "/photos/a.tmp"));
    Fixture::makeFile(bytes(card + "/photos/b.bak"));
    Fixture::makeFile(bytes(outside->filePath("b.bak")), "outside");
    const QStringList outsideBefore = Fixture::listTree(bytes(outside->path()));
    CardRun run({"*.tmp", "*.bak"});
    QCOMPARE(run.remove(run.scan()), QList<bool>{true});
    QVERIFY(::rename(bytes(card + "/photos").constData(),
                     bytes(card + "/photos.moved").constData()) == 0);
    Fixture::makeLink(bytes(outside->path()), bytes(card + "/photos"));
    const FoundList found = run.scan();
    QCOMPARE(found.toStringList(), (QStringList{"", "", card + "/photos.moved/b.bak"}));
    QCOMPARE(run.remove(found), QList<bool>{true});
    QCOMPARE(Fixture::listTree(bytes(outside->path())), outsideBefore);
    QCOMPARE(Fixture::contentOf(bytes(outside->filePath("b.bak"))), QByteArray("outside"));
}

BRISLO_CORE_TEST_MAIN(TestListingCache)
#include "tst_listingcache.moc"
