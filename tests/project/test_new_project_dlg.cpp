// The new project wizard: the units it offers, the sizes it proposes and
// converts, and the project it starts for an apartment. Pictures of both
// kinds of project go to the artefacts.

#include "app/AppTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "project/NewProjectDlg.h"

namespace
{
// Checks CHmNewProjectDlg by finding its controls by object name, clicking them as a user would
// and reading the sizes, the unit and the core's project afterwards. The default unit in the
// shared options decides how a dialog starts, so a test sets it before building one. With an
// apartment, OK starts a project in the core and may open the wall editor; with one room it only
// leaves the choice and the unit to be read from the dialog. The fixture puts back the options and
// closes an editor left open.
void Keep(QWidget& dialog, const char* name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name));
}
} // namespace

class NewProjectDlg : public AppCoreTest
{
protected:
    // The initialisers remember both options before the body changes one. Switching the feet
    // option off keeps the inch sizes plain numbers, such as the 197 expected below.
    NewProjectDlg() : m_SavedUnit(HM_GetOptions()->sDefaultUnit), m_bSavedFeet(HM_GetOptions()->bConvertFeetInEdit)
    {
        HM_GetOptions()->bConvertFeetInEdit = false;
    }
    ~NewProjectDlg() override
    {
        // A test that opens the wall editor leaves it active, so it is closed here while the core
        // still exists.
        if (m_pCore->GetActiveEditor())
            m_pCore->DeactivateActiveEditor(true, true);
        HM_GetOptions()->sDefaultUnit = m_SavedUnit;
        HM_GetOptions()->bConvertFeetInEdit = m_bSavedFeet;
    }
    // findChild gives null for a wrong name and also for a control of another class. EXPECT_NE
    // names the control in the output but does not stop the test. T cannot be deduced from the
    // arguments, so callers write it out.
    template <class T>
    static T* Child(QWidget& dialog, const char* name)
    {
        T* child = dialog.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void ChooseApartment(QWidget& dialog) { Child<QRadioButton>(dialog, "Rd1Apartment")->click(); }
    static void PressOk(QWidget& dialog)
    {
        Child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    }
    static void ChooseUnit(QWidget& dialog, int unit)
    {
        auto* combo = Child<QComboBox>(dialog, "Cb1UnitText");
        // Looked up by name because a row of the list is not a unit number. A name that is not
        // offered gives -1, which clears the selection.
        combo->setCurrentIndex(combo->findText(CHmUnits::wsUnitName[unit]));
    }

    CHmString m_SavedUnit;
    bool m_bSavedFeet;
};

// An empty option falls back to centimetres. Millimetres and inches are already in the list and
// add no row, while metres come as a fourth row at index 3. GetSelectedUnit must give the unit and
// not the row.
TEST_F(NewProjectDlg, TheUnitListHoldsTheFirstThreeUnitsPlusAnotherDefaultUnitWhichIsCurrent)
{
    const struct
    {
        const char* defaultUnit;
        int count;
        int current;
    } cases[] = {{"", 3, CHmUnits::eCentimeter},
                 {"mm", 3, CHmUnits::eMillimeter},
                 {"\"", 3, CHmUnits::eInch},
                 {"m", 4, CHmUnits::eMeter}};
    for (const auto& c : cases)
    {
        HM_GetOptions()->sDefaultUnit = c.defaultUnit;
        CHmNewProjectDlg dialog(nullptr);
        auto* combo = Child<QComboBox>(dialog, "Cb1UnitText");
        EXPECT_EQ(combo->count(), c.count) << c.defaultUnit;
        EXPECT_EQ(dialog.GetSelectedUnit(), c.current) << c.defaultUnit;
        if (c.count == 4)
            EXPECT_EQ(combo->itemText(3), QString(CHmUnits::wsUnitName[CHmUnits::eMeter]));
    }
}

TEST_F(NewProjectDlg, ItOpensWithOneRoomChosenAndTheSizeControlsHiddenAndEmpty)
{
    HM_GetOptions()->sDefaultUnit = "cm";
    CHmNewProjectDlg dialog(nullptr);
    // Children of a dialog that is not shown are never visible, so without this the checks for
    // hidden controls would prove nothing.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("New Project Wizard"));
    EXPECT_TRUE(Child<QRadioButton>(dialog, "Rd1OneRoom")->isChecked());
    EXPECT_FALSE(Child<QWidget>(dialog, "Ed2Width")->isVisible());
    EXPECT_FALSE(Child<QWidget>(dialog, "Chk2OpenWallEdit")->isVisible());
    EXPECT_TRUE(Child<QLineEdit>(dialog, "Ed2Width")->text().isEmpty());
    Keep(dialog, "new-project-one-room.png");
}

TEST_F(NewProjectDlg, AnApartmentInCentimetresProposes500By300AndKeepsEditedSizes)
{
    HM_GetOptions()->sDefaultUnit = "cm";
    CHmNewProjectDlg dialog(nullptr);
    dialog.show();
    ChooseApartment(dialog);
    auto* width = Child<QLineEdit>(dialog, "Ed2Width");
    auto* height = Child<QLineEdit>(dialog, "Ed2Height");
    EXPECT_TRUE(width->isVisible());
    EXPECT_EQ(width->text(), "500");
    EXPECT_EQ(height->text(), "300");
    Keep(dialog, "new-project-apartment.png");
    // Leaving the apartment and choosing it again must not put the proposed 500 back over the
    // typed 420.
    width->setText("420");
    Child<QRadioButton>(dialog, "Rd1OneRoom")->click();
    ChooseApartment(dialog);
    EXPECT_EQ(width->text(), "420");
    EXPECT_EQ(height->text(), "300");
}

// 5 m becomes 500 cm, then 500 / 2.54 = 196.85 gives 197 and 300 / 2.54 = 118.11 gives 118.
TEST_F(NewProjectDlg, ChangingTheUnitConvertsTheSizesToWholeNumbers)
{
    HM_GetOptions()->sDefaultUnit = "m";
    CHmNewProjectDlg dialog(nullptr);
    ChooseApartment(dialog);
    auto* width = Child<QLineEdit>(dialog, "Ed2Width");
    auto* height = Child<QLineEdit>(dialog, "Ed2Height");
    EXPECT_EQ(width->text(), "5");
    ChooseUnit(dialog, CHmUnits::eCentimeter);
    EXPECT_EQ(width->text(), "500");
    EXPECT_EQ(height->text(), "300");
    EXPECT_EQ(Child<QLabel>(dialog, "Lb2Unit1")->text(), QString(CHmUnits::wsUnitText[CHmUnits::eCentimeter]));
    ChooseUnit(dialog, CHmUnits::eInch);
    EXPECT_EQ(width->text(), "197");
    EXPECT_EQ(height->text(), "118");
    // Text that is no length stays as typed.
    height->setText("abc");
    ChooseUnit(dialog, CHmUnits::eMillimeter);
    // Converted from the rounded text and not from the first size: 197 x 25.4 = 5003.8 gives 5004,
    // where 500 cm would give 5000.
    EXPECT_EQ(width->text(), "5004");
    EXPECT_EQ(height->text(), "abc");
}

TEST_F(NewProjectDlg, OkWithAnApartmentStartsAWalledProjectOfTheTypedSize)
{
    HM_GetOptions()->sDefaultUnit = "cm";
    CHmNewProjectDlg dialog(nullptr);
    ChooseApartment(dialog);
    Child<QLineEdit>(dialog, "Ed2Width")->setText("640");
    Child<QLineEdit>(dialog, "Ed2Height")->setText("380");
    // Unchecked so that OK ends without an editor, which the last check relies on.
    Child<QCheckBox>(dialog, "Chk2OpenWallEdit")->setChecked(false);
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.IsOneRoom());
    CHmProject* project = m_pCore->m_pProject;
    EXPECT_EQ(project->m_nUnit, CHmUnits::eCentimeter);
    EXPECT_DOUBLE_EQ(project->m_dWidth, 640);
    EXPECT_DOUBLE_EQ(project->m_dHeight, 380);
    EXPECT_EQ(project->GetFloor()->m_Walls.GetWallCount(), 4);
    EXPECT_EQ(m_pCore->GetActiveEditor(), nullptr);
}

