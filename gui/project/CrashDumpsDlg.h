#pragma once

// The crash report dialog: shows the folder of crash dumps and sends the
// newest one with a comment to the program's site. A hidden panel (Ctrl and
// Shift held on Send or Show in Explorer) turns a dump into a call stack with
// an outside stack-walking tool and a folder of symbol files.

#include <QDialog>
#include <QFileInfo>
#include <QString>

#include <memory>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QNetworkReply;
class QPlainTextEdit;
class QProcess;
class QPushButton;
class QTabWidget;
class QTemporaryDir;

class CHmCrashDumpsDlg : public QDialog
{
    Q_OBJECT
public:
    CHmCrashDumpsDlg(bool crashDetected, QWidget* parent);
    ~CHmCrashDumpsDlg() override;

    // No crash handler writes dumps on this platform, so there is never a
    // crash since the last run to report at start.
    static bool checkForCrashSinceLastRun() { return false; }
    static QString crashDumpFolder();
    // The newest plain ".dmp" file of the folder (no links); false when none.
    static bool latestDmpFileInfo(const QString& folder, QFileInfo& out);
    static void cleanupSymbolsDB(const QString& folder);
    // Copies each Breakpad symbol file of the folder into <store>/<module>/<id>/,
    // as its first line "MODULE system arch id name" says; others are skipped.
    static void prepareSymbolsDB(const QString& symbolsFolder, const QString& store);
    // The report's body: JSON with info, comment and the dump in Base64.
    static QByteArray reportBody(const QString& info, const QString& comment, const QByteArray& dump);
    static QString reportInfo();
    // Where reports go: the program's site, or a local server in tests.
    static QString uploadUrl();

    QString newestDump() const { return m_sNewestDump; }

    QGroupBox* boxLatestFile = nullptr;
    QLabel* lbCrashDetected = nullptr;
    QPushButton* btnSend = nullptr;
    QPlainTextEdit* txtCrashComments = nullptr;
    QLabel* lbCrashInfo = nullptr;
    QLineEdit* edCrashFolder = nullptr;
    QPushButton* btnOpenFolder = nullptr;
    QGroupBox* boxAnalyze = nullptr;
    QLineEdit* edDmpFile = nullptr;
    QPushButton* btnDmpBrowse = nullptr;
    QLineEdit* edStackwalkerFile = nullptr;
    QPushButton* btnStackwalkerBrowse = nullptr;
    QLineEdit* edSymbolsFolder = nullptr;
    QPushButton* btnSymbolsBrowse = nullptr;
    QPushButton* btnAnalyze = nullptr;
    QTabWidget* tabWidget = nullptr;
    QPlainTextEdit* edOutput = nullptr;
    QPlainTextEdit* edErrorLog = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public Q_SLOTS:
    void on_btnOpenFolder_clicked();
    void on_btnSend_clicked();
    void on_btnDmpBrowse_clicked();
    void on_btnStackwalkerBrowse_clicked();
    void on_btnSymbolsBrowse_clicked();
    void on_btnAnalyze_clicked();

private:
    void BuildForm();
    bool ShowAnalyzeOnCtrlShift();
    void SendReport();
    void OnUploadFinished(QNetworkReply* reply);
    void OnAnalyzeFinished();

    QString m_sDmpBrowseFolder;
    QString m_sToolPath;
    QString m_sSymbolsFolder;
    QString m_sNewestDump;
    QProcess* m_pProcess = nullptr; // a child
    std::unique_ptr<QTemporaryDir> m_pSymbolStore;
};

extern CHmCrashDumpsDlg* g_pCrashDialog;
