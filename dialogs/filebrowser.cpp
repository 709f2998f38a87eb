#include "filebrowser.h"

#include "descriptor.h"
#include "folderreader.h"
#include "namebytes.h"
#include "res_icon_reader.h"
#include "zlistboxitem.h"

#include <QDir>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QString FolderIcon = QStringLiteral("FMMS_Personal_Folder_S.gif");
const QString FileIcon = QStringLiteral("FMMS_Personal_File_S.gif");
const QString RowLayout = QStringLiteral("%I%M");
const QString DotDot = QStringLiteral("..");

enum class Kind { Missing, Folder, File, Other };

// What is at path now, links followed.
Kind kindOf(const QString& path)
{
    struct stat st {};
    if (::stat(NameBytes::encodeName(path).constData(), &st) != 0)
        return Kind::Missing;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

// The toolkit's wildcard matching takes well-formed text only: a byte of a name that is not
// UTF-8, held as a lone U+DCxx, takes part as one replacement character, so "*" and "?" match
// it as they match any other character.
QString wellFormed(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// An empty filter, as for the toolkit's folder listing, lets every file pass.
QStringList filtersOf(const QString& nameFilter)
{
    return nameFilter.isEmpty() ? QStringList()
                                : QDir::nameFiltersFromString(wellFormed(nameFilter));
}

bool matchesFilter(const QStringList& filters, const QString& name)
{
    return filters.isEmpty() || QDir::match(filters, wellFormed(name));
}

struct Listing {
    QString canonicalPath;
    QStringList folders; // with "." and ".." when the folder's listing holds them
    QStringList files;
};

// Lists a folder by the rules of the toolkit's folder listing with the filters the browser
// sets: every folder whatever its name, the regular files whose names match a filter (letter
// case not counting), hidden entries too, links followed; no fifos, sockets, devices or dangling
// links. The names are read as bytes, so none is changed on the way. False when the folder
// cannot be listed.
bool listFolder(const QString& path, const QStringList& filters, Listing* out)
{
    QByteArray bytes = NameBytes::encodeName(path);
    if (bytes.isEmpty())
        bytes = ".";
    const Descriptor folder(::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return false;
    char* resolved = ::realpath(bytes.constData(), nullptr);
    if (!resolved)
        return false;
    out->canonicalPath = NameBytes::decodeName(resolved);
    std::free(resolved);
    std::vector<char> buffer;
    FolderReader reader(folder.get(), buffer);
    FolderReader::Entry entry;
    while (reader.next(&entry)) {
        struct stat st {};
        if (::fstatat(folder.get(), entry.name.data(), &st, 0) != 0)
            continue;
        const QString name = NameBytes::decodeName(entry.name);
        if (S_ISDIR(st.st_mode))
            out->folders.append(name);
        else if (S_ISREG(st.st_mode) && matchesFilter(filters, name))
            out->files.append(name);
    }
    // The toolkit's string-list sort: by character code.
    out->folders.sort();
    out->files.sort();
    return true;
}

} // namespace

FileBrowser::FileBrowser(const QString& filter, const QString& type, QWidget* parent,
                         unsigned flags, int skinClass)
    : ZListBox(type, parent, Qt::WindowFlags::fromInt(int(flags)), skinClass)
    , pickedFile(QStringLiteral(""))
    , nameFilter(filter)
{
    setObjectName(QStringLiteral("FileBrowser"));
    setDir(QStringLiteral("."));
    struct Connection {
        const char* signal;
        const char* slot;
    };
    const Connection connections[] = {
        {"2highlighted ( int )", "1itemHighlighted ( int )"},
        {"2selected ( int )", "1itemSelected ( int )"},
        {"2clicked ( ZListBoxItem * )", "1itemClicked ( ZListBoxItem * )"},
    };
    for (const Connection& c : connections)
        if (!connect(this, c.signal, this, c.slot))
            qFatal("FileBrowser: cannot connect %s to %s", c.signal, c.slot);
}

FileBrowser::~FileBrowser() = default;

void FileBrowser::setDir(const QString& path)
{
    RES_ICON_Reader icons;
    clear();
    Listing listing;
    if (!listFolder(path, filtersOf(nameFilter), &listing))
        return;
    bool dotDotListed = false;
    auto appendAll = [&](const QStringList& names, const QString& icon) {
        for (const QString& name : names) {
            if (name == u'.')
                continue;
            if (name == DotDot)
                dotDotListed = true;
            appendRow(icons, icon, name, -1);
        }
    };
    appendAll(listing.folders, FolderIcon);
    appendAll(listing.files, FileIcon);
    currentPath = listing.canonicalPath;
    if (!dotDotListed && currentPath != u'/' && currentPath.size() > 1)
        appendRow(icons, FolderIcon, DotDot, 0);
}

void FileBrowser::itemHighlighted(int index)
{
    const ZListBoxItem* row = item(index);
    if (!row)
        return;
    const QString path = pathOf(row->getSubItemText(1, 0, true));
    if (kindOf(path) == Kind::File) {
        pickedFile = path;
        emit picked(path);
        emit isFilePicked(true);
    } else {
        pickedFile = QStringLiteral("");
        emit isFilePicked(false);
    }
}

void FileBrowser::itemSelected(int index)
{
    const ZListBoxItem* row = item(index);
    if (!row)
        return;
    const QString path = pathOf(row->getSubItemText(1, 0, false));
    switch (kindOf(path)) {
    case Kind::Folder:
        clear();
        setDir(path);
        break;
    case Kind::File:
        pickedFile = path;
        break;
    default:
        break;
    }
}

// A row of an earlier listing is gone: only a row that the list shows now is entered.
void FileBrowser::itemClicked(ZListBoxItem* row)
{
    if (index(row) < 0)
        return;
    const QString path = pathOf(row->getSubItemText(1, 0, false));
    if (kindOf(path) == Kind::Folder)
        setDir(path);
}

void FileBrowser::appendRow(RES_ICON_Reader& icons, const QString& icon, const QString& name,
                            int index)
{
    auto* row = new ZListBoxItem(this, RowLayout);
    row->setPixmap(0, icons.getIcon(icon, false));
    row->appendSubItem(1, name, false);
    insertItem(row, index, true);
}

QString FileBrowser::pathOf(const QString& name) const
{
    return currentPath + u'/' + name;
}
