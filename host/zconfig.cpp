#include "zconfig.h"

#include "folderlock.h"
#include "namebytes.h"

#include <cerrno>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView s)
{
    // In a text of blanks only, begin runs up to end and the result is empty. The result is a view
    // into the caller's text and lives no longer than that.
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
    // The size test keeps a lone "[" or "]" out: parse() cuts one character off both ends and
    // would otherwise ask for a length of -1.
    return trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']';
}

// Reads a value as it stands after "=": plain, or quoted with backslash escapes. An unclosed
// quote takes the rest of the line.
QString parseValue(QStringView raw)
{
    const QStringView v = trimBlanks(raw);
    if (!v.startsWith(u'"'))
        return v.toString();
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
        // An escaped character other than n, t or r stands for itself, which also covers \" and
        // \\.
        const QChar e = v[++i];
        out.append(e == u'n'   ? QChar(u'\n')
                   : e == u't' ? QChar(u'\t')
                   : e == u'r' ? QChar(u'\r')
                               : e);
    }
    return out;
}

// What a quoted value leaves out: the text after its closing quote, blanks around it dropped.
QString textAfterQuote(QStringView raw)
{
    const QStringView v = trimBlanks(raw);
    if (!v.startsWith(u'"'))
        return QString();
    for (qsizetype i = 1; i < v.size(); ++i) {
        if (v[i] == u'\\')
            ++i;
        else if (v[i] == u'"')
            return trimBlanks(v.sliced(i + 1)).toString();
    }
    return QString();
}

