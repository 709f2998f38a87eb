// Fuzzes the type database store: any file content reads without crashing, hanging or leaking;
// after one key is written, every other key of every group reads as before; and a list of types
// without ";" reads back as written.
#include "localfs.h"
#include "namebytes.h"
#include "zconfig.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The scratch folder, removed with its file when the fuzzer ends.
char scratchFolder[64];

void removeScratch()
{
    char file[96];
    std::snprintf(file, sizeof file, "%s/av_db.cfg", scratchFolder);
    ::unlink(file);
    ::rmdir(scratchFolder);
}

QString scratchFile()
{
    if (!scratchFolder[0]) {
        // Memory-backed where there is one: every write is flushed to disk.
        std::strcpy(scratchFolder, "/dev/shm/brislo-fuzz-config-XXXXXX");
        if (!::mkdtemp(scratchFolder)) {
            std::strcpy(scratchFolder, "/tmp/brislo-fuzz-config-XXXXXX");
            if (!::mkdtemp(scratchFolder))
                std::abort();
        }
        std::atexit(removeScratch);
    }
    return QString::fromLatin1(scratchFolder) + QStringLiteral("/av_db.cfg");
}

void writeRaw(const QString& path, const uint8_t* data, size_t size)
{
    if (!LocalFs::writeFileAtomically(
            path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        std::abort();
}

// The types the fuzzer's bytes stand for: pieces between NUL bytes, without ";", none empty,
// decoded as the program decodes every text that reaches it from a file.
QStringList typesFrom(const uint8_t* data, size_t size)
{
    QStringList types;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (QByteArray piece : bytes.split('\0')) {
        piece.replace(';', QByteArray());
        if (!piece.isEmpty())
            types.append(
                NameBytes::decodeName(std::string_view(piece.constData(), size_t(piece.size()))));
    }
    return types;
}

// Every entry of every group but the one written, as "group/key=value", sorted.
QStringList otherEntries(const ZConfig& config)
{
    QStringList out;
    for (const QString& group : config.groupList())
        for (const QString& key : config.keyList(group))
            if (group != "DATABASE" || key != "ASK")
                out.append(group + u'/' + key + u'=' + config.readEntry(group, key));
    out.sort(); // the order in which groups come up may change: what they hold may not
    return out;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratchFile();

    // Any bytes as a file: writing one key changes no other key of any group.
    writeRaw(path, data, size);
    QStringList others;
    {
        ZConfig config(path);
        config.readListEntry("DATABASE", "ASK", u';');
        others = otherEntries(config);
        check(config.writeEntry("DATABASE", "ASK", {"*.scr"}, u';'));
    }
    {
        ZConfig config(path);
        check(otherEntries(config) == others);
        check(config.readListEntry("DATABASE", "ASK", u';') == QStringList{"*.scr"});
    }

    // The round trip: the bytes as a list of types, written and read back.
    const QStringList types = typesFrom(data, size);
    ::unlink(NameBytes::encodeName(path).constData());
    check(ZConfig(path).writeEntry("DATABASE", "DELETE", types, u';'));
    check(ZConfig(path).writeEntry("DATABASE", "ASK", types, u';'));
    const ZConfig reread(path);
    check(reread.readListEntry("DATABASE", "DELETE", u';') == types);
    check(reread.readListEntry("DATABASE", "ASK", u';') == types);
    return 0;
}
