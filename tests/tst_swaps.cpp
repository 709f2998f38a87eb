// Swaps at every step: "brislo cleannow", the "AV" run of the real window and brislo-preview,
// each run once for every system call of theirs that concerns a folder (or link) of a small phone,
// with that folder swapped at that very call for a link to a folder outside the phone, moved out
// of the phone, or replaced with an empty folder (tests/support/folderswapper.cpp). So every
// moment between a look and an act is tried, not only those a racing thread happens to hit.
//
// Whatever the moment, the folder outside the phone stays byte for byte as it was, everything
// but the swapped folder is cleaned as a clean without the swap cleans it, the lines told name
// only the swapped folder and what lay in it, and the preview and the questions show nothing that
// was not on the phone. The programs run confined to the test's own folder. BRISLO_SWAPS_PROGRAM
// (clean, av or preview) picks one of the three, BRISLO_SWAPS_KINDS ("list,open") the kinds of
// call; without them all run.
#include "confinement.h"
#include "ezxpaths.h"
#include "fixture.h"
#include "phonepaths.h"
#include "programrun.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

using Fixture::bytes;
using PhonePaths::phoneBytes;
using PhonePaths::sdBytes;

namespace {

enum class Program { Clean, Av, Preview };

const QList<QByteArray> JunkNames{"x.tmp", "y.tmp", "w.tmp", "s.tmp",
                                  "q.tmp", "v.scr", "t.scr", "u.scr"};

// The small phone: junk of both lists at three levels, a link to a folder of the card that the
// scan comes through first (its name sorts before "a"), so that the removals there go through
// it, a recycle folder two levels deep, and the phone storage.
void makePhone()
{
    for (const char* file : {"a/x.tmp", "a/keep.jpg", "a/b/y.tmp", "a/b/v.scr", "a/b/c/w.tmp",
                             "RECYCLER/old/r.jpg", "RECYCLER/old/deep/s.tmp", "t.scr"})
        Fixture::makeFile(sdBytes(file), "card");
    Fixture::makeLink("a/b", sdBytes("_ab"));
    Fixture::makeFile(phoneBytes("p/q.tmp"), "phone");
    Fixture::makeFile(phoneBytes("p/u.scr"), "phone");
}

// Where a path of the phone lay before the swap: the card's link taken for what it led to.
QByteArray placeOf(const QByteArray& path)
{
    const QByteArray alias = sdBytes("_ab");
    if (path == alias || path.startsWith(alias + '/'))
        return sdBytes("a/b") + path.mid(alias.size());
    return path;
}

bool atOrBelow(const QByteArray& path, const QByteArray& folder)
{
    return path == folder || path.startsWith(folder + '/');
}

// Whether the swap concerns the path of the phone: it lies at or below the swapped folder, where
// it lay before the swap or through the link; the link swapped, what it led to is concerned too.
bool concerns(const QByteArray& swapped, const QByteArray& path)
{
    return atOrBelow(path, swapped) || atOrBelow(placeOf(path), swapped) ||
           atOrBelow(placeOf(path), placeOf(swapped));
}

// The entries of a tree of the phone ("relative/path", as Fixture::listTree gives them) but those
// that the swap concerns and the folders on the way to the swapped one, which may stay for
// holding it.
QStringList besides(const QStringList& tree, const QByteArray& swapped)
{
    const QByteArray root = bytes(EzxPaths::root());
    QStringList out;
    for (const QString& entry : tree) {
        QByteArray path = root + '/' + bytes(entry);
        if (path.endsWith('/'))
            path.chop(1);
        if (!atOrBelow(swapped, path) && !concerns(swapped, path))
            out.append(entry);
    }
    return out;
}

// The paths of a that b does not hold, each taken where it lay before the swap (a file that the
// scan came to through the link before may be found by its own path after); the recycle folder
// counts as one, as a folder ("/" at the end) or as what a swap may have put in its place.
QByteArrayList notIn(const QByteArrayList& a, const QByteArrayList& b)
{
    const QByteArray recycler = bytes(EzxPaths::recyclerDir());
    auto place = [&recycler](const QByteArray& line) {
        return line == recycler + '/' ? recycler : placeOf(line);
    };
    QByteArrayList places;
    for (const QByteArray& line : b)
        places.append(place(line));
    QByteArrayList out;
    for (const QByteArray& line : a)
        if (!places.contains(place(line)))
            out.append(line);
    return out;
}

QByteArrayList linesOf(const QByteArray& text)
{
    return text.split('\n').mid(0, text.count('\n'));
}

// What a run of a program showed and left.
struct Outcome {
    ProgramRun run;
    QByteArrayList shown; // the preview's lines, the AV run's questions and its notice
    QStringList tree;     // the phone's entries
};

} // namespace