bool needsQuotes(const QString& value)
{
    // front() and back() below need a text that is not empty.
    if (value.isEmpty())
        return false;
    // Reading trims blanks at both ends and takes a leading quote for the start of a quoted value,
    // so such values would not come back as they were. A tab within the value is harmless and
    // calls for no quotes.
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
    // These escapes are the ones parseValue() undoes: a value of a blank, a, a quote and b is
    // written as " a\"b". Line breaks have to be escaped, as they would split the entry into two
    // lines.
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

// A UTF-16 text, with lone surrogates and a lone last byte as replacement characters.
QString decodeUtf16(const QByteArray& data, qsizetype from, bool bigEndian)
{
    QString out;
    // Two bytes make one unit; the extra one leaves room for the replacement character of a lone
    // last byte.
    out.reserve((data.size() - from) / 2 + 1);
    auto unit = [&](qsizetype i) {
        // Without the cast, a byte above 0x7F could be negative where char is signed and would
        // spoil the other half of the unit.
        const auto a = static_cast<unsigned char>(data[i]);
        const auto b = static_cast<unsigned char>(data[i + 1]);
        return char16_t(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    qsizetype i = from;
    for (; i + 1 < data.size(); i += 2) {
        const char16_t u = unit(i);
        // A pair takes four bytes from i on, so the size is tested before unit() reads the second
        // half.
        if (QChar::isHighSurrogate(u) && i + 3 < data.size() &&
            QChar::isLowSurrogate(unit(i + 2))) {
            out.append(QChar(u));
            out.append(QChar(unit(i + 2)));
            // The loop's own step adds two more, which makes four bytes for a pair.
            i += 2;
        } else {
            out.append(QChar::isSurrogate(u) ? QChar(QChar::ReplacementCharacter) : QChar(u));
        }
    }
    if (i < data.size())
        out.append(QChar(QChar::ReplacementCharacter));
    return out;
}

// The file's text: UTF-8 (bytes that are not UTF-8 kept as they are, see LocalFs), after one
// byte-order mark if there is one, or UTF-16 where a byte-order mark says so.
QString decodeText(const QByteArray& data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return NameBytes::decodeName(
            std::string_view(data.constData() + 3, size_t(data.size() - 3)));
    if (data.startsWith("\xFF\xFE"))
        return decodeUtf16(data, 2, false);
    if (data.startsWith("\xFE\xFF"))
        return decodeUtf16(data, 2, true);
    return NameBytes::decodeName(std::string_view(data.constData(), size_t(data.size())));
}

// The lines of a text: CR LF, CR and LF each end a line; a line break at the very end ends the
// last line and starts no new one.
QList<QStringView> splitLines(QStringView text)
{
    // The views point into text, which has to outlive them. "a\n\n" gives "a" and an empty line,
    // "a\nb" gives "a" and "b".
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

QString entryLine(const QString& key, const QString& value)
{
    // An empty value leaves no blank behind the "=".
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
    load(LocalFs::readFile(path, MaxFileSize, &data), data);
}

// Only the address of the lock is kept, and both reading and saving go through it, so the lock
// must outlive this object, its destructor included.
ZConfig::ZConfig(const FolderLock& lock)
    : edit(&lock)
    , writeThrough(true)
{
    QByteArray data;
    load(lock.read(MaxFileSize, &data), data);
}

void ZConfig::load(LocalFs::ReadStatus status, const QByteArray& data)
{
    switch (status) {
    case LocalFs::ReadStatus::Read:
        parse(decodeText(data));
        break;
    case LocalFs::ReadStatus::Missing:
        break;
    case LocalFs::ReadStatus::Unreadable:
        readable = false;
        failure = errno;
        break;
    }
}

// A failure to save here reaches no caller.
ZConfig::~ZConfig()
{
    if (dirty)
        flush();
}

void ZConfig::parse(const QString& text)
{
    QString group;
    for (const QStringView line : splitLines(text)) {
        const QStringView trimmed = trimBlanks(line);
        QString key;
        // A header line carries its own group with an empty key, so that insertionPoint() finds a
        // group without entries too. Lines before the first header belong to the group with the
        // empty name.
        if (isGroupHeader(trimmed)) {
            group = trimBlanks(trimmed.sliced(1, trimmed.size() - 2)).toString();
        } else if (!isComment(trimmed)) {
            // The first "=" divides the line, so "a = b = c" has the key "a" and the value "b =
            // c". A line with nothing but blanks before it gets an empty key and is kept as mere
            // text.
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0)
                key = trimBlanks(line.first(eq)).toString();
        }
        lines.push_back({line.toString(), group, key});
    }
}

int ZConfig::findEntry(const QString& group, const QString& key) const
{
    // Searching from the end makes the last of several equal keys count.
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (!lines[i].key.isEmpty() && lines[i].key == key && lines[i].group == group)
            return i;
    return -1;
}

// The line after the group's last non-blank line, or -1 when the group is missing.
int ZConfig::insertionPoint(const QString& group) const
{
    // Blank lines at the group's end are passed over, so that a new entry goes before them. With
    // the lines "[a]", "x = 1", "" and "[b]", the answer for a is 2.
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
    // The value is unquoted as a whole before it is split. As empty parts are dropped, a missing
    // key and an empty value both give an empty list.
    return readEntry(group, key).split(separator, Qt::SkipEmptyParts);
}

QString ZConfig::readEntry(const QString& group, const QString& key) const
{
    const int i = findEntry(group, key);
    if (i < 0)
        return QString();
    const QString& text = lines[i].text;
    // A line with a key contains a "=", whether it came from parse() or from entryLine(), so the
    // search finds one.
    return parseValue(QStringView(text).sliced(text.indexOf(u'=') + 1));
}

bool ZConfig::writeEntry(const QString& group, const QString& key, const QStringList& list,
                         QChar separator)
{
    return writeEntry(group, key, list.join(separator));
}

bool ZConfig::writeEntry(const QString& group, const QString& key, const QString& value)
{
    if (!readable)
        return false;
    // The copy restores the list when writing through fails, so that memory does not show a value
    // the file never got.
    const std::vector<Line> before = lines;
    const Line entry{entryLine(key, value), group, key};
    if (const int last = findEntry(group, key); last >= 0) {
        lines[last] = entry;
        // The entry that counted so far is replaced in place and its earlier duplicates go.
        // Walking downwards, an erase shifts only lines that were already looked at.
        for (int i = last - 1; i >= 0; --i)
            if (lines[i].key == key && lines[i].group == group)
                lines.erase(lines.begin() + i);
    } else if (const int at = insertionPoint(group); at >= 0) {
        lines.insert(lines.begin() + at, entry);
    } else {
        // A new group is set off by a blank line unless the text is empty or already ends in one.
        // That line is tagged with the group before it, as parse() would do.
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
    // A file too large to be read back would read as empty: it is not written.
    const QByteArray data = serialize();
    if (data.size() > MaxFileSize) {
        failure = EFBIG;
        return false;
    }
    if (edit ? !edit->write(data, &failure)
             : !LocalFs::writeFileAtomically(filePath, data, LocalFs::Links::WriteTheTarget,
                                             &failure))
        return false;
    dirty = false;
    return true;
}

// The lines as UTF-8, each ended by a line feed. Where the text itself begins with what a reader
// takes for a byte-order mark, a byte-order mark goes first, so that the text reads back whole.
QByteArray ZConfig::serialize() const
{
    QString text;
    for (const Line& line : lines)
        text += line.text + u'\n';
    QByteArray data = NameBytes::encodeName(text);
    if (data.startsWith("\xEF\xBB\xBF") || data.startsWith("\xFF\xFE") ||
        data.startsWith("\xFE\xFF"))
        data.prepend("\xEF\xBB\xBF");
    return data;
}

QStringList ZConfig::groupList() const
{
    QStringList groups;
    // Groups come in the order of their first entry; one that has only a header is not listed.
    for (const Line& line : lines)
        if (!line.key.isEmpty() && !groups.contains(line.group))
            groups.append(line.group);
    return groups;
}

QStringList ZConfig::keyList(const QString& group) const
{
    QStringList keys;
    // A repeated key is listed once, at its first place, though readEntry() takes its last value.
    for (const Line& line : lines)
        if (!line.key.isEmpty() && line.group == group && !keys.contains(line.key))
            keys.append(line.key);
    return keys;
}

std::vector<ZConfig::LineRead> ZConfig::linesRead() const
{
    std::vector<LineRead> read;
    read.reserve(lines.size());
    for (const Line& line : lines) {
        const QStringView trimmed = trimBlanks(line.text);
        LineRead::Kind kind = LineRead::Kind::Other;
        QString dropped;
        if (trimmed.isEmpty()) {
            kind = LineRead::Kind::Blank;
        } else if (isGroupHeader(trimmed)) {
            kind = LineRead::Kind::Group;
        } else if (isComment(trimmed)) {
            kind = LineRead::Kind::Comment;
        } else if (!line.key.isEmpty()) {
            kind = LineRead::Kind::Entry;
            dropped = textAfterQuote(QStringView(line.text).sliced(line.text.indexOf(u'=') + 1));
        }
        read.push_back({kind, line.group, line.key, dropped});
    }
    return read;
}
