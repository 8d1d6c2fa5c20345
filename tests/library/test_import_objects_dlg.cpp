// The import dialog: column headings preselect the attributes, OK imports
// into the current floor with one message of the count and keeps the dialog
// open, and the main window's command opens it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/Units.h"
#include "library/ImportObjectsDlg.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PendingDialogs.h"
#include "support/PipeTrap.h"
#include "support/TestHost.h"
#include "walls/PartTypeNames.h"

namespace
{
using EMap = CHmObjectListImport::EMapAttrib;

// m_pCore comes last among the members, so m_Host and m_Fresh are already built when its
// initialiser calls HM_GetCore(); moving it up would change that order. The fixture doesn't own
// the core.
class ImportObjectsDlgTest : public testing::Test
{
protected:
    ImportObjectsDlgTest() : m_pCore(HM_GetCore())
    {
        // The last imported unit is not carried over: the project starts in metres, and the
        // dialog's unit box is expected to start there too.
        m_pCore->StartNewProject(500, 400, CHmUnits::eMeter, false);
    }
    // Slots without m_bUsed are skipped. The pointers refer to elements of the floor's m_Parts, so
    // take a new list after an import instead of keeping an earlier one.
    std::vector<const CHmPart*> Objects() const
    {
        std::vector<const CHmPart*> used;
        for (const CHmPart& part : m_pCore->m_pProject->GetFloor()->m_Parts)
            if (part.m_bUsed)
                used.push_back(&part);
        return used;
    }
    // Events are processed between show() and grab() so that the widget is laid out and painted
    // first. The widget stays visible afterwards, which the later isVisible() check on the dialog
    // relies on.
    void KeepGrab(QWidget* widget, const char* name)
    {
        widget->show();
        QCoreApplication::processEvents();
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        widget->grab().toImage().save(QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png");
    }

    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
};
} // namespace

TEST_F(ImportObjectsDlgTest, HeadingsPreselectTheColumnsAndOkImportsTwoObjectsWithOneMessage)
{
    const CHmString file =
        m_Host.WriteFile("price list.csv", "Type;Width;Length;Price\nwindow;120;10;12.5\nchair;50;50;0.29\n");
    CHmImportObjectsDlg dialog;
    Ui_CHmImportObjectsDlg* ui = dialog.Form();
    EXPECT_EQ(ui->CbMapping->count(), 26);
    EXPECT_EQ(ui->CbMapping->itemText(1), QString("Type / Caption"));
    EXPECT_EQ(ui->CbMapping->itemText(6), QString("Size (WxLxH)"));
    // The enumerator doubles as the index in the unit box, so the entries of CbUnit must keep the
    // order of the enum.
    EXPECT_EQ(ui->CbUnit->currentIndex(), int(CHmUnits::eMeter)) << "the project's unit";
    dialog.OpenSource(file);
    EXPECT_EQ(ui->EdSource->text(), QDir::toNativeSeparators(QString(file)));
    // The table is turned on its side: each column of the file is a row here, so four fields give
    // four rows. Cell 1 of a row holds the sample value, cell 2 the attribute.
    ASSERT_EQ(ui->LsImport->rowCount(), 4) << "the heading read as data";
    EXPECT_EQ(ui->LsImport->item(0, 1)->text(), QString("Type"));

    ui->ChkHeading->setChecked(true);
    // setChecked() emits toggled but not clicked, so the signal a user's click would send is
    // raised by hand.
    QMetaObject::invokeMethod(ui->ChkHeading, "clicked");
    ASSERT_EQ(ui->LsImport->rowCount(), 4);
    EXPECT_EQ(ui->LsImport->item(0, 0)->text(), QString("1."));
    EXPECT_EQ(ui->LsImport->item(0, 1)->text(), QString("window"));
    EXPECT_EQ(ui->LsImport->item(3, 2)->text(), QString("Price"));
    EXPECT_EQ(dialog.ColumnMapping(),
              (std::vector<EMap>{EMap::eTypeOrCaption, EMap::eWidth, EMap::eLength, EMap::ePrice}));
    // The file's 120 is now read as centimetres and stored in metres, hence the width of 1.2
    // below.
    ui->CbUnit->setCurrentIndex(CHmUnits::eCentimeter);
    KeepGrab(&dialog, "import_objects_dlg");

    // Counts are taken relative to this number, and the new objects are expected behind the
    // existing ones in file order: window first, then chair.
    const size_t before = Objects().size();
    dialog.BtnOKClick();
    EXPECT_TRUE(dialog.isVisible()) << "OK keeps the dialog open for the next file";
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, CHmString("Number of imported objects: 2"));
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, CHmString("Import"));
    const std::vector<const CHmPart*> objects = Objects();
    ASSERT_EQ(objects.size(), before + 2);
    EXPECT_EQ(objects[before]->m_nType, HM_PT_WINDOW);
    EXPECT_DOUBLE_EQ(objects[before]->m_dWidth, 1.2);
    EXPECT_TRUE(objects[before]->m_bSnapToWall);
    // Prices are kept as whole hundredths: 12.5 becomes 1250. The 0.29 tests the rounding, since
    // 0.29 * 100 is slightly below 29 in a double and plain truncation would give 28.
    EXPECT_EQ(objects[before]->m_nPrice, 1250);
    EXPECT_EQ(objects[before + 1]->m_nPrice, 29);

    dialog.BtnOKClick();
    EXPECT_EQ(Objects().size(), before + 4) << "the same file twice gives its objects twice";
}