class TestSwaps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyMomentOfARun_data();
    void everyMomentOfARun();

private:
    Outcome run(Program program, const QStringList& environment);
    QStringList swapperEnvironment() const;
    static QString tracePath() { return TestEnvironment::ownFolder() + "/swap-trace"; }
    static QString donePath() { return TestEnvironment::ownFolder() + "/swap-done"; }

    QTemporaryDir programFolder;
    std::unique_ptr<QTemporaryDir> guard;
    std::unique_ptr<QTemporaryDir> away;
    QStringList guardBefore;
    std::map<Program, Outcome> unswapped; // each program's run without a swap
};

void TestSwaps::initTestCase()
{
    if (const QString why = Confinement::unavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
    Fixture::makeFile(bytes(programFolder.filePath("av_db.cfg")),
                      "[DATABASE]\nASK = *.scr\nDELETE = *.tmp\n");
    QVERIFY(QFile::copy(QStringLiteral(BRISLO_PREVIEW), programFolder.filePath("brislo-preview")));
}

// A fresh phone, and a guard folder outside it that holds junk by every name the phone's junk
// has, in folders named as the phone's: a removal that followed a swapped link would find its
// names there.
void TestSwaps::init()
{
    TestEnvironment::resetPhone();
    makePhone();
    guard = std::make_unique<QTemporaryDir>();
    away = std::make_unique<QTemporaryDir>();
    const QByteArray g = bytes(guard->path());
    for (const QByteArray& folder : {QByteArray(), QByteArray("/b"), QByteArray("/b/c"),
                                     QByteArray("/deep"), QByteArray("/p")})
        for (const QByteArray& name : JunkNames)
            Fixture::makeFile(g + folder + '/' + name, "guard");
    guardBefore = Fixture::snapshot(g);
}

void TestSwaps::cleanup()
{
    if (guard)
        QCOMPARE(Fixture::snapshot(bytes(guard->path())), guardBefore);
    guard.reset();
    away.reset();
}

QStringList TestSwaps::swapperEnvironment() const
{
    return {"BRISLO_SWAP_WITHIN=" + EzxPaths::root(), "BRISLO_SWAP_AWAY=" + away->path(),
            "BRISLO_SWAP_LINK_TO=" + guard->path(), "BRISLO_SWAP_DONE=" + donePath()};
}

// The program run confined to the test's own folder, with the swapper and its settings.
Outcome TestSwaps::run(Program program, const QStringList& environment)
{
    QStringList command = Confinement::command({TestEnvironment::ownFolder()}) +
                          preloading(QStringLiteral(BRISLO_FOLDER_SWAPPER));
    QStringList extra = swapperEnvironment() + environment;
    const QString folder = programFolder.path() + u'/';
    if (program == Program::Clean) {
        command << folder + "brislo" << QStringLiteral("cleannow");
    } else if (program == Program::Preview) {
        command << folder + "brislo-preview";
    } else {
        command << QStringLiteral(BRISLO_AV_RUNNER) << programFolder.path();
        QDir(away->path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(away->path() + "/runtime",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        extra << QStringLiteral("QT_QPA_PLATFORM=offscreen")
              << "XDG_RUNTIME_DIR=" + away->path() + "/runtime";
    }
    Outcome outcome;
    outcome.run = runProgram(folder, command.takeFirst(), command, extra);
    outcome.shown = linesOf(outcome.run.out);
    outcome.tree = Fixture::listTree(bytes(EzxPaths::root()));
    return outcome;
}

// Every call of every kind that each program makes on the small phone, counted by a run of it
// through the swapper that swaps nothing; that run is also the one to compare with.
void TestSwaps::everyMomentOfARun_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("action");
    if (!Confinement::unavailable().isEmpty())
        QSKIP(qPrintable(Confinement::unavailable()));
    const std::map<Program, std::pair<QString, const char*>> names{
        {Program::Clean, {"clean", "clean"}},
        {Program::Av, {"av", "AV run"}},
        {Program::Preview, {"preview", "preview"}}};
    const QString only = qEnvironmentVariable("BRISLO_SWAPS_PROGRAM");
    const QByteArrayList kinds = qgetenv("BRISLO_SWAPS_KINDS").split(',');
    for (const auto& [program, named] : names) {
        const auto& [word, name] = named;
        if (!only.isEmpty() && only != word)
            continue;
        init();
        const Outcome outcome = run(program, {"BRISLO_SWAP_TRACE=" + tracePath()});
        const QByteArray trace = Fixture::contentOf(bytes(tracePath()));
        QFile::remove(tracePath());
        cleanup();
        QVERIFY2(outcome.run.normalExitCode() == 0 && outcome.run.err.isEmpty(),
                 outcome.run.err.constData());
        unswapped[program] = outcome;
        // A root swapped before the run has opened it is only another phone: a card that is a
        // link when the run starts is the folder it leads to.
        const QByteArrayList roots{sdBytes(), phoneBytes()};
        QByteArrayList opened;
        std::map<QByteArray, int> calls;
        for (const QByteArray& line : linesOf(trace)) {
            const QByteArray kind = line.left(line.indexOf(' '));
            const QByteArray path = line.mid(kind.size() + 1);
            const int at = ++calls[kind];
            if (roots.contains(path) && !opened.contains(path)) {
                if (kind == "open")
                    opened.append(path);
                continue;
            }
            if (!kinds.contains(kind) && kinds != QByteArrayList{QByteArray()})
                continue;
            for (const char* action : {"link", "move", "empty"})
                QTest::addRow("%s, %s %d, %s", name, kind.constData(), at, action)
                    << int(program) << kind << at << QByteArray(action);
        }
    }
}

void TestSwaps::everyMomentOfARun()
{
    if (!QTest::currentDataTag())
        QFAIL("no run to compare with: the runs without a swap failed");
    QFETCH(int, which);
    const auto program = Program(which);
    QFETCH(QByteArray, kind);
    QFETCH(int, at);
    QFETCH(QByteArray, action);
    const Outcome outcome =
        run(program, {"BRISLO_SWAP_KIND=" + kind, "BRISLO_SWAP_AT=" + QString::number(at),
                      "BRISLO_SWAP_ACTION=" + action});
    const QByteArray swapped = Fixture::contentOf(bytes(donePath()));
    QFile::remove(donePath());
    QVERIFY2(!swapped.isEmpty(),
             qPrintable("nothing was swapped: the run's calls were not the counted ones\n" +
                        outcome.run.err));
    const Outcome& without = unswapped.at(program);
    QCOMPARE(outcome.run.status, QProcess::NormalExit);
    if (program != Program::Av)
        QCOMPARE(outcome.run.exitCode, outcome.run.err.isEmpty() ? 0 : 1);
    else
        QCOMPARE(outcome.run.exitCode, 0);
    for (const QByteArray& line : linesOf(outcome.run.err)) {
        const qsizetype open = line.indexOf('\'');
        const qsizetype close = line.lastIndexOf('\'');
        const QByteArray told = open < close ? line.mid(open + 1, close - open - 1) : line;
        QVERIFY2(concerns(swapped, told), line.constData());
    }
    QCOMPARE(besides(outcome.tree, swapped), besides(without.tree, swapped));
    QByteArrayList shown = outcome.shown;
    if (program == Program::Av) {
        const bool allGone = !outcome.run.err.contains(": cannot remove '");
        QCOMPARE(shown.takeLast() == "Your E2 is clean now | !!", allGone);
    }
    QCOMPARE(notIn(shown, without.shown), QByteArrayList());
}

BRISLO_TEST_MAIN(TestSwaps)
#include "tst_swaps.moc"
