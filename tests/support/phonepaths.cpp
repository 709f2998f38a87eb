/*
 * Puts a relative path below the storage root that EzxPaths gives at the time of the call, as text
 * or as bytes.
 */
#include "phonepaths.h"

#include "ezxpaths.h"
#include "namebytes.h"

namespace PhonePaths {

namespace {

QString below(const QString& root, const QString& relative)
{
    return relative.isEmpty() ? root : root + u'/' + relative;
}

QByteArray below(const QByteArray& root, const QByteArray& relative)
{
    return relative.isEmpty() ? root : root + '/' + relative;
}

} // namespace

QString sd(const QString& relative)
{
    return below(EzxPaths::sdRoot(), relative);
}

QString phone(const QString& relative)
{
    return below(EzxPaths::phoneRoot(), relative);
}

QByteArray sdBytes(const QByteArray& relative)
{
    // Only the root is encoded; the given bytes are joined unchanged, so a name with a lone \xe9
    // survives.
    return below(NameBytes::encodeName(EzxPaths::sdRoot()), relative);
}

QByteArray phoneBytes(const QByteArray& relative)
{
    return below(NameBytes::encodeName(EzxPaths::phoneRoot()), relative);
}

} // namespace PhonePaths
