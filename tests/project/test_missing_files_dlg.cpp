// The missing files dialog: one row per file a loaded project could not
// find, a decision per row, and a project saved with those decisions applied
// and opened again from there. Only a save that worked is opened again.

#include "app/AppTestSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "mainwindow/MainWindowTestSupport.h"
#include "project/MissingFilesDlg.h"

// Takes a project with three missing textures through the dialog, from the list that loading made
// to the file that is saved and reopened. OK only records the decisions and the path to save to;
// ApplyToCore then saves, opens the saved file and so replaces the core's project and its missing
// file list. Modal windows that OK opens are answered by CHmModalAnswers, which has to be armed
// before the click. Pointers to the project or to list entries are therefore fetched again after
// ApplyToCore.
class MissingFilesDlg : public AppCoreTest
{
protected:
    MissingFilesDlg()
    {
        Q_INIT_RESOURCE(vellomar);
        m_pProject->m_bReportErrors = false;
        // Three parts with a texture each give three list entries, named out of alphabetical order
        // so that sorting shows.
        for (const char* texture : {"/nowhere/oak.jpg", "/nowhere/birch.jpg", "/nowhere/ash.jpg"})
            AddPart(10, 10)->m_AppearFill.m_Material1.m_sTexture = texture;
        m_sBroken = m_Host.DocsFolder() + "broken.vep";
        m_pCore->m_sProjectPath = m_sBroken;
        EXPECT_TRUE(m_pCore->SaveMainProject());
        // Loading is what fills m_MissingFiles, so the project is saved and opened again here.
        // Opening may put another project object in the core, hence the new m_pProject.
        EXPECT_TRUE(m_pCore->OpenMainProject(m_sBroken, false));
        m_pProject = m_pCore->m_pProject;
    }

    // Column 0 holds the file name with the full path in Qt::UserRole, column 1 the combo box with
    // the decision and column 2 the browser for a new file. In the combo box entry 0 removes the
    // reference and entry 2 replaces the file.
    QTableWidget* Table(CHmMissingFilesDlg& dialog) { return dialog.findChild<QTableWidget*>("table"); }
    // The row's combo box of the file of that name.
    QComboBox* Combo(CHmMissingFilesDlg& dialog, const QString& name)
    {
        QTableWidget* table = Table(dialog);
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == name)
                return qobject_cast<QComboBox*>(table->cellWidget(row, 1));
        // ADD_FAILURE records the name without leaving the function, so null is still returned.
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }
    CHmFileBrowser* Browser(CHmMissingFilesDlg& dialog, const QString& name)
    {
        QTableWidget* table = Table(dialog);
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == name)
                return qobject_cast<CHmFileBrowser*>(table->cellWidget(row, 2));
        return nullptr;
    }
    static void PressOk(CHmMissingFilesDlg& dialog)
    {
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    }
    // Compares the full path, not the name shown in the table. The result points into the core's
    // list and holds only until that list is filled again; null means the path is not listed.
    const CHmMissingFileInfo* Entry(const char* path)
    {
        for (const CHmMissingFileInfo& info : m_pCore->m_MissingFiles)
            if (info.m_sMissingPath == CHmString(path))
                return &info;
        return nullptr;
    }
    // Gives the first used part whose texture path contains the name. An empty result means that
    // no used part refers to the file any more.
    CHmString TextureOfPartNamedBy(const char* name)
    {
        for (const CHmPart& part : Floor()->m_Parts)
            if (part.m_bUsed && part.GetTexture().str().find(name) != std::string::npos)
                return part.GetTexture();
        return CHmString();
    }

    CHmString m_sBroken;
};

TEST_F(MissingFilesDlg, ItListsEachMissingFileByNameSortedWithItsDecision)
{
    ASSERT_EQ(m_pCore->m_MissingFiles.size(), 3u);
    CHmMissingFilesDlg dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Missing file - Solution");
    QTableWidget* table = Table(dialog);
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), "ash.jpg");
    EXPECT_EQ(table->item(2, 0)->text(), "oak.jpg");
    // The row shows only the name, so the full path kept with the item is what tells apart files
    // of the same name in different folders.
    EXPECT_EQ(table->item(2, 0)->data(Qt::UserRole).toString(), "/nowhere/oak.jpg");
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "New file");
    EXPECT_EQ(Combo(dialog, "oak.jpg")->currentText(), "- ignore -");
    EXPECT_FALSE(Browser(dialog, "oak.jpg")->isEnabled());
    EXPECT_EQ(dialog.findChild<QLabel*>("lbTotalFiles")->text(), "Count: 3");
    Combo(dialog, "oak.jpg")->setCurrentIndex(2);
    EXPECT_TRUE(Browser(dialog, "oak.jpg")->isEnabled());
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/missing-files-dialog.png"));
}

TEST_F(MissingFilesDlg, WhenEveryRowIsIgnoredOkOpensNoFileDialogAndSavesNothing)
{
    CHmModalAnswers answers;
    // This answer is there for a window that should not appear: it closes it, so a wrong question
    // fails the Seen() check instead of blocking the test.
    answers.Custom(
        [](QWidget* modal)
        {
            modal->close();
            return true;
        });
    answers.Arm();
    CHmMissingFilesDlg dialog(nullptr);
    dialog.show();
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_TRUE(dialog.SaveAsPath().IsEmpty());
    // With nothing to save, ApplyToCore succeeds without work and the project path stays that of
    // broken.vep.
    EXPECT_TRUE(dialog.ApplyToCore());
    EXPECT_STREQ(m_pCore->m_sProjectPath.c_str(), m_sBroken.c_str());
    for (const CHmMissingFileInfo& info : m_pCore->m_MissingFiles)
        EXPECT_EQ(info.m_nResolution, CHmMissingFileInfo::eIgnore);
}

