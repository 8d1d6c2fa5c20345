// The crash report dialog.

#include "project/CrashDumpsDlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QOperatingSystemVersion>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/ALocalize.h"
#include "foundation/Utils.h"
#include "foundation/Version.h"
#include "platform/FileDownloaderQt.h"

// Points to the open dialog: the constructor sets it and the destructor clears it. There is one
// slot, so the code counts on a single dialog at a time.
CHmCrashDumpsDlg* g_pCrashDialog = nullptr;

namespace {
// The tool and symbols the developers keep; each is used only when present.
constexpr const char* kDefaultToolPath = "/usr/bin/minidump_stackwalk";
constexpr const char* kDefaultSymbolsFolder = "/usr/lib/debug/vellomar";
constexpr const char* kUploadPath = "/upload-crash.php";
// 65536 bytes, the limit handed to BoundReply() for the server's answer.
constexpr qint64 kMaxAnswerBytes = 64 * 1024;

// The object name is more than a label: connectSlotsByName() pairs "btnSend" with
// on_btnSend_clicked(), so renaming a button here without its slot cuts the connection.
QPushButton* NewButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}
QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent, bool right = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (right)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
QLineEdit* NewEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}
QPlainTextEdit* NewLog(const QString& name, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}
} // namespace

// The crashDetected flag only decides whether the send box is visible. The analysis box starts
// hidden in either case and appears through ShowAnalyzeOnCtrlShift().
CHmCrashDumpsDlg::CHmCrashDumpsDlg(bool crashDetected, QWidget* parent) : QDialog(parent)
{
    BuildForm();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMaximizeButtonHint);
    g_pCrashDialog = this;

    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 103, "Report App Crash"));
    CHmString text;
    const int messages = loc->m_nSectionIdx[CHmLocalize::eMessages];
    // These texts are replaced only when the lookup succeeds; otherwise the English ones from
    // BuildForm() remain.
    if (loc->LocalizeDlgStringEx(messages, 223, text))
        lbCrashDetected->setText(text);
    if (loc->LocalizeDlgStringEx(messages, 224, text))
        btnSend->setText(text);
    if (loc->LocalizeDlgStringEx(messages, 225, text))
        btnOpenFolder->setText(text);
    loc->LocalizeButtonBox(buttonBox);
    txtCrashComments->setPlaceholderText(
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 97, "Comments"));

    boxAnalyze->hide();
    m_sDmpBrowseFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Without the default tool the path stays empty, and Analyze reports that until a file is
    // chosen.
    m_sToolPath = QFile::exists(kDefaultToolPath) ? QString(kDefaultToolPath) : QString();
    m_sSymbolsFolder = QFileInfo(kDefaultSymbolsFolder).isDir()
                           ? QString(kDefaultSymbolsFolder)
                           : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    edCrashFolder->setText(QDir::toNativeSeparators(crashDumpFolder()));
    edStackwalkerFile->setText(QDir::toNativeSeparators(m_sToolPath));
    edSymbolsFolder->setText(QDir::toNativeSeparators(m_sSymbolsFolder));
    boxLatestFile->setVisible(crashDetected);

    QFileInfo newest;
    // The newest dump is settled once, when the dialog opens, and SendReport() uses this path
    // later. With no dump at all there is nothing to send, so the button is disabled.
    if (latestDmpFileInfo(crashDumpFolder(), newest))
        m_sNewestDump = newest.absoluteFilePath();
    else
        btnSend->setEnabled(false);

    tabWidget->setCurrentIndex(0);
    // The large log sits in the hidden analysis box, so it does not enlarge the window until that
    // box is shown and adjustSize() runs again.
    edOutput->setMinimumSize(800, 400);
    adjustSize();
}

CHmCrashDumpsDlg::~CHmCrashDumpsDlg()
{
    g_pCrashDialog = nullptr;
    if (m_pProcess)
    {
        // The signals are cut before the kill: otherwise the end of the process would call
        // OnAnalyzeFinished() on a dialog that is being destroyed. The wait gives the process up
        // to two seconds to go.
        m_pProcess->disconnect(this);
        m_pProcess->kill();
        m_pProcess->waitForFinished(2000);
    }
}

