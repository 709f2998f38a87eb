// Long runs: thousands of questions and notices, and a very long deleted-files list.
#include "ezxpaths.h"
#include "fixture.h"
#include "modalanswerer.h"
#include "namebytes.h"
#include "scannedlist.h"
#include "screendriver.h"
#include "testmain.h"
#include "windows.h"
#include "zgui.h"
#include "znoticedlg.h"
#include "zsingleselectdlg.h"

#include <QFile>

#include <memory>

using Fixture::bytes;

namespace {

// The resident size of this process in KiB, from /proc.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Under AddressSanitizer freed memory waits in a quarantine, so the resident size says nothing
// there; the live widgets still do, and the sanitizer finds leaks itself.
void checkGrowth(long kib)
{
#if defined(__SANITIZE_ADDRESS__)
    Q_UNUSED(kib);
#else
    QVERIFY2(kib < 4 * 1024, qPrintable(QStringLiteral("%1 KiB").arg(kib)));
#endif
}

int liveWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(QApplication::allWidgets().size());
}

} // namespace

class TestLoad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void thousandsOfQuestionsKeepMemoryFlat();
    void thousandsOfNoticesKeepMemoryFlat();
    void exportOfAHundredThousandEntries();

private:
    std::unique_ptr<ZGui> gui;
};

void TestLoad::init()
{
    TestEnvironment::resetPhone();
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.scr\n");
    gui = Windows::shownMainScreen();
    QVERIFY(gui);
}

void TestLoad::cleanup()
{
    gui.reset();
    QCOMPARE(Windows::left(), 0);
}

// The questions of one long run: the widgets alive stay the same after every block of them, and
// the resident size grows by no more than a small allowance for the allocator and caches.
void TestLoad::thousandsOfQuestionsKeepMemoryFlat()
{
    ModalAnswerer answerer;
    answerer.answerAllWith(ModalAnswerer::choose(1));
    answerer.setKeepRecords(false); // the answerer's own notes must not count
    QStringList names;
    for (int i = 0; i < 500; ++i)
        names.append(QStringLiteral("file%1.scr").arg(i));
    const FoundList block = ScannedList::of(EzxPaths::sdRoot(), {{"", {}}, {"folder", names}});
    gui->borrarcuidado(block); // the first block warms caches up
    const int widgets = liveWidgets();
    const long start = residentKiB();
    for (int round = 0; round < 6; ++round) {
        gui->borrarcuidado(block);
        QCOMPARE(liveWidgets(), widgets);
    }
    const long growth = residentKiB() - start;
    qInfo("3000 questions: %ld KiB more resident memory", growth);
    QCOMPARE(answerer.answered(), 3500);
    QVERIFY(gui->findChildren<ZSingleSelectDlg*>().isEmpty());
    checkGrowth(growth);
}

void TestLoad::thousandsOfNoticesKeepMemoryFlat()
{
    for (int i = 0; i < 200; ++i)
        gui->ejecutar();
    const int widgets = liveWidgets();
    const long start = residentKiB();
    for (int i = 0; i < 3000; ++i) {
        gui->ejecutar();
        if (i % 500 == 0)
            QCOMPARE(liveWidgets(), widgets);
    }
    const long growth = residentKiB() - start;
    qInfo("3000 notices: %ld KiB more resident memory", growth);
    QCOMPARE(gui->findChildren<ZNoticeDlg*>().size(), 1);
    QCOMPARE(ScreenDriver::visibleNotice(*gui)->title(), QStringLiteral("Your E2 is clean now"));
    checkGrowth(growth);
}

void TestLoad::exportOfAHundredThousandEntries()
{
    // The card, its DCIM folder and a thousand folders of 99 files below it.
    QList<ScannedList::Folder> folders{{"", {}}, {"DCIM", {}}};
    QByteArray expected = "\n\n\n";
    for (int i = 0; i < 100000; ++i) {
        const QString folder = QStringLiteral("DCIM/%1").arg(i / 100);
        if (i % 100 == 0) {
            folders.append({folder, {}});
            expected += '\n';
            continue;
        }
        const QString name = QStringLiteral("IMG_%1.tmp").arg(i);
        folders.last().files.append(name);
        expected += NameBytes::encodeName(EzxPaths::sdRoot() + '/' + folder + '/' + name) + '\n';
    }
    gui->borrar(ScannedList::of(EzxPaths::sdRoot(), folders));
    gui->verEliminados();
    QCOMPARE(ScreenDriver::visibleNotice(*gui)->text(), QStringLiteral("List save in /mmc/mmca1"));
    const QByteArray written = Fixture::contentOf(bytes(EzxPaths::deletedListFile()));
    QCOMPARE(written.count('\n'), 100003);
    QVERIFY(written == expected);
}

BRISLO_TEST_MAIN(TestLoad)
#include "tst_load.moc"
