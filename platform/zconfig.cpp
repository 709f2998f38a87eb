/*
 * Holds an INI file in memory as a list of lines, each tagged with its group and, for an entry,
 * its key, and edits that list in place, so that untouched lines keep their text and order. The
 * constructor reads and parses the file; a lookup finds the line first and decodes its value only
 * then. writeEntry formats the value, changes the list and, in write-through mode, flushes at
 * once; otherwise the dirty flag leaves the writing to flush or the destructor. After a failed
 * read, writeEntry and flush both refuse.
 */
#include "zconfig.h"

#include "localfs.h"

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(u'#') || trimmed.startsWith(u';');
}

bool isGroupHeader(QStringView trimmed)
{
    // The length test comes first: front and back need a non-empty view, and parse then slices off
    // one character at each end.
    return trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']';
}

// Reads a value as it stands after "=": plain, or quoted with backslash escapes. An unclosed
// quote takes the rest of the line.
QString parseValue(QStringView raw)
{
    const QStringView v = trimBlanks(raw);
    if (!v.startsWith(u'"'))
        return v.toString();
    // From "a\"b" x this yields a"b: the escaped quote is kept, the next one ends the value and
    // the rest is dropped.
    QString out;
    for (qsizetype i = 1; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u'"')
            break;
        // A backslash at the very end has nothing to escape and stands for itself.
        if (c != u'\\' || i + 1 == v.size()) {
            out.append(c);
            continue;
        }
        // Apart from n, t and r, an escaped character yields itself, which covers the quote and
        // the backslash.
        const QChar e = v[++i];
        out.append(e == u'n'   ? QChar(u'\n')
                   : e == u't' ? QChar(u'\t')
                   : e == u'r' ? QChar(u'\r')
                               : e);
    }
    return out;
}

bool needsQuotes(const QString& value)
{
    if (value.isEmpty())
        return false;
    // Unquoted, these would not survive parseValue: it trims outer blanks and takes a leading
    // quote as the opening one.
    if (isBlank(value.front()) || isBlank(value.back()) || value.front() == u'"')
        return true;
    for (QChar c : value)
        if (c == u'"' || c == u'\\' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

QString formatValue(const QString& value)
{
    if (!needsQuotes(value))
        return value;
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out + u'"';
}

QString entryLine(const QString& key, const QString& value)
{
    const QString formatted = formatValue(value);
    return formatted.isEmpty() ? key + QStringLiteral(" =")
                               : key + QStringLiteral(" = ") + formatted;
}

} // namespace

ZConfig::ZConfig(const QString& path, bool writeThrough)
    : filePath(path)
    , writeThrough(writeThrough)
{
    QByteArray data;
    switch (LocalFs::readFile(path, MaxFileSize, &data)) {
    case LocalFs::ReadStatus::Read:
        // The byte-order mark must not reach the first line, where it would keep a header such as
        // [DATABASE] from beginning with its bracket.
        if (data.startsWith("\xEF\xBB\xBF"))
            data.remove(0, 3);
        parse(LocalFs::decodeName(std::string_view(data.constData(), size_t(data.size()))));
        break;
    // A missing file is an empty store that may still be written, unlike an unreadable one.
    case LocalFs::ReadStatus::Missing:
        break;
    case LocalFs::ReadStatus::Unreadable:
        readable = false;
        break;
    }
}

ZConfig::~ZConfig()
{
    if (dirty)
        flush();
}

void ZConfig::parse(const QString& text)
{
    QString group;
    const QList<QStringView> raw = QStringView(text).split(u'\n');
    for (qsizetype n = 0; n < raw.size(); ++n) {
        QStringView line = raw[n];
        if (n == raw.size() - 1 && line.isEmpty())
            break; // the final line feed ends the last line, it does not start a new one
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = trimBlanks(line);
        QString key;
        // The header line is stored under the group it opens, so insertionPoint finds a group that
        // has no entries yet.
        if (isGroupHeader(trimmed)) {
            group = trimBlanks(trimmed.sliced(1, trimmed.size() - 2)).toString();
        } else if (!isComment(trimmed)) {
            // A line with nothing before "=" is no entry: its key stays empty and the line is
            // merely carried along.
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0)
                key = trimBlanks(line.first(eq)).toString();
        }
        lines.push_back({line.toString(), group, key});
    }
}

int ZConfig::findEntry(const QString& group, const QString& key) const
{
    // Searching from the end makes the last duplicate win. Lines without a key are passed over, so
    // an empty key matches nothing.
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (!lines[i].key.isEmpty() && lines[i].key == key && lines[i].group == group)
            return i;
    return -1;
}

// The line after the group's last non-blank line, or -1 when the group is missing.
int ZConfig::insertionPoint(const QString& group) const
{
    // For [A], x = 1, a blank line and [B], the result for A is 2: a new entry lands before the
    // blank line, which still separates the groups.
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        if (lines[i].group != group)
            continue;
        if (!trimBlanks(lines[i].text).isEmpty())
            return i + 1;
    }
    return -1;
}

QStringList ZConfig::readListEntry(const QString& group, const QString& key, QChar separator) const
{
    return readEntry(group, key).split(separator, Qt::SkipEmptyParts);
}

QString ZConfig::readEntry(const QString& group, const QString& key) const
{
    const int i = findEntry(group, key);
    if (i < 0)
        return QString();
    const QString& text = lines[i].text;
    // The first "=" is the one parse split at, so a value may itself contain "=".
    return parseValue(QStringView(text).sliced(text.indexOf(u'=') + 1));
}

bool ZConfig::writeEntry(const QString& group, const QString& key, const QStringList& list,
                         QChar separator)
{
    // The pieces are joined without escaping, so a piece that holds the separator reads back as
    // two.
    return writeEntry(group, key, list.join(separator));
}

bool ZConfig::writeEntry(const QString& group, const QString& key, const QString& value)
{
    if (!readable)
        return false;
    // Kept so that a failed write-through leaves the memory as it was before the call.
    const std::vector<Line> before = lines;
    const Line entry{entryLine(key, value), group, key};
    if (const int last = findEntry(group, key); last >= 0) {
        lines[last] = entry;
        // Earlier duplicates go too, leaving one entry for the key. Counting down keeps the
        // indexes still to be visited valid after each erase.
        for (int i = last - 1; i >= 0; --i)
            if (lines[i].key == key && lines[i].group == group)
                lines.erase(lines.begin() + i);
    } else if (const int at = insertionPoint(group); at >= 0) {
        lines.insert(lines.begin() + at, entry);
    } else {
        // The blank separator line is counted to the group before it, not to the new one.
        if (!lines.empty() && !trimBlanks(lines.back().text).isEmpty())
            lines.push_back({QString(), lines.back().group, QString()});
        lines.push_back({u'[' + group + u']', group, QString()});
        lines.push_back(entry);
    }
    dirty = true;
    if (!writeThrough)
        return true;
    if (flush())
        return true;
    lines = before;
    return false;
}

bool ZConfig::flush()
{
    if (!readable)
        return false;
    if (!LocalFs::writeFileAtomically(filePath, serialize()))
        return false;
    // Cleared only after a successful write, so that after a failure the destructor tries again.
    dirty = false;
    return true;
}

QByteArray ZConfig::serialize() const
{
    QString text;
    // Each line gets a line feed, the last one too; parse drops the empty piece this leaves at the
    // end, so rereading adds no line.
    for (const Line& line : lines)
        text += line.text + u'\n';
    return LocalFs::encodeName(text);
}