TEST_F(ImportObjectsDlgTest, AHeadingPosInAnyCaseSelectsPositionXAndAnUnknownOneKeepsTheColumn)
{
    const CHmString file = m_Host.WriteFile("pos.txt", "POS;colour;\"size\"\n1;2;3\n");
    CHmImportObjectsDlg dialog;
    // With the box checked before the file is opened, loading alone must evaluate the headings; no
    // click follows.
    dialog.Form()->ChkHeading->setChecked(true);
    dialog.OpenSource(file);
    EXPECT_EQ(dialog.ColumnMapping(), (std::vector<EMap>{EMap::ePosX, EMap::eIgnore, EMap::eSize}));
    // The list row follows the combo box.
    dialog.Form()->LsImport->setCurrentCell(1, 0);
    // The choice applies to the list's current row, so the cell is set first. Row 1 is the column
    // "colour", which had been left at eIgnore.
    dialog.Form()->CbMapping->setCurrentIndex(EMap::eRotation);
    EXPECT_EQ(dialog.ColumnMapping()[1], EMap::eRotation);
    EXPECT_EQ(dialog.Form()->LsImport->item(1, 2)->text(), QString("Rotation"));
    EXPECT_EQ(dialog.CsvDelimiter(), ';');
    dialog.Form()->EdSeparators->clear();
    // With no separator entered, the delimiter falls back to a tab.
    EXPECT_EQ(dialog.CsvDelimiter(), '\t');
}

TEST_F(ImportObjectsDlgTest, AFileThatCannotBeOpenedSaysSoAndChangesNothing)
{
    CHmImportObjectsDlg dialog;
    dialog.Form()->EdSource->setText(QString(m_Host.RootPath()) + "gone.csv");
    // The flag is cleared just before the attempt, so a true value afterwards can only come from
    // the failed import.
    m_pCore->m_pProject->m_bModified = false;
    dialog.BtnOKClick();
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(m_Host.MsgBoxes()[0].message.StartsWith("Cannot open file"));
    EXPECT_FALSE(m_pCore->m_pProject->IsModified());
}

TEST(ImportObjectsCommand, TheImportCommandOpensTheImportDialog)
{
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    bool shown = false;
    // Returning false leaves a window of another class unanswered; returning true uses the answer
    // up, which Pending() shows at the end.
    answers.Custom([&](QWidget* modal) {
        auto* dialog = qobject_cast<CHmImportObjectsDlg*>(modal);
        if (!dialog)
            return false;
        shown = true;
        dialog->reject();
        return true;
    });
    // The answers must be armed before the command, because the modal dialog holds up the call
    // until something closes it.
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(82), -1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(window.Host().MsgBoxes().empty()) << "no \"not available yet\"";
    EXPECT_FALSE(HM_IsPendingCommand(82));
}

