// Long runs: thousands of questions and notices, and a very long deleted-files list.
#include "ezxpaths.h"
#include "fixture.h"
#include "modalanswerer.h"
#include "namebytes.h"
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
    QStringList block;
    for (int i = 0; i < 500; ++i)
        block.append(EzxPaths::sdRoot() + QStringLiteral("/folder/file%1.scr").arg(i));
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
    QStringList log;
    QByteArray expected = "\n";
    for (int i = 0; i < 100000; ++i) {
        const QString path =
            (i % 100 == 0)
                ? QString()
                : EzxPaths::sdRoot() + QStringLiteral("/DCIM/%1/IMG_%2.tmp").arg(i / 100).arg(i);
        log.append(path);
        expected += NameBytes::encodeName(path) + '\n';
    }
    gui->borrar(log);
    gui->verEliminados();
    QCOMPARE(ScreenDriver::visibleNotice(*gui)->text(), QStringLiteral("List save in /mmc/mmca1"));
    const QByteArray written = Fixture::contentOf(bytes(EzxPaths::deletedListFile()));
    QCOMPARE(written.count('\n'), 100001);
    QVERIFY(written == expected);
}

BRISLO_TEST_MAIN(TestLoad)
#include "tst_load.moc"
