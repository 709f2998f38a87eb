// The modal base dialog and the about screen.
#include "modalanswerer.h"
#include "mybasedlg.h"
#include "testmain.h"
#include "windows.h"
#include "zaboutdialog.h"
#include "zsoftkey.h"

#include <QDir>
#include <QLabel>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using Windows::whileRunning;

namespace {

// A dialog with both soft keys, the way every dialog of the program is built.
class TwoKeyDialog : public MyBaseDlg
{
public:
    TwoKeyDialog()
    {
        // The key bar is connected by slot name, so accept and reject are looked up at run time
        // and can stay protected in the base class. Handing the bar to setCSTWidget is what lets
        // the tests reach it through softKey().
        auto* keys = new ZSoftKey(nullptr, this, this);
        keys->setText(0, QStringLiteral("Accept"));
        keys->setText(1, QStringLiteral("Reject"));
        keys->setClickedSlot(0, this, SLOT(accept()));
        keys->setClickedSlot(1, this, SLOT(reject()));
        setCSTWidget(keys);
    }
    // done() is protected, so this opens it to the tests and lets them end a dialog with any
    // result code.
    void close(int r) { done(r); }
};

} // namespace

// exec() blocks until the dialog is done, so each test hands its steps to whileRunning() first;
// they then run inside the dialog's own event loop. The tests check the value exec() returns, the
// stored result, and which loop a done() ends.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void dialogClasses_data();
    void dialogClasses();
    void resultCodes_data();
    void resultCodes();
    void eachExecStartsFromZero();
    void doneWithoutExecOnlyHidesAndStores();
    void doneEndsOnlyItsOwnLoop();
    void mainWidgetDialogQuits();

    void aboutPictureReference_data();
    void aboutPictureReference();
    void aboutScreen();
};

void TestDialogs::cleanup()
{
    QCOMPARE(Windows::left(), 0);
}

void TestDialogs::dialogClasses_data()
{
    QTest::addColumn<const QMetaObject*>("meta");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("slotNames");
    // These three must be declared by the base dialog itself. The about screen declares none and
    // relies on the inherited ones.
    QTest::newRow("base dialog") << &MyBaseDlg::staticMetaObject << "MyBaseDlg"
                                 << "ZKbMainWidget"
                                 << QStringList{"done(int)", "accept()", "reject()"};
    QTest::newRow("about screen") << &ZAboutDialog::staticMetaObject << "ZAboutDialog"
                                  << "MyBaseDlg" << QStringList{};
}

// Soft keys reach a dialog's accept and reject by name: they must be slots, and since they are
// virtual, a subclass's override answers.
void TestDialogs::dialogClasses()
{
    QFETCH(const QMetaObject*, meta);
    QFETCH(QString, name);
    QFETCH(QString, base);
    QFETCH(QStringList, slotNames);
    QCOMPARE(QString::fromLatin1(meta->className()), name);
    QCOMPARE(QString::fromLatin1(meta->superClass()->className()), base);
    QStringList own;
    // Starting at methodOffset() leaves out inherited methods. What remains is compared in
    // declaration order, so an added, dropped or reordered slot or signal fails the test.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        QCOMPARE(meta->method(i).access(), QMetaMethod::Protected);
        own.append(QString::fromLatin1(meta->method(i).methodSignature()));
    }
    QCOMPARE(own, slotNames);
}

void TestDialogs::resultCodes_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("expected");
    // Accepting gives 1 and rejecting 0, by mouse or by key. Escape counts as rejecting, and
    // done() passes its number through unchanged.
    QTest::newRow("accept soft key") << 0 << 1;
    QTest::newRow("reject soft key") << 1 << 0;
    QTest::newRow("done 7") << 2 << 7;
    QTest::newRow("left soft key from the keyboard") << 3 << 1;
    QTest::newRow("right soft key from the keyboard") << 4 << 0;
    QTest::newRow("escape") << 5 << 0;
}