// The fallback is 100 in the chosen unit, here inches, and is not converted from centimetres. The
// wall editor box is left as the dialog sets it, which is checked.
TEST_F(NewProjectDlg, ClearedSizesStartA100By100ProjectAndWithWallsOpensTheWallEditor)
{
    HM_GetOptions()->sDefaultUnit = "cm";
    CHmNewProjectDlg dialog(nullptr);
    ChooseApartment(dialog);
    ChooseUnit(dialog, CHmUnits::eInch);
    Child<QLineEdit>(dialog, "Ed2Width")->clear();
    Child<QLineEdit>(dialog, "Ed2Height")->clear();
    PressOk(dialog);
    CHmProject* project = m_pCore->m_pProject;
    EXPECT_EQ(project->m_nUnit, CHmUnits::eInch);
    EXPECT_DOUBLE_EQ(project->m_dWidth, 100);
    EXPECT_DOUBLE_EQ(project->m_dHeight, 100);
    ASSERT_NE(m_pCore->GetActiveEditor(), nullptr);
    EXPECT_TRUE(m_pCore->m_pWallEditor->IsActive());
}

TEST_F(NewProjectDlg, OkWithOneRoomStartsNothingAndReportsTheChoiceAndUnit)
{
    HM_GetOptions()->sDefaultUnit = "cm";
    // 321 x 123 matches neither the proposed 500 x 300 nor the fallback 100 x 100, so a project
    // started by mistake would show in the width.
    m_pCore->StartNewProject(321, 123, CHmUnits::eCentimeter, false);
    CHmNewProjectDlg dialog(nullptr);
    ChooseUnit(dialog, CHmUnits::eMillimeter);
    PressOk(dialog);
    EXPECT_TRUE(dialog.IsOneRoom());
    // The dialog reports millimetres while the open project stays in centimetres, so the caller
    // has to take the unit from the dialog.
    EXPECT_EQ(dialog.GetSelectedUnit(), CHmUnits::eMillimeter);
    EXPECT_DOUBLE_EQ(m_pCore->m_pProject->m_dWidth, 321);
    EXPECT_EQ(m_pCore->m_pProject->m_nUnit, CHmUnits::eCentimeter);
}

TEST_F(NewProjectDlg, CancelChangesNothing)
{
    m_pCore->StartNewProject(321, 123, CHmUnits::eCentimeter, false);
    CHmNewProjectDlg dialog(nullptr);
    // Choosing the apartment first gives Cancel sizes to discard; with one room OK would start
    // nothing either.
    ChooseApartment(dialog);
    Child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(m_pCore->m_pProject->m_dWidth, 321);
}