// Creates the widgets with English texts and connects them. The constructor calls it first,
// because everything after it works on these widgets.
void CHmCrashDumpsDlg::BuildForm()
{
    setObjectName("CHmCrashDumpsDlg");
    resize(627, 693);
    setSizeGripEnabled(true);
    setWindowTitle("Report Crash");
    auto* layout = new QVBoxLayout(this);

    boxLatestFile = new QGroupBox(this);
    boxLatestFile->setObjectName("boxLatestFile");
    auto* latest = new QGridLayout(boxLatestFile);
    lbCrashDetected = NewLabel("lbCrashDetected",
                               "App crash detected! Please send us the crash dump file to help us fix it. \n"
                               "No personal data is sent together with crash dump.",
                               boxLatestFile);
    lbCrashDetected->setWordWrap(true);
    btnSend = NewButton("btnSend", "Send", boxLatestFile);
    txtCrashComments = new QPlainTextEdit(boxLatestFile);
    txtCrashComments->setObjectName("txtCrashComments");
    txtCrashComments->setMaximumHeight(70);
    txtCrashComments->setPlaceholderText("Comments");
    latest->addWidget(lbCrashDetected, 0, 1);
    latest->addWidget(btnSend, 0, 2);
    latest->addWidget(txtCrashComments, 1, 1);
    layout->addWidget(boxLatestFile);

    lbCrashInfo = NewLabel("lbCrashInfo",
                           "We use Google Breakpad to make and analyze crashdumps. In case you encountered Vellomar "
                           "crash, please send the crashdump file (*.dmp) to app support.",
                           this);
    lbCrashInfo->setWordWrap(true);
    layout->addWidget(lbCrashInfo);

    auto* folderRow = new QHBoxLayout();
    folderRow->addWidget(NewLabel("label", "Crash dumps folder:", this));
    edCrashFolder = NewEdit("edCrashFolder", this);
    edCrashFolder->setReadOnly(true);
    edCrashFolder->setMinimumWidth(220);
    folderRow->addWidget(edCrashFolder);
    btnOpenFolder = NewButton("btnOpenFolder", "Show in Explorer", this);
    folderRow->addWidget(btnOpenFolder);
    layout->addLayout(folderRow);

    boxAnalyze = new QGroupBox("Analyze Crash (for internal use only)", this);
    boxAnalyze->setObjectName("boxAnalyze");
    boxAnalyze->setMinimumHeight(250);
    auto* analyze = new QGridLayout(boxAnalyze);
    edDmpFile = NewEdit("edDmpFile", boxAnalyze);
    btnDmpBrowse = NewButton("btnDmpBrowse", "Browse...", boxAnalyze);
    analyze->addWidget(NewLabel("lbDmpFile", "DMP file:", boxAnalyze, true), 0, 0);
    analyze->addWidget(edDmpFile, 0, 1);
    analyze->addWidget(btnDmpBrowse, 0, 2);
    analyze->addItem(new QSpacerItem(10, 10), 1, 1);
    edStackwalkerFile = NewEdit("edStackwalkerFile", boxAnalyze);
    btnStackwalkerBrowse = NewButton("btnStackwalkerBrowse", "Browse...", boxAnalyze);
    analyze->addWidget(NewLabel("lbStackwalkerFile", "minidump_stackwalk.exe:", boxAnalyze, true), 2, 0);
    analyze->addWidget(edStackwalkerFile, 2, 1);
    analyze->addWidget(btnStackwalkerBrowse, 2, 2);
    edSymbolsFolder = NewEdit("edSymbolsFolder", boxAnalyze);
    edSymbolsFolder->setMinimumWidth(300);
    btnSymbolsBrowse = NewButton("btnSymbolsBrowse", "Browse...", boxAnalyze);
    analyze->addWidget(NewLabel("lbSymbolsFolder", "VE symbols version folder:", boxAnalyze, true), 3, 0);
    analyze->addWidget(edSymbolsFolder, 3, 1);
    analyze->addWidget(btnSymbolsBrowse, 3, 2);
    btnAnalyze = NewButton("btnAnalyze", "Analyze", boxAnalyze);
    analyze->addWidget(btnAnalyze, 4, 1);
    tabWidget = new QTabWidget(boxAnalyze);
    tabWidget->setObjectName("tabWidget");
    auto* tabOutput = new QWidget();
    tabOutput->setObjectName("tabOutput");
    (new QVBoxLayout(tabOutput))->addWidget(edOutput = NewLog("edOutput", tabOutput));
    auto* tabErrorLog = new QWidget();
    tabErrorLog->setObjectName("tabErrorLog");
    (new QVBoxLayout(tabErrorLog))->addWidget(edErrorLog = NewLog("edErrorLog", tabErrorLog));
    tabWidget->addTab(tabOutput, "Output");
    tabWidget->addTab(tabErrorLog, "Stackwalker Log");
    analyze->addWidget(tabWidget, 5, 0, 1, 3);
    layout->addWidget(boxAnalyze);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    buttonBox->setObjectName("buttonBox");
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttonBox);

    // Each call places the second widget right after the first, so the calls form a chain and have
    // to stay in this order.
    setTabOrder(btnSend, edCrashFolder);
    setTabOrder(edCrashFolder, btnOpenFolder);
    setTabOrder(btnOpenFolder, edDmpFile);
    setTabOrder(edDmpFile, btnDmpBrowse);
    setTabOrder(btnDmpBrowse, edStackwalkerFile);
    setTabOrder(edStackwalkerFile, btnStackwalkerBrowse);
    setTabOrder(btnStackwalkerBrowse, edSymbolsFolder);
    setTabOrder(edSymbolsFolder, btnSymbolsBrowse);
    setTabOrder(btnSymbolsBrowse, btnAnalyze);
    setTabOrder(btnAnalyze, tabWidget);
    setTabOrder(tabWidget, edErrorLog);
    setTabOrder(edErrorLog, edOutput);
    // Must come last, when all buttons exist as named children of the dialog; it connects the
    // on_..._clicked slots.
    QMetaObject::connectSlotsByName(this);
}

