/*
 * Lets the user pick a file from a folder tree and a file list and acts on it. A click in the tree
 * gives the file model a new root path, and the list is rooted at the index that call returns.
 * Opening goes through the double-click slot to the callback given to the constructor, while
 * delete and rename change the disk through QFile. The icon reader is global: the constructor
 * starts its threads, and the destructor stops them before the models go.
 */
#include "project/ProjectBrowserDlg.h"

#include "ui_ProjectBrowserDlg.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>

#include <sys/stat.h>

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/UtilsWindow.h"
#include "project/IconCache.h"
#include "widgets/FileDialog.h"

// The menu and both models are created without a parent, so the destructor has to delete them
// itself.
CHmProjectBrowserDlg::CHmProjectBrowserDlg(QWidget* parent, OpenFileFn openFile)
    : QDialog(parent), ui(new Ui_CHmProjectBrowserDlg), pDirModel(nullptr), pFileModel(nullptr),
      pContextMenu(nullptr), m_fnOpenFile(std::move(openFile))
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMaximizeButtonHint);

    CHmLocalize* loc = HM_GetLoc();
    QString title = loc->LocalizeDlgString(loc->GetDlgIndex("MergeRoomsDlg"), 4, "Browse...");
    // The borrowed string is a button's caption, so its dots are cut: "Browse..." becomes the
    // title "Browse".
    setWindowTitle(title.remove(QStringLiteral("...")));
    loc->LocalizeButtonBox(ui->buttonBox);

    // Created once and then kept. The destructor stops the threads but leaves the object, so the
    // next browser finds it here and only starts the threads again.
    if (!g_pIconReader)
        g_pIconReader = new CHmIconCache();
    g_pIconReader->startThreads();

    pDirModel = new CHmFolderTreeModel();
    pFileModel = new CHmThumbFileSystemModel();

    const QString folder = HM_GetOptions()->sLastOpenFolder;

    // The tree shows the whole file system, with the folder as its current
    // item; it reads a folder's subfolders when it opens it.
    ui->treeDirs->setModel(pDirModel);
    ui->treeDirs->setCurrentIndex(pDirModel->index(folder));
    // The folders read above the current one push it down: it is kept in
    // sight until the user moves about the tree, whose place is then left
    // where the user put it when folders come or go.
    connect(pDirModel, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!m_bTreeTouched)
            ui->treeDirs->scrollTo(ui->treeDirs->currentIndex());
    });
    // Both need the filter: Qt sends key presses to the tree itself, but mouse and wheel events to
    // its viewport.
    ui->treeDirs->installEventFilter(this);
    ui->treeDirs->viewport()->installEventFilter(this);
    // actionTriggered comes from the user's handling of the scroll bar and not from setValue, so
    // the scrollTo above does not set the flag by itself.
    connect(ui->treeDirs->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_bTreeTouched = true; });

    connect(g_pIconReader, &CHmIconCache::iconReadingFinished, pFileModel,
            &CHmThumbFileSystemModel::on_newIconCreated);

    ui->lstFiles->setModel(pFileModel);
    ui->lstFiles->setRootIndex(pFileModel->setRootPath(folder));

    pContextMenu = new QMenu();
    QAction* open = pContextMenu->addAction(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eToolbar], 2, "Open"));
    connect(open, &QAction::triggered, this, &CHmProjectBrowserDlg::on_fileItemOpen);
    pContextMenu->setDefaultAction(open);
    QAction* remove = pContextMenu->addAction(QString(loc->LocalizeMessage(190, "Delete")) + QStringLiteral("..."));
    connect(remove, &QAction::triggered, this, &CHmProjectBrowserDlg::on_fileItemDelete);
    QAction* rename = pContextMenu->addAction(
        QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRenameDlg], 1, "Rename")) +
        QStringLiteral("..."));
    connect(rename, &QAction::triggered, this, &CHmProjectBrowserDlg::on_fileItemRename);

    CHmUtils::LoadWindowPosAndSize(this, HM_GetOptions()->sProjBrowserOptions);
}

CHmProjectBrowserDlg::~CHmProjectBrowserDlg()
{
    // The threads have to end first, because the reader's signal is connected to pFileModel, which
    // is deleted below.
    if (g_pIconReader)
    {
        HmTrace("ProjectBrowser stopping threads\n");
        g_pIconReader->stopThreads();
        HmTrace("ProjectBrowser threads stopped\n");
    }
    delete pContextMenu;
    delete ui;
    // The views, children of the dialog, drop a model that goes before them.
    delete pFileModel;
    delete pDirModel;
}

