// The swatch browser snaps to the entry nearest the starting colour; the
// grouping colours dialog applies or undoes a grouping; the moulding dialog
// writes its moulding only on OK.

#include "colour/ColourTestSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "colour/ColorPickerDlgUi.h"
#include "colour/ColorSwatchDlg.h"
#include "colour/DecorMoldingDlg.h"
#include "widgets/CalculatorDlg.h"
#include "document/Floor.h"
#include "foundation/Options.h"
#include "graphics/ColorSwatches.h"
#include "walls/FloorPlanDef.h"
#include "foundation/Units.h"
#include "walls/PartTypeNames.h"

namespace
{
// Builds one swatch entry. The colour is 0x00BBGGRR, so 0x0000CC is a red with its red channel at
// 204 and 0xCC0000 a blue. The category groups entries in the sub-category box; where no entry has
// one, as in RAL Classic below, that box stays hidden.
CHmSwatchItem Entry(const char* name, unsigned colour, const char* category = "", bool rowBreak = false)
{
    CHmSwatchItem item;
    item.m_sName = name;
    item.m_sSubCategory = category;
    item.m_nColor = colour;
    item.m_bRowBreak = rowBreak;
    return item;
}

// The swatch library is global, so the fixture resets it on both sides of each test and fills it
// by hand in between. The tests lean on the order used here: they check item indices and fetch RAL
// Classic as swatch 0.
class SwatchTest : public ColourDialogTest
{
protected:
    SwatchTest()
    {
        HM_ResetColorSwatchLibrary();
        auto* ral = new CHmColorSwatch;
        ral->m_sName = "RAL Classic";
        ral->m_Items = {Entry("RAL 3020", 0x0000CC), Entry("RAL 6018", 0x00CC00, "", true),
                        Entry("RAL 5015", 0xCC0000), Entry("RAL 9010", 0xF0F0F0)};
        auto* other = new CHmColorSwatch;
        other->m_sName = "Abc Standard";
        other->m_Items = {Entry("A1", 0x000000)};
        auto* brand = new CHmColorSwatch;
        brand->m_sName = "Maker";
        // A swatch that isn't standard is listed under the commercial button, and this one only
        // while the user's country is DE.
        brand->m_bStandard = false;
        brand->m_Countries = {"DE"};
        brand->m_Items = {Entry("Warm", 0x2020FF, "Reds"), Entry("Deep", 0x0000AA, "Reds"),
                          Entry("Leaf", 0x00AA00, "Greens")};
        HM_GetColorSwatchLibrary()->m_Swatches = {ral, other, brand};
    }
    ~SwatchTest() override { HM_ResetColorSwatchLibrary(); }
};
} // namespace