QString CHmCrashDumpsDlg::crashDumpFolder()
{
    // The name is appended without a separator, so the data path has to end with one for this to
    // be a folder inside it.
    return QString(CHmUtils::GetUserAppDataPath()) + "crashdumps";
}

// Sorting by time puts the latest file first, so the first entry is the answer. Symbolic links are
// left out. When there is no dump the result is false and the output argument is left untouched.
bool CHmCrashDumpsDlg::latestDmpFileInfo(const QString& folder, QFileInfo& out)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList({"*.dmp"}, QDir::Files | QDir::NoSymLinks, QDir::Time);
    if (files.isEmpty())
        return false;
    out = files.first();
    return true;
}

void CHmCrashDumpsDlg::cleanupSymbolsDB(const QString& folder)
{
    // An empty path would make QDir mean the current directory, and the recursive removal would
    // then delete that.
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

// Arranges loose symbol files in the folder tree that the stackwalk tool searches: module name,
// then build id, then the file. A file starting with "MODULE Linux x86_64 ABC123 app" is copied to
// store/app/ABC123/ under its own file name. Files that do not fit are skipped without a message.
void CHmCrashDumpsDlg::prepareSymbolsDB(const QString& symbolsFolder, const QString& store)
{
    const QFileInfoList files = QDir(symbolsFolder).entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files)
    {
        QFile in(file.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly))
            continue;
        // The length limit keeps a large file without line breaks from being read whole just to
        // look at its header.
        const QString line = QString::fromUtf8(in.readLine(4096)).trimmed();
        // Empty parts are kept so that a doubled space does not shift the later fields; an id or
        // name that turns out empty is rejected below.
        const QStringList parts = line.split(' ', Qt::KeepEmptyParts);
        if (parts.size() < 5)
            continue;
        const QString id = parts[3];
        const QString name = parts[4];
        // The names become folders: a line must not lead the copy elsewhere.
        if (id.isEmpty() || name.isEmpty() || id.contains('/') || name.contains('/') || id == ".." ||
            name == ".." || id == "." || name == ".")
            continue;
        const QString folder = store + "/" + name + "/" + id;
        QDir().mkpath(folder);
        const QString target = folder + "/" + file.fileName();
        // A file already in place is kept, so of two with the same name, id and file name the
        // first one copied stays.
        if (!QFile::exists(target))
            QFile::copy(file.absoluteFilePath(), target);
    }
}

// Gives both the architecture the program was built for and the one it runs on, since the two can
// differ, for instance under emulation.
QString CHmCrashDumpsDlg::reportInfo()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    return QString("Vellomar " HM_VERSION_FULL) + " | built for: " + QSysInfo::buildCpuArchitecture() +
           " | OS: " + os.name() + " " +
           QString("%1.%2.%3").arg(os.majorVersion()).arg(os.minorVersion()).arg(os.microVersion()) +
           " | CPU: " + QSysInfo::currentCpuArchitecture();
}