QModelIndex CHmProjectBrowserDlg::FirstSelected() const
{
    const QModelIndexList selected = ui->lstFiles->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

// Watches the tree and its viewport and only takes note; the event is passed on, so the tree still
// reacts to it.
bool CHmProjectBrowserDlg::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel: m_bTreeTouched = true; break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// The constructor makes no connection for this slot or the two lstFiles slots. They hang on Qt's
// connection by name, so renaming the slot or its widget cuts the link without a compile error.
void CHmProjectBrowserDlg::on_treeDirs_clicked(const QModelIndex& index)
{
    m_bTreeTouched = true;
    const QString path = pDirModel->fileInfo(index).absoluteFilePath();
    ui->lstFiles->setRootIndex(pFileModel->setRootPath(path));
}

void CHmProjectBrowserDlg::on_lstFiles_doubleClicked(const QModelIndex& index)
{
    // By the file system's bytes: a name that is no valid UTF-8 still opens.
    const CHmString path = pFileModel->FileSystemPath(index);
    // stat follows symbolic links, so a link to a file passes. A folder, or a file that has gone
    // since the list was filled, is ignored without a message.
    struct stat st;
    if (path.IsEmpty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // The browser closes only when the callback answers true; otherwise it stays up for another
    // choice.
    if (m_fnOpenFile && m_fnOpenFile(path))
        accept();
}

void CHmProjectBrowserDlg::on_lstFiles_customContextMenuRequested(const QPoint& pos)
{
    // The actions work on the list's selection and not on the point clicked. With nothing selected
    // they do nothing.
    pContextMenu->exec(ui->lstFiles->mapToGlobal(pos));
}

void CHmProjectBrowserDlg::on_fileItemOpen()
{
    const QModelIndex item = FirstSelected();
    if (item.isValid())
        on_lstFiles_doubleClicked(item);
}

void CHmProjectBrowserDlg::on_fileItemDelete()
{
    const QModelIndex item = FirstSelected();
    if (!item.isValid())
        return;
    // Copied out of the model before the message box runs its event loop: the folder may change
    // meanwhile and leave the index stale.
    const QFileInfo info = pFileModel->fileInfo(item);
    CHmLocalize* loc = HM_GetLoc();
    const CHmString text = CHmString(info.fileName()) + "\n\n" +
                           loc->LocalizeMessage(191, "Are you sure to delete the file?");
    const int answer = g_pAppHelper->MsgBox(text, loc->LocalizeMessage(33, "Warning"), HM_MB_ICONQUESTION | HM_MB_YES | HM_MB_NO,
                                            nullptr, HmMsgButton_No, HmMsgButton_Yes);
    if (answer == HM_MSG_YES)
        QFile::remove(info.absoluteFilePath());
}

void CHmProjectBrowserDlg::on_fileItemRename()
{
    const QModelIndex item = FirstSelected();
    if (!item.isValid())
        return;
    const QFileInfo info = pFileModel->fileInfo(item);
    // completeSuffix starts after the first dot and baseName ends before it, so together they
    // cover the name. For "plan.v2.abc" the user edits "plan", and ".v2.abc" is put back at the
    // end.
    const QString suffix = info.completeSuffix();
    const QString oldPath = info.absoluteFilePath();
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::eRenameDlg];
    CHmString name;
    if (!CHmRenameDialog::exec(this, loc->LocalizeDlgString(section, 1, "Rename"),
                               loc->LocalizeDlgString(section, 2, "Enter new name"), CHmString(info.baseName()),
                               name) ||
        name.IsEmpty())
        return;
    // The name is joined to the file's folder as typed, so a slash in it would
    // move the file into another folder (or out of this one with ".."), out of
    // the user's sight, rather than rename it.
    const QString typed = name;
    // The zero character is refused too, because the system's file calls end a path at the first
    // zero byte.
    if (typed.contains(QLatin1Char('/')) || typed.contains(QChar(0)))
    {
        g_pAppHelper->MsgBox(CHmString("A file name cannot contain \"/\"."), loc->LocalizeMessage(34, "Error"),
                             HM_MB_ICONERROR | HM_MB_OK, nullptr, HmMsgButton_None, HmMsgButton_None);
        return;
    }
    // QFile::rename does not overwrite: if the new name is already taken, both files stay as they
    // are.
    QFile::rename(oldPath, info.absolutePath() + QLatin1Char('/') + typed + QLatin1Char('.') + suffix);
}

// Hiding comes with accept and reject alike, so the window's place is kept however the dialog
// ends.
void CHmProjectBrowserDlg::hideEvent(QHideEvent* event)
{
    HM_GetOptions()->sProjBrowserOptions = CHmUtils::SaveWindowPosAndSize(this);
    QDialog::hideEvent(event);
}
