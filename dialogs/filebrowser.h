#pragma once

#include "namebytes.h"
#include "zlistbox.h"

class RES_ICON_Reader;

// One folder of the file system as a list: first its folders, hidden ones too, then its files
// that match the name filter, hidden ones too; each group in character-code order, so upper-case
// initials come before lower-case ones. Every row shows an icon and the entry's name.
//
// ".." is listed in its sorted place when the folder's listing holds it, and is otherwise added
// on top, except in the root folder. Choosing a folder row, ".." included, lists that folder in
// place. Highlighting a file row announces it (picked, then isFilePicked(true)) and remembers it
// in pickedFile; highlighting any other row announces isFilePicked(false) and empties pickedFile.
// A folder that cannot be listed leaves the list empty and currentPath as it was.
//
// Names are bytes: a name that is not UTF-8 is shown, and its path handed out, through
// NameBytes::decodeName, so that NameBytes::encodeName gives back the very bytes.
class FileBrowser : public ZListBox
{
    Q_OBJECT

public:
    FileBrowser(const QString& filter, const QString& type, QWidget* parent, unsigned flags = 0,
                int skinClass = 4);
    ~FileBrowser() override;

    // Lists the folder at path in place of what the list showed.
    void setDir(const QString& path);

    // Read by the owner. currentPath: the canonical absolute path of the folder shown, empty
    // until a listing succeeds. pickedFile: the full path of the file row last highlighted or
    // selected, empty when a row that is not a file was highlighted since.
    QString currentPath;
    QString pickedFile;

signals:
    void picked(const QString& path);
    void isFilePicked(bool isFile);

private slots:
    void itemHighlighted(int index);
    void itemSelected(int index);
    void itemClicked(ZListBoxItem* row);

private:
    void appendRow(RES_ICON_Reader& icons, const QString& icon, const QString& name, int index);
    QString pathOf(const QString& name) const;

    QString nameFilter;
};