// Birch already has a replacement, so the button must leave its row alone while oak and ash, still
// ignored, go to entry 0.
TEST_F(MissingFilesDlg, RemoveAllChangesOnlyTheIgnoredRows)
{
    CHmMissingFilesDlg dialog(nullptr);
    Combo(dialog, "birch.jpg")->setCurrentIndex(2);
    Browser(dialog, "birch.jpg")->setFilename("/found/birch.jpg");
    dialog.findChild<QPushButton*>("btnRemoveAll")->click();
    EXPECT_EQ(Combo(dialog, "oak.jpg")->currentIndex(), 0);
    EXPECT_EQ(Combo(dialog, "ash.jpg")->currentIndex(), 0);
    EXPECT_EQ(Combo(dialog, "birch.jpg")->currentIndex(), 2);
    EXPECT_EQ(Browser(dialog, "birch.jpg")->FileName(), "/found/birch.jpg");
    // The decisions are written into a copy, so the core's list keeps what loading gave it.
    CHmMissingFileList list = m_pCore->m_MissingFiles;
    EXPECT_FALSE(dialog.saveToFileList(list));
    for (const CHmMissingFileInfo& info : list)
        if (info.m_sMissingPath == CHmString("/nowhere/birch.jpg"))
            EXPECT_STREQ(info.m_sReplacementPath.c_str(), "/found/birch.jpg");
        else
            EXPECT_EQ(info.m_nResolution, CHmMissingFileInfo::eRemove);
}

// Only oak is removed and ash stays ignored, so the reopened project must list ash again and keep
// its texture path. That tells a removed reference from one that was merely left out of the list.
TEST_F(MissingFilesDlg, RemovedFilesAreSavedAsEmptyReferencesAndTheSavedFileIsOpened)
{
    const CHmString fixed = m_Host.DocsFolder() + "fixed.vep";
    CHmModalAnswers answers;
    answers.File(fixed);
    answers.Arm();
    CHmMissingFilesDlg dialog(nullptr);
    dialog.show();
    Combo(dialog, "oak.jpg")->setCurrentIndex(0);
    PressOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_STREQ(dialog.SaveAsPath().c_str(), fixed.c_str());
    // OK itself keeps the core's list as loading made it.
    EXPECT_EQ(Entry("/nowhere/oak.jpg")->m_nResolution, CHmMissingFileInfo::eIgnore);
    ASSERT_TRUE(dialog.ApplyToCore());
    EXPECT_STREQ(m_pCore->m_sProjectPath.c_str(), fixed.c_str());
    m_pProject = m_pCore->m_pProject;
    // Reopened: the list is the saved file's, without the removed file.
    EXPECT_EQ(Entry("/nowhere/oak.jpg"), nullptr);
    EXPECT_NE(Entry("/nowhere/ash.jpg"), nullptr);
    EXPECT_TRUE(TextureOfPartNamedBy("oak.jpg").IsEmpty());
    EXPECT_FALSE(TextureOfPartNamedBy("ash.jpg").IsEmpty());
}

TEST_F(MissingFilesDlg, CancellingTheSaveQuestionKeepsTheDialogOpenWithTheChoices)
{
    CHmModalAnswers answers;
    // An empty file name stands for a cancelled file dialog. Pending() being 0 later proves that
    // the question was really asked.
    answers.File("");
    answers.Arm();
    CHmMissingFilesDlg dialog(nullptr);
    dialog.show();
    Combo(dialog, "ash.jpg")->setCurrentIndex(0);
    PressOk(dialog);
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Combo(dialog, "ash.jpg")->currentIndex(), 0);
    EXPECT_TRUE(dialog.SaveAsPath().IsEmpty());
}

TEST_F(MissingFilesDlg, AFailedSaveDoesNotOpenWhatWasInThatFileBefore)
{
    // An older project lies where the user chooses to save.
    const CHmString older = m_Host.DocsFolder() + "older.vep";
    const double width = m_pProject->m_dWidth;
    // The older file gets width 321 and the open project its own width back, so the width alone
    // tells later which of the two is in the core. The path is restored too, or the open project
    // would count as older.vep.
    m_pProject->m_dWidth = 321;
    m_pCore->m_sProjectPath = older;
    ASSERT_TRUE(m_pCore->SaveMainProject());
    m_pProject->m_dWidth = width;
    m_pCore->m_sProjectPath = m_sBroken;

    CHmModalAnswers answers;
    answers.File(older);
    // The file dialog's own question whether to replace the file.
    answers.Custom(
        [](QWidget* modal)
        {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // False for a window that is no message box, such as the file dialog itself.
            if (!box)
                return false;
            box->button(QMessageBox::Yes)->click();
            return true;
        });
    answers.Arm();
    CHmMissingFilesDlg dialog(nullptr);
    dialog.show();
    Combo(dialog, "ash.jpg")->setCurrentIndex(0);
    PressOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Set only now, because older.vep had to be saved successfully first. OK does not save, so the
    // failure falls into ApplyToCore.
    m_Host.SetFileCopyFails(true);
    EXPECT_FALSE(dialog.ApplyToCore());
    EXPECT_DOUBLE_EQ(m_pCore->m_pProject->m_dWidth, width) << "the open project is still the user's";
    EXPECT_EQ(Floor()->m_Parts.size(), 3u);
}
