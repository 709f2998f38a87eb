#include "zfiledlg.h"

#include "zfilebrowser.h"
#include "zlabel.h"
#include "zmessagedlg.h"
#include "zmultilineedit.h"
#include "zsoftkey.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

QVBoxLayout* columnOf(QWidget* content)
{
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(-1);
    return layout;
}

// The browser of both dialogs, on the root folder.
FileBrowser* rootBrowser(QWidget* content)
{
    auto* browser = new FileBrowser(QStringLiteral("*"), QStringLiteral("%I%M"), content, 0, 4);
    browser->setDir(QStringLiteral("/"));
    return browser;
}

void addAcceptRejectKeys(MyBaseDlg* dialog)
{
    auto* keys = new ZSoftKey(nullptr, dialog, dialog);
    keys->setText(0, MyBaseDlg::tr("Accept"), 0);
    keys->setText(1, MyBaseDlg::tr("Reject"), 0);
    keys->setClickedSlot(1, dialog, SLOT(reject()));
    keys->setClickedSlot(0, dialog, SLOT(accept()));
    dialog->setCSTWidget(keys);
}

} // namespace

ZFileOpenDialog::ZFileOpenDialog()
{
    auto* content = new QWidget(this);
    QVBoxLayout* layout = columnOf(content);
    browser = rootBrowser(content);
    layout->addWidget(browser, 1);
    setContentWidget(content);
    addAcceptRejectKeys(this);
}

ZFileOpenDialog::~ZFileOpenDialog() = default;

// No test is made: without a picked file the dialog closes with an empty fileName.
void ZFileOpenDialog::accept()
{
    fileName = browser->pickedFile;
    basePath = browser->currentPath;
    MyBaseDlg::accept();
}

ZFileSaveDialog::ZFileSaveDialog()
{
    auto* content = new QWidget(this);
    QVBoxLayout* layout = columnOf(content);

    auto* label = new ZLabel(tr("Filename to save:"), content, "ZFileSaveLabel");
    layout->addWidget(label, 0);
    label->setIndent(5);
    label->setAutoResize(true);
    // The name field takes the height of this row: enough for one line of text.
    label->setMinimumHeight(26);

    nameEdit = new ZMultiLineEdit(content, true, 1, "ZMultiLineEdit");
    nameEdit->setEdited(false);
    // The field is as high as the label row above it.
    nameEdit->setFixedHeight(content->sizeHint().height());
    nameEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(nameEdit, 1);

    browser = rootBrowser(content);
    layout->addWidget(browser, 1);
    setContentWidget(content);
    addAcceptRejectKeys(this);
}

ZFileSaveDialog::~ZFileSaveDialog() = default;

void ZFileSaveDialog::accept()
{
    const QString name = nameEdit->text();
    if (!name.isEmpty()) {
        fileName = name;
        basePath = browser->currentPath;
        MyBaseDlg::accept();
        return;
    }
    auto* message = new ZMessageDlg(tr("Error"), tr("Please enter a file name."), 2, 0, this,
                                    "About", true, {});
    // A bare name: the picture is looked for in the current folder.
    message->setIcon(QPixmap(QStringLiteral("Dialog_Question_Mark.gif")));
    message->exec();
    delete message;
}

void ZFileSaveDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        nameEdit->setFocus();
        return;
    }
    ZKbMainWidget::keyPressEvent(event);
}
