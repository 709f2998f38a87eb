/*
 * Grows a random tree in both storages, then scatters links and odd names over it, drawing their
 * places from the folders and files collected while growing. The folders must come first, since
 * picking from an empty list would divide by zero. The choices come from one dice, so a draw added
 * or taken out changes what a seed gives from there on.
 */
#include "randomphone.h"

#include "fixture.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

RandomPhone::RandomPhone(const QByteArray& root, const QByteArray& outside, quint32 seed)
    : root(root)
    , outside(outside)
    , dice(seed)
{}

void RandomPhone::build()
{
    const QByteArray card = root + "/mmc/mmca1";
    const QByteArray phone = root + "/ezxlocal/download/mystuff";
    Fixture::makeFolder(card);
    Fixture::makeFolder(phone);
    grow(card, 0);
    grow(phone, 0);
    // One time in four there is no recycle folder, one in four it is a link, and otherwise it is a
    // real folder with content.
    switch (dice.below(4)) {
    case 0:
        break; // no recycle folder
    case 1:
        // The recycle folder is a link to a folder of the card.
        Fixture::makeLink(dice.pick(folders), card + "/RECYCLER");
        break;
    default:
        // Depth 1, the same as for any other direct subfolder of the card, so the tree gets no
        // deeper here.
        grow(card + "/RECYCLER", 1);
    }
    const int links = dice.below(14);
    for (int i = 0; i < links; ++i)
        addLink(i);
    addOddNames();
    // Up to two such links. The odd names may have added the first file, so files is tested only
    // now.
    for (int i = 0, n = dice.below(3); i < n && !files.isEmpty(); ++i)
        addLinkThroughFolderLink(i);
}

// Files whose names hold a backslash, a carriage return or another control character.
void RandomPhone::addOddNames()
{
    static const QList<QByteArray> names{"back\\slash.tmp", "carriage\rreturn.tmp",
                                         "control\x01.lnk", "\\x41.tmp"};
    for (const QByteArray& name : names) {
        const QByteArray path = dice.pick(folders) + '/' + name;
        // The folder and the chance are drawn before the path is looked up, so each name uses two
        // draws whether or not its file is made.
        if (dice.chance(50) && !Fixture::exists(path)) {
            Fixture::makeFile(path);
            files.append(path);
        }
    }
}

// A link to a file by way of a link to its folder: "via.lnk -> dl/y" beside "dl -> folder of y".
void RandomPhone::addLinkThroughFolderLink(int i)
{
    const QByteArray file = dice.pick(files);
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray where = dice.pick(folders);
    const QByteArray n = QByteArray::number(i);
    // For the file /r/a/y and i = 0 this makes dl0 -> /r/a, and the next line makes via0 -> dl0/y.
    // The second target is relative, so both links must lie in the same folder.
    link(file.left(slash), where + "/dl" + n);
    link("dl" + n + file.mid(slash), where + "/via" + n + (dice.chance(50) ? ".tmp" : ".lnk"));
}

void RandomPhone::makeSomeSearchOnly()
{
    const QByteArray recycler = root + "/mmc/mmca1/RECYCLER";
    for (const QByteArray& folder : folders) {
        const bool isRoot = folder.endsWith("/mmc/mmca1") || folder.endsWith("/download/mystuff");
        // Paths are compared as text, which also spares the folders inside the recycle folder. A
        // chmod that fails ends the function here, because QVERIFY returns.
        if (!isRoot && !folder.startsWith(recycler) && dice.chance(20))
            QVERIFY(::chmod(folder.constData(), 0311) == 0);
    }
}

const QStringList& RandomPhone::typeChoice()
{
    static const QStringList types{"*.tmp",  "*.TMP", "Thumbs.db", "*.bak *.tmp", "b.tmp", "~*",
                                   "[a-c]*", "?.tmp", "*",         "RECYCLER",    "*.lnk", "caf*"};
    return types;
}

// With least 1 and spread 3 this gives one to three types. The spread must be at least 1, as below
// divides by it.
QStringList RandomPhone::types(Dice& dice, int least, int spread)
{
    QStringList out;
    for (int i = 0, n = least + dice.below(spread); i < n; ++i)
        out.append(dice.pick(typeChoice()));
    return out;
}

// Makes dir, up to five files in it and, above depth 3, up to three subfolders by calling itself.
// A name drawn twice is skipped, so there may be fewer.
void RandomPhone::grow(const QByteArray& dir, int depth)
{
    Fixture::makeFolder(dir);
    folders.append(dir);
    static const QList<QByteArray> fileNames{
        "a.tmp", "B.TMP", "c.Tmp",     "d.bak",           "Thumbs.db",   "thumbs.DB",
        "e.txt", "~f",    ".g.tmp",    "h.jpg",           "caf\xe9.tmp", "x",
        "A.tmp", "a.TMP", "i.tmp.txt", "Caf\xc3\xa9.tmp", "j.log"};
    static const QList<QByteArray> folderNames{"a",       "A",  "b.tmp", "Thumbs.db", "c",
                                               ".hidden", "Dd", "e e",   "caf\xe9"};
    const int count = dice.below(6);
    for (int i = 0; i < count; ++i) {
        const QByteArray path = dir + '/' + dice.pick(fileNames);
        if (!Fixture::exists(path)) {
            if (dice.chance(4))
                Fixture::makeFifo(path);
            else
                Fixture::makeFile(path);
            // FIFOs are listed too, so links may lead to them as well.
            files.append(path);
        }
    }
    const int subfolders = depth < 3 ? dice.below(4) : 0;
    for (int i = 0; i < subfolders; ++i) {
        const QByteArray path = dir + '/' + dice.pick(folderNames);
        // Files were made first: where a file Thumbs.db exists, the folder of that name is left
        // out.
        if (!Fixture::exists(path))
            grow(path, depth + 1);
    }
}

// The number i goes into the link's name, so that links of different rounds do not collide in one
// folder.
void RandomPhone::addLink(int i)
{
    const QByteArray where = dice.pick(folders);
    const QByteArray n = QByteArray::number(i);
    switch (dice.below(6)) {
    case 0:
        // Picking needs a file; without one this round adds no link.
        if (!files.isEmpty())
            link(dice.pick(files), where + "/lf" + n + (dice.chance(50) ? ".tmp" : ".lnk"));
        break;
    case 1:
        link(dice.pick(folders), where + "/ld" + n);
        break;
    case 2:
        link(where + "/../..", where + "/up" + n + ".tmp");
        break;
    case 3:
        // The target is not checked, so this link may lead to nothing.
        link(root + "/mmc/mmca1/RECYCLER/" + (dice.chance(50) ? "a" : "x.tmp"),
             where + "/rl" + n + ".tmp");
        break;
    case 4:
        link(dice.chance(50) ? outside : outside + "/kept.tmp", where + "/out" + n);
        break;
    default:
        link(where + "/nowhere" + n, where + "/dangling" + n + ".tmp");
    }
}

void RandomPhone::link(const QByteArray& target, const QByteArray& path)
{
    if (!Fixture::exists(path))
        Fixture::makeLink(target, path);
}
