#pragma once

#include "mybasedlg.h"

class FileBrowser;
class ZMultiLineEdit;

// The file dialogs of the kit, for callers that need a file name. Both open on the root folder,
// whatever the current folder is, and have the soft keys "Accept" and "Reject". Run one with
// exec; when it returns 1, read fileName and basePath. Both stay null strings until Accept
// succeeds, so after Reject (0) they are null. Neither dialog joins the two, tests whether the
// file exists or opens it.

// Picks an existing file. fileName: the full path of the file row last highlighted or selected,
// empty when none is or a row that is not a file was highlighted since; basePath: the folder
// shown.
class ZFileOpenDialog : public MyBaseDlg
{
    Q_OBJECT

public:
    ZFileOpenDialog();
    ~ZFileOpenDialog() override;

    QString fileName;
    QString basePath;
    FileBrowser* browser;

protected:
    void accept() override;
};

// Takes the name of a file to save and the folder to save it in. fileName: the name typed,
// exactly as typed; basePath: the folder shown. Accept with an empty name shows the message
// "Please enter a file name." under "Error" and keeps the dialog open. Left and Right give the
// name field the keyboard focus, wherever it was.
class ZFileSaveDialog : public MyBaseDlg
{
    Q_OBJECT

public:
    ZFileSaveDialog();
    ~ZFileSaveDialog() override;

    ZMultiLineEdit* nameEdit;
    QString fileName;
    QString basePath;
    FileBrowser* browser;

protected:
    void accept() override;
    void keyPressEvent(QKeyEvent* event) override;
};