TEST_F(ImportObjectsDlgTest, TenThousandColumnsShowOnlyTheFirstThousandAndABinaryFileShowsNoColumns)
{
    // Ten thousand filled fields on one line, ten times what the list and the mapping may hold.
    std::string wide;
    for (int i = 0; i < 10000; ++i)
        wide += "x;";
    CHmImportObjectsDlg dialog;
    dialog.OpenSource(m_Host.WriteFile("wide.csv", wide + "\n"));
    EXPECT_EQ(dialog.Form()->LsImport->rowCount(), 1000);
    EXPECT_EQ(dialog.ColumnMapping().size(), 1000u);
    // The same dialog opens this second file, so zero rows also proves that the thousand rows of
    // the first are gone.
    dialog.OpenSource(m_Host.WriteFile("binary.csv", std::string(5000, '\0')));
    EXPECT_EQ(dialog.Form()->LsImport->rowCount(), 0) << "a line of NULs reads as empty";
}

// A list someone sent: its source may be a pipe or a device. The preview
// and the import end at once on it.
TEST_F(ImportObjectsDlgTest, APipeOrADeviceAsTheSourceEndsAtOnceWithTheCannotOpenMessage)
{
    CHmPipeTrap pipe(std::string(m_Host.RootPath().c_str()) + "list-pipe.csv");
    ASSERT_TRUE(pipe.Made());
    // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero never
    // reaches an end, so plain reading would hang on either.
    for (const char* source : {pipe.Path().c_str(), "/dev/zero", "/dev/ptmx"})
    {
        SCOPED_TRACE(source);
        CHmImportObjectsDlg dialog;
        dialog.OpenSource(CHmString(source));
        EXPECT_EQ(dialog.Form()->LsImport->rowCount(), 0);
        // The host collects messages over the whole loop while the dialog is new for each source,
        // so exactly one more message is expected per round.
        const size_t before = m_Host.MsgBoxes().size();
        // The field is filled directly so that OK works on this source whatever the preview left
        // in it.
        dialog.Form()->EdSource->setText(QString(source));
        dialog.BtnOKClick();
        ASSERT_EQ(m_Host.MsgBoxes().size(), before + 1);
        EXPECT_TRUE(m_Host.MsgBoxes().back().message.StartsWith("Cannot open file"));
        EXPECT_TRUE(Objects().empty());
    }
    EXPECT_FALSE(pipe.ReaderWaited());
}

// A cell may name any file of the user's: it is neither copied into the
// project nor saved inside it.
TEST_F(ImportObjectsDlgTest, ACellNamingAFileOfTheUsersIsNeitherCopiedIntoTheProjectNorSavedInIt)
{
    const std::string secret = "user:x:1000:1000:secret line of the user's own\n";
    const CHmString outside = m_Host.WriteFile("private/accounts.txt", secret);
    const CHmString list = m_Host.WriteFile("lists/objects.csv", "box;" + std::string(outside.c_str()) + "\n");
    CHmImportObjectsDlg dialog;
    dialog.OpenSource(list);
    ASSERT_EQ(dialog.ColumnMapping().size(), 2u);
    // The second column, which holds the path, is mapped to the texture by hand, since this list
    // has no headings to preselect it.
    dialog.Form()->LsImport->setCurrentCell(1, 0);
    dialog.Form()->CbMapping->setCurrentIndex(EMap::eTexture);
    ASSERT_EQ(dialog.ColumnMapping()[1], EMap::eTexture);
    dialog.BtnOKClick();
    // The row really was imported; without this the checks for absence below would pass on an
    // import that did nothing.
    ASSERT_EQ(Objects().size(), 1u);

    const CHmString saved = m_Host.DocsFolder() + "carried.vep";
    ASSERT_TRUE(m_pCore->m_pProject->SaveToFile(saved, true, nullptr));
    // Each embedded file is an entry headed by its name in plain text.
    EXPECT_EQ(CHmTestHost::ReadFile(saved).find("Name=accounts"), std::string::npos) << "embedded in the archive";
    const QDir storage(QString(m_pCore->m_pProject->m_sStoragePath));
    EXPECT_FALSE(storage.exists("accounts.txt")) << "copied into the storage folder";
    EXPECT_EQ(CHmTestHost::ReadFile(outside), secret);
}