TEST_F(SwatchTest, OKAtOnceReturnsTheEntryNearestTheStartingColourAndTheColourDialogTakesIt)
{
    CHmColorDialogParams request;
    // This red of 0xF0 is 36 away from the 0xCC of RAL 3020 and much further from the other
    // entries, so the browser must open on RAL 3020 without a click.
    request.m_nColor = 0x0000F0;
    CHmColorPickerDlg picker(&request, nullptr);
    CHmModalAnswers answers;
    // The answer is registered and armed before the click that opens the browser, because the
    // lambda has to run while the modal dialog is open. Pending() at zero proves that it ran;
    // without that check a browser that never opened would skip the expectations in here
    // unnoticed.
    HmAnswerModal<CHmColorSwatchDlg>(answers, [](CHmColorSwatchDlg* swatches) {
        EXPECT_EQ(swatches->windowTitle(), "RAL Classic");
        EXPECT_EQ(swatches->ChosenColor(), 0x0000CCu);
        EXPECT_TRUE(swatches->Form()->cbSubCatebory->isHidden());
        HmKeepGrab(swatches, "swatch-browser");
        swatches->Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    answers.Arm();
    picker.Form()->BtnPantone->click();
    ASSERT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(picker.CurrentColor(), 0x0000CCu);
    // OK stores the choice for next time: 1 for the standard button, then the name of the standard
    // swatch, then that of the brand, empty here because none was picked. The test on brands below
    // feeds in the same layout with 0 for commercial.
    EXPECT_EQ(HM_GetOptions()->sSwatchOptions, CHmString("1|RAL Classic||"));
}

TEST_F(SwatchTest, AFilterKeepsTheCurrentEntryFillsRowsAndOneMatchingNothingLeavesTheColour)
{
    CHmColorSwatchDlg dialog(0xCC0000, nullptr);
    QTableWidget* table = dialog.Form()->table;
    EXPECT_EQ(dialog.ChosenColor(), 0xCC0000u);
    // The row break after the second entry puts the third on a new row.
    EXPECT_EQ(table->rowCount(), 2);
    ASSERT_NE(table->currentItem(), nullptr);
    // Qt::UserRole holds the entry's index in m_Items, not its place in the table. RAL 5015 is
    // item 2 though it starts the second row, and it is still 2 once the filter has moved it.
    EXPECT_EQ(table->currentItem()->data(Qt::UserRole).toInt(), 2);

    // The match ignores case: "ral" finds all four names, which then fit in a single row.
    dialog.Form()->edFilter->setText("ral");
    EXPECT_EQ(table->rowCount(), 1) << "row breaks are ignored while filtering";
    ASSERT_NE(table->currentItem(), nullptr);
    EXPECT_EQ(table->currentItem()->data(Qt::UserRole).toInt(), 2);

    dialog.Form()->edFilter->setText("nothing");
    EXPECT_EQ(table->rowCount(), 0);
    // No cell is left to be current, so the colour has to come from the last choice and not from
    // the table.
    EXPECT_EQ(dialog.ChosenColor(), 0xCC0000u);
}

TEST_F(SwatchTest, BrandsListOnlySwatchesForTheUsersCountryAndSubCategoriesJumpToTheirNearestEntry)
{
    // Maker allows DE only, so for FR the list is empty, while the commercial button stays checked
    // because of the leading 0 in the options. The dialog has to open even with no swatch to show.
    HM_GetOptions()->sCountry = "FR";
    HM_GetOptions()->sSwatchOptions = "0|RAL Classic|Maker|";
    {
        CHmColorSwatchDlg dialog(0x0000BB, nullptr);
        EXPECT_TRUE(dialog.Form()->rbCommercial->isChecked());
        EXPECT_EQ(dialog.Form()->cbSwatch->count(), 0);
    }
    HM_GetOptions()->sCountry = "DE";
    // Deep at 0x0000AA is 17 away from the start, in red alone. Warm at 0x2020FF is 68 off in red
    // and 32 in both green and blue, so Deep wins although Warm comes first in the list.
    CHmColorSwatchDlg dialog(0x0000BB, nullptr);
    ASSERT_EQ(dialog.Form()->cbSwatch->count(), 1);
    EXPECT_FALSE(dialog.Form()->cbSubCatebory->isHidden());
    EXPECT_EQ(dialog.Form()->cbSubCatebory->currentText(), "Reds");
    EXPECT_EQ(dialog.ChosenColor(), 0x0000AAu);
    // Index 1 is Greens, the second category met in the items. Leaf is its one entry, so it is the
    // nearest there whatever the starting colour.
    dialog.Form()->cbSubCatebory->setCurrentIndex(1);
    EXPECT_EQ(dialog.ChosenColor(), 0x00AA00u);

    // Standards list their swatches by name.
    dialog.Form()->rbStandard->click();
    // Maker is left out, and name order puts Abc Standard first although RAL Classic was added
    // before it. The current swatch is the standard that the options string names, not the first
    // in the list.
    ASSERT_EQ(dialog.Form()->cbSwatch->count(), 2);
    EXPECT_EQ(dialog.Form()->cbSwatch->itemText(0), "Abc Standard");
    EXPECT_EQ(dialog.Form()->cbSwatch->currentText(), "RAL Classic");
}

TEST_F(SwatchTest, ASwatchWithElevenColumnsKeepsThemAndADoubleClickConfirmsThatCell)
{
    // The library holds pointers, so this changes the swatch itself, and it has to be done before
    // the dialog is built.
    CHmColorSwatch* ral = (*HM_GetColorSwatchLibrary())[0];
    ral->m_nColumns = 11;
    // Greys from 0x000000 to 0xE0E0E0; taking i modulo 15 keeps each channel within its byte.
    for (int i = 0; i < 20; ++i)
        ral->m_Items.push_back(Entry("Extra", 0x101010u * unsigned(i % 15)));
    CHmColorSwatchDlg dialog(0xCC0000, nullptr);
    dialog.show();
    QTableWidget* table = dialog.Form()->table;
    EXPECT_EQ(table->columnCount(), 11);
    // Cell (0, 1) is RAL 6018, the last entry before the row break, so the added entries can't
    // shift it.
    QTableWidgetItem* cell = table->item(0, 1);
    ASSERT_NE(cell, nullptr);
    const QRect box = table->visualItemRect(cell);
    // The clicks go to the viewport because visualItemRect gives viewport coordinates. The dialog
    // is shown but never run with exec(), so the confirmation is read from result().
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenColor(), 0x00CC00u);
}

// ---- The collections that ship ----

namespace
{
class ShippedSwatchTest : public ColourDialogTest
{
protected:
    // Points the data folder at the project's own resources and resets the library, so that
    // swatches filled in by hand in another test aren't listed. The remembered choice is cleared
    // too, so no stored button or swatch name decides what the browser opens with.
    ShippedSwatchTest()
    {
        HM_ResetColorSwatchLibrary();
        m_pCore->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
        HM_GetOptions()->sSwatchOptions.Clear();
        HM_GetOptions()->sCountry = "FR";
    }
    ~ShippedSwatchTest() override { HM_ResetColorSwatchLibrary(); }

    // Static, so that the lambda in the test, which captures nothing, can call it without a
    // fixture object.
    static QStringList Names(QComboBox* combo)
    {
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }
};
} // namespace

TEST_F(ShippedSwatchTest, TheBrowserListsTheShippedCollectionsAndChoosingAColourSetsIt)
{
    CHmColorDialogParams request;
    request.m_nColor = 0x808080;
    CHmColorPickerDlg picker(&request, nullptr);
    CHmModalAnswers answers;
    HmAnswerModal<CHmColorSwatchDlg>(answers, [](CHmColorSwatchDlg* swatches) {
        auto* form = swatches->Form();
        const QStringList standards = Names(form->cbSwatch);
        EXPECT_TRUE(standards.contains("Vellomar Palette")) << standards.join(", ").toStdString();
        EXPECT_TRUE(standards.contains("Vellomar Shades")) << standards.join(", ").toStdString();
        // The paint chart is a maker's card for every country.
        form->rbCommercial->click();
        // The whole list is compared, so a second brand open to FR would fail here. The standards
        // above are checked with contains() and may grow.
        EXPECT_EQ(Names(form->cbSwatch), QStringList{"Vellomar Paint Chart"});
        EXPECT_FALSE(form->cbSubCatebory->isHidden());
        form->rbStandard->click();
        form->cbSwatch->setCurrentIndex(form->cbSwatch->findText("Vellomar Shades"));
        // It opens on the group nearest the starting grey; the reds are a choice away.
        ASSERT_FALSE(form->cbSubCatebory->isHidden());
        form->cbSubCatebory->setCurrentIndex(form->cbSubCatebory->findText("Reds"));
        // The cell of the traffic red, clicked as a person would.
        int entry = -1;
        // A cell carries only its entry's index, so the entry is first looked up by name in the
        // library and the table is then searched for that index. Fixed row and column numbers
        // would tie the test to the layout of the shipped collection.
        CHmColorSwatchLibrary* library = HM_GetColorSwatchLibrary();
        for (int i = 0; i < library->size(); ++i)
            if ((*library)[i]->m_sName == CHmString("Vellomar Shades"))
                for (size_t k = 0; k < (*library)[i]->m_Items.size(); ++k)
                    if ((*library)[i]->m_Items[k].m_sName == CHmString("VS 3020"))
                        entry = int(k);
        ASSERT_GE(entry, 0);
        QTableWidget* table = form->table;
        QTableWidgetItem* cell = nullptr;
        for (int r = 0; r < table->rowCount() && !cell; ++r)
            for (int c = 0; c < table->columnCount() && !cell; ++c)
                if (table->item(r, c) && table->item(r, c)->data(Qt::UserRole).toInt() == entry)
                    cell = table->item(r, c);
        ASSERT_NE(cell, nullptr) << "no cell of VS 3020";
        // The cell may lie outside the visible part of the table, where a click on its rectangle
        // would miss the viewport, so scrolling has to come before visualItemRect.
        table->scrollToItem(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(cell).center());
        EXPECT_EQ(swatches->ChosenColor(), 0x2A2EC4u);
        HmKeepGrab(swatches, "swatch-browser-shipped");
        form->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    answers.Arm();
    picker.Form()->BtnPantone->click();
    ASSERT_EQ(answers.Pending(), 0u);
    // 0x2A2EC4 is red 196, green 46, blue 42. Finding it in the picker shows that OK carried the
    // colour on from the browser.
    EXPECT_EQ(picker.CurrentColor(), 0x2A2EC4u);
}

// ---- Grouping ----

namespace
{
// Each test starts with two selected rectangles, ready for GroupSelectedObjects, which brings up
// the grouping dialog. Apart from their position they differ in line and fill colour only, so
// those are the values on which the dialog has a choice to offer.
class GroupColourTest : public ColourDialogTest
{
protected:
    GroupColourTest()
    {
        m_pCore->m_bMainWndReady = true;
        m_pCore->m_dZoom = 1.0;
        Rect(0, 0, 0x0000FF, 0xFFFFFF);
        Rect(100, 0, 0x00FF00, 0x00FFFF);
        for (int i = 0; i < m_pProject->GetFloor()->GetPartCount(); ++i)
            m_pCore->AddToSelection(i, false);
    }
    // Fills in a part handed out by the floor. m_bUsed has to be set, because UsedCount counts
    // only parts that have it.
    void Rect(double x, double y, unsigned line, unsigned fill)
    {
        CHmPart* part = m_pProject->GetFloor()->GetNewObject(nullptr, true);
        part->m_bUsed = true;
        part->m_nType = HM_PT_RECTANGLE;
        part->m_dPosX = x;
        part->m_dPosY = y;
        part->m_dWidth = 100;
        part->m_dHeight = 50;
        part->m_dZHeight = 80;
        part->m_clLineColor = line;
        part->m_AppearFill.m_Material1.m_nColor = fill;
    }
    // Counts the parts in use and not the length of m_Parts, which may also hold unused ones.
    // Grouping the two rectangles takes the count from 2 to 1.
    int UsedCount()
    {
        int n = 0;
        for (const CHmPart& part : m_pProject->GetFloor()->m_Parts)
            n += part.m_bUsed ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(GroupColourTest, OKWritesTheChosenLineColourAndFillIntoTheGroup)
{
    CHmModalAnswers answers;
    HmAnswerModal<CHmGroupColorDlg>(answers, [](CHmGroupColorDlg* dialog) {
        Ui_CHmGroupColorDlg* ui = dialog->Form();
        EXPECT_EQ(ui->CbLineColor->count(), 2);
        EXPECT_TRUE(ui->CbLineColor->isEnabled());
        EXPECT_EQ(dialog->windowTitle(), "Complex Object");
        // One caption colour and one line style: nothing to choose there.
        EXPECT_EQ(ui->CbTextColor->count(), 1);
        EXPECT_FALSE(ui->CbTextColor->isEnabled());
        EXPECT_EQ(ui->CbLineStyle->count(), 1);
        EXPECT_FALSE(ui->CbLineStyle->isEnabled());
        HmKeepGrab(dialog, "grouping-colours");
        ui->CbLineColor->setCurrentIndex(1);
        ui->CbFillColor->setCurrentIndex(1);
        ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    answers.Arm();
    m_pCore->GroupSelectedObjects();
    ASSERT_EQ(answers.Pending(), 0u);
    ASSERT_EQ(m_Host.m_nGroupDialogs, 1);
    ASSERT_EQ(UsedCount(), 1);
    // The new group is the selection after the command, so m_nFirstSelected leads to it.
    const CHmPart* group = m_pProject->GetFloor()->SafeGetPart(m_pCore->m_nFirstSelected);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_nType, HM_PT_COMPLEX);
    EXPECT_EQ(group->m_clLineColor, 0x00FF00u);
    EXPECT_EQ(group->m_AppearFill.m_Material1.m_nColor, 0x00FFFFu);
}

TEST_F(GroupColourTest, CancelUndoesTheGroupingAndLeavesNoRedo)
{
    CHmModalAnswers answers;
    HmAnswerModal<CHmGroupColorDlg>(answers, [](CHmGroupColorDlg* dialog) {
        dialog->Form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    answers.Arm();
    m_pCore->GroupSelectedObjects();
    ASSERT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(UsedCount(), 2);
    EXPECT_EQ(m_Host.CallCount("OpenHelpTopic"), 0);
    for (const CHmPart& part : m_pProject->GetFloor()->m_Parts)
        if (part.m_bUsed)
            EXPECT_EQ(part.m_nType, HM_PT_RECTANGLE);
    // A plain undo would leave a redo step. After Cancel the grouping must not come back through
    // Redo either.
    EXPECT_FALSE(m_pCore->CanRedo());
}

// ---- Moulding ----

TEST_F(ColourDialogTest, TheMouldingChangesOnlyOnOKAndUnreadableSizesKeepTheirValues)
{
    CHmDecorativeMolding molding;
    molding.m_dHeight = 5.0;
    molding.m_dDepth = 2.0;
    molding.m_Appearance.m_Material1.m_nColor = 0x123456;
    // The dialog works on a pointer to the moulding, so this copy is what shows whether the first,
    // rejected dialog wrote anything through it.
    const CHmAppearance before = molding.m_Appearance;
    // Queues one answer for the colour dialog; the caller still has to arm it. The hex field reads
    // RRGGBB, so ff0000 is stored as 0x0000FF.
    auto chooseRed = [](CHmModalAnswers& answers) {
        HmAnswerModal<CHmColorPickerDlg>(answers, [](CHmColorPickerDlg* picker) {
            EXPECT_TRUE(picker->Form()->ChkTiling->isVisibleTo(picker));
            EXPECT_FALSE(picker->Form()->LbTexture->text().contains("3D"));
            picker->Form()->EdHTML->setText("ff0000");
            picker->Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
    };
    {
        CHmDecorMoldingDlg dialog(&molding, "Base molding", nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Base molding");
        EXPECT_EQ(dialog.Form()->EdHeight->text(), "5");
        EXPECT_EQ(dialog.Form()->EdThickness->text(), "2");
        CHmModalAnswers answers;
        chooseRed(answers);
        answers.Arm();
        QTest::mouseClick(dialog.Form()->ImgColor, Qt::LeftButton);
        ASSERT_EQ(answers.Pending(), 0u);
        // The picked colour is in the dialog's working copy at this point, and reject() has to
        // drop it.
        EXPECT_EQ(dialog.WorkingAppearance().m_Material1.m_nColor, 0x0000FFu);
        HmKeepGrab(&dialog, "moulding");
        dialog.reject();
    }
    EXPECT_EQ(molding.m_Appearance, before);

    CHmDecorMoldingDlg dialog(&molding, "Crown molding", nullptr);
    CHmModalAnswers answers;
    chooseRed(answers);
    answers.Arm();
    QTest::mouseClick(dialog.Form()->ImgColor, Qt::LeftButton);
    // "abc" isn't a number, so the height stays at 5. "-1.257" is one and is stored rounded to two
    // decimals as -1.26; a negative depth is accepted.
    dialog.Form()->EdHeight->setText("abc");
    dialog.Form()->EdThickness->setText("-1.257");
    dialog.accept();
    EXPECT_DOUBLE_EQ(molding.m_dHeight, 5.0);
    EXPECT_DOUBLE_EQ(molding.m_dDepth, -1.26);
    EXPECT_EQ(molding.m_Appearance.m_Material1.m_nColor, 0x0000FFu);
}

TEST_F(GroupColourTest, HelpOpensItsTopicAndEscapeOnlyClosesKeepingTheGroup)
{
    CHmModalAnswers answers;
    // Help leaves the dialog open, so the same lambda can go on to press Escape. Unlike the Cancel
    // button, Escape doesn't undo: one used part, the group, remains.
    HmAnswerModal<CHmGroupColorDlg>(answers, [this](CHmGroupColorDlg* dialog) {
        dialog->Form()->buttonBox->button(QDialogButtonBox::Help)->click();
        EXPECT_EQ(m_Host.CallCount("OpenHelpTopic"), 1);
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    answers.Arm();
    m_pCore->GroupSelectedObjects();
    ASSERT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(UsedCount(), 1);
}

TEST_F(ColourDialogTest, MouldingUnitsFollowTheProjectAndFeetAndInchesAreStoredAsInches)
{
    m_pProject->m_nUnit = CHmUnits::eMeter;
    CHmDecorativeMolding molding;
    {
        CHmDecorMoldingDlg dialog(&molding, "Base molding", nullptr);
        EXPECT_EQ(dialog.Form()->LbUnit1->text(), QString(CHmUnits::GetUnitText(CHmUnits::eMeter)));
        EXPECT_EQ(dialog.Form()->LbUnit2->text(), QString(CHmUnits::GetUnitText(CHmUnits::eMeter)));
    }
    // Unit and option are both set before the dialog is built. The text is then read as 1 * 12 + 6
    // and stored as 18.0.
    m_pProject->m_nUnit = CHmUnits::eInch;
    HM_GetOptions()->bConvertFeetInEdit = true;
    CHmDecorMoldingDlg dialog(&molding, "Base molding", nullptr);
    dialog.Form()->EdHeight->setText("1' 6\"");
    dialog.accept();
    EXPECT_DOUBLE_EQ(molding.m_dHeight, 18.0);
}

TEST_F(ColourDialogTest, TheMouldingsLengthEditsOpenTheCalculatorAndTakeItsResult)
{
    // Set before the dialog is built, since the check below expects the calculator to exist
    // already, with the dialog as its Qt parent.
    HM_GetOptions()->bUseIntegratedCalc = true;
    CHmDecorativeMolding molding;
    molding.m_dHeight = 5.0;
    molding.m_dDepth = 2.0;
    CHmDecorMoldingDlg dialog(&molding, "Base molding", nullptr);
    ASSERT_NE(dialog.Calculator(), nullptr);
    EXPECT_EQ(dialog.Calculator()->parent(), &dialog);
    // One calculator serves both fields, so each pass also checks that it is attached to the field
    // that got the key press.
    for (QLineEdit* edit : {dialog.Form()->EdThickness, dialog.Form()->EdHeight})
    {
        CHmModalAnswers answers;
        HmAnswerModal<CHmCalculatorDlg>(answers, [](CHmCalculatorDlg* calc) {
            // The keys enter 12 + 3, and Copy puts the 15 into the field. A calculator still open
            // after that is closed here, as a modal dialog left running would hold up the test.
            for (const char* key : {"Btn1", "Btn2", "BtnPlus", "Btn3", "BtnEq", "BtnCopy"})
                calc->findChild<QToolButton*>(key)->click();
            if (calc->isVisible())
                calc->reject();
        });
        answers.Arm();
        QTest::keyClick(edit, Qt::Key_C);
        ASSERT_EQ(answers.Pending(), 0u) << edit->objectName().toStdString();
        EXPECT_EQ(dialog.Calculator()->AttachedEdit(), edit);
        EXPECT_EQ(edit->text(), "15") << edit->objectName().toStdString();
    }
    // Up to here the results are only text in the fields; accept() turns them into the two sizes.
    dialog.accept();
    EXPECT_DOUBLE_EQ(molding.m_dDepth, 15.0);
    EXPECT_DOUBLE_EQ(molding.m_dHeight, 15.0);
}