// JSON strings cannot hold raw bytes, so the dump travels as Base64, which turns every 3 bytes
// into 4 characters: 3 MB of dump make about 4 MB of text. An empty dump becomes an empty string.
QByteArray CHmCrashDumpsDlg::reportBody(const QString& info, const QString& comment, const QByteArray& dump)
{
    QJsonObject object;
    object["info"] = info;
    object["comment"] = comment;
    object["dump"] = QString::fromLatin1(dump.toBase64());
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString CHmCrashDumpsDlg::uploadUrl()
{
    return QString(CHmUtils::GetWebSiteRoot()) + kUploadPath;
}

// Returns true when the click was used to reveal the analysis box; the callers then skip their
// normal action. Both keys must be held: Ctrl or Shift alone gives false and leaves the click as
// it was.
bool CHmCrashDumpsDlg::ShowAnalyzeOnCtrlShift()
{
    const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
    if (!(held & Qt::ControlModifier) || !(held & Qt::ShiftModifier))
        return false;
    boxAnalyze->show();
    adjustSize();
    return true;
}

void CHmCrashDumpsDlg::on_btnOpenFolder_clicked()
{
    if (ShowAnalyzeOnCtrlShift())
        return;
    const QString folder = QDir::fromNativeSeparators(edCrashFolder->text());
    const QFileInfo info(folder);
    // If the dump folder does not exist, absolutePath() yields its parent, so the file manager
    // opens there.
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.isDir() ? folder : info.absolutePath()));
}

void CHmCrashDumpsDlg::on_btnSend_clicked()
{
    if (ShowAnalyzeOnCtrlShift())
        return;
    SendReport();
}

// Reads the dump, wraps it with the system details and the comment, and posts it. The call returns
// at once and the result arrives in OnUploadFinished().
void CHmCrashDumpsDlg::SendReport()
{
    QByteArray dump;
    QFile file(m_sNewestDump);
    // If the file cannot be opened, the dump field is empty and the other two fields still go out.
    if (!m_sNewestDump.isEmpty() && file.open(QIODevice::ReadOnly))
        dump = file.readAll();
    const QByteArray body = reportBody(reportInfo(), txtCrashComments->toPlainText(), dump);

    const QUrl url(uploadUrl());
    // Each upload gets a manager of its own, released in OnUploadFinished() or, for a refused
    // address, just below.
    auto* manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &CHmCrashDumpsDlg::OnUploadFinished);
    if (!CHmQtFileDownloader::IsAllowedUrl(url))
    {
        // Reports go over https only (plain http to this machine in tests).
        manager->deleteLater();
        // A null reply stands for a post that was never made; the user gets the same message as
        // for a failed connection.
        OnUploadFinished(nullptr);
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; ARM64) AppleWebKit/537.36 (KHTML, like "
                                       "Gecko) Chrome/120.0.0.0 Safari/537.36");
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("Accept-Language", "en-US,en;q=0.9");
    request.setRawHeader("Connection", "keep-alive");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // A transfer that makes no progress for this long is aborted, which ends the reply with an
    // error and so leads to the message.
    request.setTransferTimeout(CHmQtFileDownloader::GetStallTimeout());
    // Only the status is read: an answer has no business being long, and a
    // server that stalls or drips ends the post with the message too.
    CHmQtFileDownloader::BoundReply(manager->post(request, body), kMaxAnswerBytes, body.size());
}

// Ends every upload, including one that was refused before it started, in which case the reply is
// null. Success closes the dialog; any other outcome shows a message and leaves it open with the
// comment intact.
void CHmCrashDumpsDlg::OnUploadFinished(QNetworkReply* reply)
{
    QString status;
    if (reply)
    {
        // The manager is still emitting its finished signal at this point, so it and the reply are
        // deleted later, from the event loop.
        reply->deleteLater();
        reply->manager()->deleteLater();
        // An answer cut off (too long, past the deadline) may have said 200
        // before: it is no answer.
        if (reply->error() == QNetworkReply::NoError)
            status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toString();
    }
    if (!g_pCrashDialog)
        return;
    // Only 200 counts as received; another success code such as 204 is treated as a failure. With
    // no reply or a network error the status is still empty and fails this test too.
    if (status == "200")
    {
        accept();
        return;
    }
    CHmLocalize* loc = HM_GetLoc();
    QMessageBox::critical(this, loc->LocalizeMessage(34, "Error"),
                          loc->LocalizeMessage(109, "Error while connecting to Internet."), QMessageBox::Ok);
}

void CHmCrashDumpsDlg::on_btnDmpBrowse_clicked()
{
    const QString file =
        QFileDialog::getOpenFileName(this, "Open DMP file", m_sDmpBrowseFolder, "Crash dumps (*.dmp)");
    if (file.isEmpty())
        return;
    edDmpFile->setText(QDir::toNativeSeparators(file));
    // The next search starts in the folder of the file just chosen; the first one starts in the
    // downloads folder.
    m_sDmpBrowseFolder = QFileInfo(file).absolutePath();
}