void TestDialogs::resultCodes()
{
    QFETCH(int, how);
    QFETCH(int, expected);
    TwoKeyDialog dialog;
    whileRunning(&dialog, [&dialog, how] {
        ZSoftKey* keys = dialog.softKey();
        switch (how) {
        case 0:
            QTest::mouseClick(keys->button(0), Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(keys->button(1), Qt::LeftButton);
            break;
        case 2:
            dialog.close(7);
            break;
        case 3:
            QTest::keyClick(&dialog, ZSoftKey::LeftSoftKey);
            break;
        case 4:
            QTest::keyClick(&dialog, ZSoftKey::RightSoftKey);
            break;
        case 5:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        }
    });
    QCOMPARE(dialog.exec(), expected);
    // The dialog is hidden but not deleted: it lives on the stack, and its result can be read
    // after exec().
    QVERIFY(dialog.isHidden());
}

void TestDialogs::eachExecStartsFromZero()
{
    TwoKeyDialog dialog;
    // Leaves a 5 behind, so that the 0 read during exec() can only come from a reset at its start.
    // The initial -1 below would show that the step never ran.
    dialog.close(5);
    QCOMPARE(dialog.result(), 5);
    int resultWhileRunning = -1;
    whileRunning(&dialog, [&] {
        resultWhileRunning = dialog.result();
        dialog.close(3);
    });
    QCOMPARE(dialog.exec(), 3);
    QCOMPARE(resultWhileRunning, 0);
    whileRunning(&dialog, [&] { QTest::mouseClick(dialog.softKey()->button(0), Qt::LeftButton); });
    // The same dialog can run again, and the earlier 3 does not leak into the new result.
    QCOMPARE(dialog.exec(), 1);
}

void TestDialogs::doneWithoutExecOnlyHidesAndStores()
{
    TwoKeyDialog outer;
    TwoKeyDialog never;
    // This dialog is shown without exec(), so it has no loop of its own to end. Its done() must
    // not end the loop of the outer dialog, the one that is running.
    never.show();
    bool outerStillRunning = false;
    whileRunning(&outer, [&] {
        never.close(4);
        // Gives anything queued by close(4) the chance to take effect before the outer dialog is
        // looked at.
        QCoreApplication::processEvents();
        outerStillRunning = outer.isVisible();
        outer.close(2);
    });
    QCOMPARE(outer.exec(), 2);
    QVERIFY(outerStillRunning);
    QVERIFY(never.isHidden());
    QCOMPARE(never.result(), 4);
}

// Closing the outer dialog while an inner one runs ends the outer exec only after the inner.
void TestDialogs::doneEndsOnlyItsOwnLoop()
{
    TwoKeyDialog outer;
    TwoKeyDialog inner;
    QStringList order;
    whileRunning(&outer, [&] {
        whileRunning(&inner, [&] {
            // Marks the outer loop as finished while the inner one is still running on top of it.
            // The outer exec() can return only after the inner one has, and must still deliver the
            // 2 given here.
            outer.close(2);
            QCoreApplication::processEvents();
            order.append(QStringLiteral("inner still running: %1").arg(inner.isVisible()));
            inner.close(1);
        });
        order.append(QStringLiteral("inner %1").arg(inner.exec()));
    });
    order.append(QStringLiteral("outer %1").arg(outer.exec()));
    QCOMPARE(order, (QStringList{"inner still running: 1", "inner 1", "outer 2"}));
}

void TestDialogs::mainWidgetDialogQuits()
{
    TwoKeyDialog dialog;
    ZApplication::instance()->showMainWidget(&dialog);
    // The dialog runs as main widget, without its own exec(); closing it has to end the
    // application's loop instead.
    QTimer::singleShot(0, &dialog, [&] { dialog.close(6); });
    QTimer guard;
    // 99 differs from the expected 0, so a dialog that never quits fails the test instead of
    // hanging it.
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(60000); // only for a dialog that never quits
    // The application's exit code stays 0 whatever the dialog's result; the 6 is available from
    // result() alone.
    QCOMPARE(ZApplication::instance()->exec(), 0);
    QCOMPARE(dialog.result(), 6);
    QVERIFY(dialog.isHidden());
    // The dialog is a local variable, so the application has to let go of it before it is
    // destroyed.
    ZApplication::instance()->showMainWidget(nullptr);
}

void TestDialogs::aboutPictureReference_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("reference");
    // The folder is joined to "/Brislo.png" as it is, so one that ends in a slash gives a double
    // slash, and an empty one gives a path at the root.
    QTest::newRow("program folder") << "/a/b/"
                                    << "\"/a/b//Brislo.png\"";
    QTest::newRow("bare name") << ""
                               << "\"/Brislo.png\"";
    // Quotes and angle brackets in the folder name are escaped; unescaped, the quote would end the
    // src attribute early.
    QTest::newRow("markup in folder") << "/x\"><b>/"
                                      << "\"/x&quot;&gt;&lt;b&gt;//Brislo.png\"";
}

void TestDialogs::aboutPictureReference()
{
    QFETCH(QString, dir);
    QFETCH(QString, reference);
    const QString text = ZAboutDialog::aboutText(dir);
    QVERIFY2(text.startsWith("<qt><center><img src=" + reference + "></center></qt>"),
             qPrintable(text));
    QVERIFY(text.endsWith("<qt><font size=\"-1\">Brislo is a simple antivirus for E2<br>Every "
                          "clean, in either mode, ends by removing the card's RECYCLER folder, "
                          "whatever the answers.</font></center></qt>"));
}

void TestDialogs::aboutScreen()
{
    QTemporaryDir working;
    QImage folder(32, 32, QImage::Format_ARGB32);
    folder.fill(Qt::darkYellow);
    QVERIFY(folder.save(working.filePath("folder.png")));
    const QString before = QDir::currentPath();
    // The folder picture is looked up relative to the current directory while the dialog is being
    // built. The directory is therefore switched just around the constructor and restored at once,
    // before the temporary folder is deleted.
    QDir::setCurrent(working.path());
    auto* about = new ZAboutDialog;
    QDir::setCurrent(before);
    QCOMPARE(about->mainWidgetTitle(), QStringLiteral("Brislo 1.0"));
    auto* picture = about->findChild<QLabel*>("AboutFolderPicture");
    QVERIFY(picture && !picture->pixmap().isNull());
    // A null check alone would accept any picture; the colour shows that this one came from the
    // temporary folder.
    QCOMPARE(picture->pixmap().toImage().pixelColor(5, 5), QColor(Qt::darkYellow));
    QCOMPARE(about->softKey()->button(0)->text(), QStringLiteral("OK"));
    QVERIFY(about->softKey()->button(1)->text().isEmpty());
    // Unlike the folder picture, the picture in the text is referred to by the program's folder,
    // not by the current one.
    QCOMPARE(about->findChild<QLabel*>("AboutText")->text(),
             ZAboutDialog::aboutText(TestEnvironment::programDir()));
    QPointer<ZAboutDialog> alive(about);
    whileRunning(about, [about] { QTest::keyClick(about, Qt::Key_Escape); });
    // Escape ends the about screen with 1, whereas the plain base dialog gives 0 for it.
    QCOMPARE(about->exec(), 1);
    delete about;
    QVERIFY(!alive);
}

BRISLO_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
