#pragma once

// CHmMissingFilesDlg: the files a loaded project refers to but that are
// gone, with a decision for each: remove the reference, ignore it, or
// replace it with another file. Anything but "ignore" needs the project
// saved (into a file the user chooses) with the decisions applied.
//
// CHmFileBrowser is the "New file" cell of a row: the chosen file's name
// and a button that looks for another.

#include <QDialog>
#include <QString>
#include <QWidget>

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

namespace Ui
{
class CHmMissingFilesDlg;
}

class QLabel;
class QPushButton;

class CHmFileBrowser : public QWidget
{
    Q_OBJECT

public:
    CHmFileBrowser(QWidget* parent, const CHmString& missingFile);

    QString FileName() const { return m_sFileName; }

public Q_SLOTS:
    void setFilename(const CHmString& wsFilename);

private Q_SLOTS:
    void onBtnBrowse();

private:
    QLabel* m_pTick;
    QLabel* m_pName;
    QPushButton* m_pBrowse;
    CHmString m_sMissingFile;
    QString m_sFileName;
};

class CHmMissingFilesDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CHmMissingFilesDlg(QWidget* parent);
    ~CHmMissingFilesDlg() override;

    // Writes the rows' decisions into the list, matching rows by the full
    // missing path; true when every row is at "- ignore -".
    bool saveToFileList(CHmMissingFileList& list) const;
    // Empty unless OK asked for a project file to save into.
    CHmString SaveAsPath() const { return m_sSaveAsPath; }
    // After OK: the decisions go into the core's list and, when a file was
    // chosen, the project is saved there and opened again from it. False
    // when that save failed; the project then stays open as it was.
    bool ApplyToCore() const;

private Q_SLOTS:
    void on_btnRemoveAll_clicked();
    void on_buttonBox_accepted();
    void onResolutionComboChanged();

private:
    Ui::CHmMissingFilesDlg* ui;
    CHmString m_sSaveAsPath;
};
