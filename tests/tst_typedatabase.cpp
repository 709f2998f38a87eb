// The type database of the engine: where it lies, its two lists as the file holds them, and the
// edits of one list that leave the other and the file's own text alone.
#include "coretestmain.h"
#include "typedatabase.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// Gives 0 when stat fails, for instance on a missing file, so a caller can compare results without
// a separate error path.
ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class TestTypeDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void liesBesideTheProgram();
    void readsEachList();
    void missingFileHasEmptyLists();
    void addAppendsToOneList();
    void removeTakesEveryEqualEntry();
    void changeThatChangesNothingWritesNothing();

private:
    // Builds a new object from the path on each call, so no test works on an object another test
    // has edited.
    static TypeDatabase database()
    {
        return TypeDatabase::besideProgram(TestEnvironment::programDir());
    }
};

void TestTypeDatabase::init()
{
    TestEnvironment::resetPhone();
    // *.b stands in both lists, so an edit that reaches the wrong one shows; *.tmp stands twice,
    // around *.b, so duplicates and order can be checked.
    TestEnvironment::writeDatabase("[DATABASE]\nASK = *.a;*.b\nDELETE = *.tmp;*.b;*.tmp\n");
}

void TestTypeDatabase::liesBesideTheProgram()
{
    QCOMPARE(database().path(), TestEnvironment::programDir() + QStringLiteral("av_db.cfg"));
    // The folder is passed with its closing slash, as programDir() gives it: "/opt/x/" plus the
    // file name.
    QCOMPARE(TypeDatabase::besideProgram(QStringLiteral("/opt/x/")).path(),
             QStringLiteral("/opt/x/av_db.cfg"));
}

void TestTypeDatabase::readsEachList()
{
    QCOMPARE(database().types(TypeLists::ask()), (QStringList{"*.a", "*.b"}));
    QCOMPARE(database().types(TypeLists::remove()), (QStringList{"*.tmp", "*.b", "*.tmp"}));
}

void TestTypeDatabase::missingFileHasEmptyLists()
{
    const TypeDatabase missing(TestEnvironment::programDir() + QStringLiteral("none.cfg"));
    QVERIFY(missing.types(TypeLists::ask()).isEmpty());
    QVERIFY(missing.types(TypeLists::remove()).isEmpty());
}

void TestTypeDatabase::addAppendsToOneList()
{
    TypeDatabase types = database();
    QVERIFY(types.addType(TypeLists::ask(), QStringLiteral("*.c")));
    QCOMPARE(types.types(TypeLists::ask()), (QStringList{"*.a", "*.b", "*.c"}));
    QCOMPARE(types.types(TypeLists::remove()), (QStringList{"*.tmp", "*.b", "*.tmp"}));
}

void TestTypeDatabase::removeTakesEveryEqualEntry()
{
    TypeDatabase types = database();
    QVERIFY(types.removeType(TypeLists::remove(), QStringLiteral("*.tmp")));
    QCOMPARE(types.types(TypeLists::remove()), QStringList{"*.b"});
    QCOMPARE(types.types(TypeLists::ask()), (QStringList{"*.a", "*.b"}));
}

// A write replaces the file by a new one, so the file that stays is the one that was there.
void TestTypeDatabase::changeThatChangesNothingWritesNothing()
{
    const QByteArray before = TestEnvironment::readDatabase();
    const ino_t file = inodeOf(database().path());
    TypeDatabase types = database();
    QVERIFY(types.removeType(TypeLists::ask(), QStringLiteral("*.none")));
    QCOMPARE(TestEnvironment::readDatabase(), before);
    QCOMPARE(inodeOf(database().path()), file);
    QVERIFY(types.addType(TypeLists::ask(), QStringLiteral("*.d")));
    QVERIFY(inodeOf(database().path()) != file);
}

BRISLO_CORE_TEST_MAIN(TestTypeDatabase)
#include "tst_typedatabase.moc"