void CHmCrashDumpsDlg::on_btnStackwalkerBrowse_clicked()
{
    const QString file = QFileDialog::getOpenFileName(this, "Locate minidump_stackwalk file", edStackwalkerFile->text(),
                                                      "minidump_stackwalk.exe (minidump_stackwalk.exe)");
    if (file.isEmpty())
        return;
    // Analyze reads the edit field again, so a path typed there afterwards replaces the one chosen
    // here.
    m_sToolPath = file;
    edStackwalkerFile->setText(QDir::toNativeSeparators(file));
}

void CHmCrashDumpsDlg::on_btnSymbolsBrowse_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, "Locate symbols folder", edSymbolsFolder->text(),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    m_sSymbolsFolder = folder;
    edSymbolsFolder->setText(QDir::toNativeSeparators(folder));
}

// Checks the three paths, builds a temporary symbol store and starts the tool on the dump. The
// output arrives through the process's signals while the dialog stays usable. Paths come from the
// edit fields, so typed ones work as well as browsed ones.
void CHmCrashDumpsDlg::on_btnAnalyze_clicked()
{
    edOutput->clear();
    edErrorLog->clear();
    const QString dump = QDir::fromNativeSeparators(edDmpFile->text());
    if (dump.isEmpty() || !QFile::exists(dump))
    {
        QMessageBox::critical(this, "Error", "The DMP file does not exist.");
        return;
    }
    m_sToolPath = QDir::fromNativeSeparators(edStackwalkerFile->text());
    if (m_sToolPath.isEmpty() || !QFile::exists(m_sToolPath))
    {
        QMessageBox::critical(this, "Error", "Cannot locate minidump_stackwalk.exe.");
        return;
    }
    m_sSymbolsFolder = QDir::fromNativeSeparators(edSymbolsFolder->text());
    if (m_sSymbolsFolder.isEmpty() || !QFileInfo(m_sSymbolsFolder).isDir())
    {
        QMessageBox::critical(this, "Error", "Symbols folder is not set or is invalid.");
        return;
    }
    // A running analysis still needs its symbol store, so a second click must not get as far as
    // replacing it below.
    if (m_pProcess && m_pProcess->state() != QProcess::NotRunning)
        return;
    // A private folder of our own: a fixed name in the shared temporary
    // folder could be made beforehand by someone else.
    m_pSymbolStore = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vellomar-symbols-XXXXXX");
    if (!m_pSymbolStore->isValid())
        return;
    // Automatic removal is off because OnAnalyzeFinished() deletes the folder itself, once the
    // tool has stopped reading from it.
    m_pSymbolStore->setAutoRemove(false);
    prepareSymbolsDB(m_sSymbolsFolder, m_pSymbolStore->path());

    // The process is created once and reused for later runs. Connecting on every run would insert
    // each piece of output several times.
    if (!m_pProcess)
    {
        m_pProcess = new QProcess(this);
        // Both streams are shown as they arrive: normal output goes to the first tab and the
        // tool's own messages to the second.
        connect(m_pProcess, &QProcess::readyReadStandardOutput, this, [this] {
            edOutput->insertPlainText(QString::fromUtf8(m_pProcess->readAllStandardOutput()));
        }, Qt::DirectConnection);
        connect(m_pProcess, &QProcess::readyReadStandardError, this, [this] {
            edErrorLog->insertPlainText(QString::fromUtf8(m_pProcess->readAllStandardError()));
        }, Qt::DirectConnection);
        connect(m_pProcess, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &CHmCrashDumpsDlg::OnAnalyzeFinished);
    }
    // Arguments go to the tool as they are, never through a shell.
    m_pProcess->start(m_sToolPath, {QDir::toNativeSeparators(dump), QDir::toNativeSeparators(m_pSymbolStore->path())},
                      QIODevice::ReadWrite);
}

// Runs when the tool has ended, whatever its exit code, since the code is not passed on. It
// scrolls both logs back to their first line, removes the symbol store and looks for a known
// complaint.
void CHmCrashDumpsDlg::OnAnalyzeFinished()
{
    for (QPlainTextEdit* log : {edOutput, edErrorLog})
    {
        log->moveCursor(QTextCursor::Start);
        log->ensureCursorVisible();
    }
    if (m_pSymbolStore)
        cleanupSymbolsDB(m_pSymbolStore->path());
    // The reset comes after the cleanup because the path is taken from this object.
    m_pSymbolStore.reset();
    // The phrase is searched in the tool's error log, ignoring case; it can be relied on only now
    // that the process has finished writing.
    if (edErrorLog->toPlainText().contains("no Breakpad info", Qt::CaseInsensitive))
        QMessageBox::warning(this, "Warning",
                             "The crashdump does not ariginate from Breakpad, you need to use Visual Studio to get the "
                             "call stack symbols.");
}
