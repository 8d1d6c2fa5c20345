// The object listing panel: which objects get rows, grouping of equal ones,
// the rows' colours, the selection in both directions, the export options
// and the text that goes to the clipboard, read back as CSV by Python.

#include "app/AppTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <tuple>

#include "document/Floor.h"
#include "foundation/Options.h"
#include "print/PartListExportDlg.h"
#include "print/PartListForm.h"
#include "support/ShippedLanguage.h"

namespace
{
// Fixture for the listing tests. A test fills the floor through AddChair, sets the stored options,
// then lets MakePanel build a panel that is read through Table and Cell. Changes made straight to
// a part reach the table only after another RefreshListing.
class PartListingTest : public AppCoreTest
{
protected:
    PartListingTest()
    {
        // The hooks are static and the options outlive a single test, so both are cleared before
        // each one. Empty strings mean the default layout (Caption and Size columns, no grouping)
        // and an export dialog with nothing ticked.
        CHmPartListForm::s_Hooks = {};
        HM_GetOptions()->sPartListingOptions = "";
        HM_GetOptions()->sListExportOptions = "";
    }

    // A chair of 120 × 60 × 75 cm at (x, y) for 12.50.
    int AddChair(double x, double y, const char* caption = "Chair")
    {
        CHmPart* part = AddPart(x, y, 21);
        part->m_sCaption = caption;
        part->m_dWidth = 120;
        part->m_dHeight = 60;
        part->m_dZHeight = 75;
        // Prices are whole cents: 1250 is exported as 12.5.
        part->m_nPrice = 1250;
        // The new part is the last one, so its index is the count less one. Tests keep this index
        // and go through Part() for each access.
        return Floor()->GetPartCount() - 1;
    }
    CHmPart& Part(int index) { return Floor()->m_Parts[static_cast<size_t>(index)]; }

    std::unique_ptr<CHmPartListForm> MakePanel()
    {
        // The constructor reads sPartListingOptions, so a test that wants a particular layout must
        // store it before this call. The export options are read later, when the text is built or
        // the dialog opens.
        auto panel = std::make_unique<CHmPartListForm>();
        panel->resize(420, 300);
        panel->show();
        panel->RefreshListing();
        return panel;
    }
    static QTableWidget* Table(CHmPartListForm& panel) { return panel.Form()->PartView; }
    static QString Cell(CHmPartListForm& panel, int row, int column)
    {
        const QTableWidgetItem* item = Table(panel)->item(row, column);
        // The marker keeps a missing item apart from an empty cell, so a comparison with "" fails
        // when the cell was never filled.
        return item ? item->text() : QString("<none>");
    }
    static void KeepGrab(QWidget& widget, const char* name)
    {
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        EXPECT_TRUE(widget.grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name));
    }
    static void ShowColumn(CHmPartListForm& panel, int column)
    {
        // Each action carries its column number as data. Triggering toggles the column, so one
        // that is already shown is left alone instead of being hidden.
        for (QAction* action : panel.ColumnMenu()->actions())
            if (action->data().toInt() == column && !action->isChecked())
                action->trigger();
    }
    // A click on the button's circle, where a person clicks it.
    static void ClickRadio(QRadioButton* button)
    {
        // Six pixels from the left edge at half height hits the circle itself. The middle of a
        // button stretched by its layout could lie beyond the label, where a click does not count.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }
    // Answers the export options with the given setup, then OK.
    static void AnswerExportDialog(std::function<void(Ui_CHmPartListExportDlg&)> setUp)
    {
        // Must be called before the code that opens the dialog: that code blocks in the dialog's
        // own event loop, and the timer fires inside it. setUp is captured by value because this
        // function has returned by then.
        QTimer::singleShot(0, [setUp] {
            auto* dialog = qobject_cast<CHmPartListExportDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            setUp(*dialog->Form());
            // The picture is taken after setUp and before OK, while the dialog is still open with
            // the answers visible.
            KeepGrab(*dialog, "part_list_export_dialog.png");
            dialog->Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
    }
};

TEST_F(PartListingTest, DrawingAidsDeletedObjectsAndHiddenLayersGetNoRow)
{
    AddChair(100, 100);
    AddPart(50, 50, 0)->m_sCaption = "Rectangle";
    // With these six, ten parts are added in all, and only the first chair and the rectangle may
    // be listed.
    for (int type : {9, 10, 11, 14, 17, 20})
        AddPart(10, 10, type)->m_sCaption = "aid";
    AddChair(100, 100, "Deleted");
    // The part stays in m_Parts and is only flagged as unused, so the listing has to check the
    // flag and cannot rely on the part count.
    Part(Floor()->GetPartCount() - 1).m_bUsed = false;
    Floor()->m_Layers.AddLayer("Hidden");
    // The added layer has index 1, the number given to the last chair below.
    Floor()->m_Layers.SetVisible(1, false);
    AddChair(100, 100, "On hidden layer");
    Part(Floor()->GetPartCount() - 1).m_nLayer = 1;

    auto panel = MakePanel();
    ASSERT_EQ(Table(*panel)->rowCount(), 2);
    QStringList captions{Cell(*panel, 0, 0), Cell(*panel, 1, 0)};
    // Sorted so that the check does not depend on the order of the rows.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Chair", "Rectangle"}));
}

TEST_F(PartListingTest, ThreeEqualChairsGroupIntoOneRowWithTheirTotalPrice)
{
    AddChair(100, 100);
    AddChair(300, 100);
    AddChair(200, 250);
    Part(2).m_dRotation = 90; // position and rotation may differ within a group
    const int table = AddChair(150, 150, "Table");
    Part(table).m_nPrice = 9900;

    auto panel = MakePanel();
    panel->Form()->BtnGroupByType->click();
    ASSERT_EQ(Table(*panel)->rowCount(), 2);
    // The row order is not assumed; with two rows the table's row is simply 1 - chairRow.
    int chairRow = Cell(*panel, 0, 0).startsWith("Chair") ? 0 : 1;
    EXPECT_EQ(Cell(*panel, chairRow, 0), QString::fromUtf8("Chair (3\u00d7)"));
    // Columns 3 and 4 stay empty in the group's row, because the three chairs do not agree on
    // position and rotation.
    EXPECT_EQ(Cell(*panel, chairRow, 3), "");
    EXPECT_EQ(Cell(*panel, chairRow, 4), "");
    EXPECT_EQ(Cell(*panel, 1 - chairRow, 0), "Table");
    ASSERT_EQ(panel->GroupMembers().size(), 2u);
    // A group holds part indices in the order of m_Parts. The chairs come first here whichever
    // table row shows them.
    EXPECT_EQ(panel->GroupMembers()[0], (CHmPartGroupIds{0, 1, 2}));
    // The total counts every member of a group and not each row once: 3 * 1250 + 9900 = 13650
    // cents.
    EXPECT_EQ(panel->Form()->LbTotalPrice->text(), "Total price: " + HM_ListingPriceText(3 * 1250 + 9900));
    KeepGrab(*panel, "part_list_grouped.png");

    // A different fill colour or price makes its own group.
    Part(1).SetFillColor(0x123456);
    Part(2).m_nPrice = 1;
    panel->RefreshListing();
    // Part 0 keeps the old look, part 1 has its own colour, part 2 its own price, and the table
    // makes the fourth row.
    EXPECT_EQ(Table(*panel)->rowCount(), 4);
}

TEST_F(PartListingTest, ObjectsBeyondTheEnlargedPlanEdgeAreMarked)
{
    m_pProject->m_dWidth = 500;
    m_pProject->m_dHeight = 300;
    // In part coordinates the enlarged plan ends at 500 + 2 * 60 = 620. A part at exactly 620
    // still counts as inside, one at 620.5 does not.
    m_pProject->m_Margins = CHmDRect{60, 60, 60, 60};
    AddChair(500 + 120, 100, "On the edge");
    AddChair(500 + 120.5, 100, "Beyond");
    auto panel = MakePanel();
    for (int row = 0; row < 2; ++row)
    {
        const QBrush brush = Table(*panel)->item(row, 0)->background();
        if (Cell(*panel, row, 0) == "Beyond")
            EXPECT_EQ(brush.color(), QColor(255, 220, 220));
        else
            EXPECT_NE(brush.color(), QColor(255, 220, 220));
    }
    KeepGrab(*panel, "part_list_outside.png");
}

TEST_F(PartListingTest, SelectionFollowsFromTheTableToThePlanAndBack)
{
    AddChair(100, 100, "A");
    AddChair(200, 100, "B");
    AddChair(300, 100, "C");
    auto panel = MakePanel();
    QTableWidget* table = Table(*panel);
    // Sorting by caption gives A, B, C, so from here on a row number equals the part's index.
    table->sortItems(0);
    table->selectRow(1);
    EXPECT_FALSE(Part(0).m_bSelected);
    EXPECT_TRUE(Part(1).m_bSelected);
    EXPECT_FALSE(Part(2).m_bSelected);

    // Now the other direction: only the core's selection changes, and the panel takes it over at
    // the next refresh.
    m_pCore->ClearSelection(false);
    m_pCore->AddToSelection(2, false);
    panel->RefreshListing();
    // Without this check the loop below would pass on an empty selection.
    ASSERT_FALSE(table->selectedItems().isEmpty());
    for (const QTableWidgetItem* item : table->selectedItems())
        EXPECT_EQ(item->row(), 2);
    EXPECT_EQ(table->currentRow(), 2);
}

TEST_F(PartListingTest, SelectingAGroupRowSelectsEveryMember)
{
    AddChair(100, 100);
    AddChair(200, 100);
    AddChair(300, 100, "Other");
    auto panel = MakePanel();
    panel->Form()->BtnGroupByType->click();
    Table(*panel)->selectRow(Cell(*panel, 0, 0).startsWith("Chair") ? 0 : 1);
    EXPECT_TRUE(Part(0).m_bSelected);
    EXPECT_TRUE(Part(1).m_bSelected);
    EXPECT_FALSE(Part(2).m_bSelected);
}

TEST_F(PartListingTest, SizeInOneColumnWithTabsGivesTheExactClipboardText)
{
    AddChair(100, 100);
    auto panel = MakePanel();
    // Nothing is stored yet, so the dialog opens with every box unticked and each click here
    // switches something on. ChkSizeAll ticks the three size boxes together.
    AnswerExportDialog([](Ui_CHmPartListExportDlg& ui) {
        ui.ChkColHeadings->click();
        ui.RbColSepTab->click();
        ui.ChkSizeAll->click();
        ui.RbSizeSepX->click();
        ui.RbPosSepComma->click();
        EXPECT_TRUE(ui.ChkSizeW->isChecked() && ui.ChkSizeL->isChecked() && ui.ChkSizeH->isChecked());
    });
    QGuiApplication::clipboard()->setText("before");
    panel->CopyToClipboard1Click();
    // The stored form is six flags (three for size, then three for position), the size separator,
    // the position separator, a number and the column separator, each part ended by a tilde. In
    // the number, 1 stands for headings and 2 for rotation.
    EXPECT_EQ(HM_GetOptions()->sListExportOptions, "111000~x~, ~1~\t~");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Caption\tSize (WxLxH) [cm]\nChair\t120x60x75\n");
}

TEST_F(PartListingTest, CancelInTheExportOptionsLeavesClipboardAndSetting)
{
    AddChair(100, 100);
    auto panel = MakePanel();
    // Only the width is ticked here, so the click on ChkSizeAll would turn the flags into 111000
    // if Cancel stored anything.
    HM_GetOptions()->sListExportOptions = "100000~x~, ~0~;~";
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CHmPartListExportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Form()->ChkSizeAll->click();
        dialog->Form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    QGuiApplication::clipboard()->setText("before");
    panel->CopyToClipboard1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(HM_GetOptions()->sListExportOptions, "100000~x~, ~0~;~");
}

TEST_F(PartListingTest, ExportOptionsOpenWithSemicolonsTheFirstTime)
{
    // The constructor alone reads the stored options, so the dialog need not be shown. An empty
    // setting gives a custom semicolon for all three separators.
    CHmPartListExportDlg dialog(nullptr);
    const Ui_CHmPartListExportDlg& ui = *dialog.Form();
    EXPECT_TRUE(ui.RbColSepCustom->isChecked() && ui.RbSizeSepCustom->isChecked() && ui.RbPosSepCustom->isChecked());
    EXPECT_EQ(ui.EdColSepCustom->text(), ";");
    EXPECT_FALSE(ui.ChkColHeadings->isChecked() || ui.ChkSizeW->isChecked() || ui.ChkPosZ->isChecked());
    EXPECT_EQ(dialog.SaveToString(), "000000~;~;~0~;~");

    // The position separator here is a bare comma. The comma button stands for a comma and a
    // space, so this value belongs in the custom field. The 2 ticks rotation and leaves the
    // headings off.
    HM_GetOptions()->sListExportOptions = "010000~x~,~2~\t~";
    CHmPartListExportDlg stored(nullptr);
    EXPECT_TRUE(stored.Form()->RbPosSepCustom->isChecked());
    EXPECT_EQ(stored.Form()->EdPosSepCustom->text(), ",");
    EXPECT_TRUE(stored.Form()->ChkRotation->isChecked());
    EXPECT_TRUE(stored.Form()->RbColSepTab->isChecked());
}

// Each separator is its own choice: a click on the button already chosen
// keeps it chosen, a click in one group changes no other, and the controls
// carry their names.
TEST_F(PartListingTest, EachSeparatorIsOneGroupWithOneButtonChosenAtEveryMoment)
{
    for (const int languageId : {1033, 1031})
    {
        SCOPED_TRACE("language " + std::to_string(languageId));
        // The language must be chosen before the dialog is built, and the object lives until the
        // end of the pass. 1033 is English, 1031 German.
        CHmShippedLanguage language(languageId);
        ASSERT_TRUE(language.Selected());
        // Gives every group a chosen button from the start: tab, x, and comma with space.
        HM_GetOptions()->sListExportOptions = "111000~x~, ~1~\t~";
        CHmPartListExportDlg dialog(nullptr);
        dialog.show();
        const Ui_CHmPartListExportDlg& ui = *dialog.Form();
        const std::vector<std::vector<QRadioButton*>> groups = {
            {ui.RbColSepTab, ui.RbColSepCustom},
            {ui.RbSizeSepTab, ui.RbSizeSepX, ui.RbSizeSepCustom},
            {ui.RbPosSepTab, ui.RbPosSepComma, ui.RbPosSepCustom}};
        auto chosen = [](const std::vector<QRadioButton*>& group) {
            std::vector<QRadioButton*> on;
            for (QRadioButton* b : group)
                if (b->isChecked())
                    on.push_back(b);
            return on;
        };
        // Every button is clicked twice in a row, so the second click always lands on one that is
        // already chosen. After each click all three groups must still have exactly one button on.
        for (const auto& group : groups)
            for (QRadioButton* button : group)
                for (int click = 0; click < 2; ++click)
                {
                    SCOPED_TRACE(button->objectName().toStdString() + " click " + std::to_string(click + 1));
                    ClickRadio(button);
                    EXPECT_EQ(chosen(group), std::vector<QRadioButton*>{button});
                    for (const auto& other : groups)
                        EXPECT_EQ(chosen(other).size(), 1u);
                }

        const char* names[] = {"ChkColHeadings", "LbColSep", "RbColSepTab", "RbColSepCustom", "EdColSepCustom",
                               "BoxSize", "ChkSizeW", "ChkSizeL", "ChkSizeH", "ChkSizeAll", "LbSizeSep",
                               "RbSizeSepTab", "RbSizeSepX", "RbSizeSepCustom", "EdSizeSepCustom", "BoxPositions",
                               "ChkPosX", "ChkPosY", "ChkPosZ", "ChkPosAll", "LbPosSep", "RbPosSepTab",
                               "RbPosSepComma", "RbPosSepCustom", "EdPosSepCustom", "ChkRotation", "buttonBox"};
        // findChildren also searches nested widgets, so a count of 1 rules out both a missing name
        // and one used twice.
        for (const char* name : names)
            EXPECT_EQ(dialog.findChildren<QWidget*>(name).size(), 1) << name;
        EXPECT_EQ(ui.RbColSepTab->text(), languageId == 1031 ? "Tabulator" : "Tab");
    }
}

TEST_F(PartListingTest, TabColumnsClickedTwiceStillGiveTabsOnTheClipboard)
{
    AddChair(100, 100);
    auto panel = MakePanel();
    // Tab is already the stored column separator, so both clicks below hit the chosen button.
    HM_GetOptions()->sListExportOptions = "100000~x~, ~1~\t~";
    AnswerExportDialog([](Ui_CHmPartListExportDlg& ui) {
        ClickRadio(ui.RbColSepTab);
        ClickRadio(ui.RbColSepTab);
    });
    panel->CopyToClipboard1Click();
    EXPECT_EQ(HM_GetOptions()->sListExportOptions, "100000~x~, ~1~\t~");
    // Eight characters are the seven of "Caption" and the separator after it.
    EXPECT_EQ(QGuiApplication::clipboard()->text().left(8), "Caption\t");
}

TEST_F(PartListingTest, GroupedExportCountsAndTotalsAndPricesKeepTheirCents)
{
    for (int k = 0; k < 4; ++k)
        AddChair(100 + 50 * k, 100);
    Part(0).m_nPrice = Part(1).m_nPrice = Part(2).m_nPrice = Part(3).m_nPrice = 1234567;
    auto panel = MakePanel();
    ShowColumn(*panel, CHmPartListForm::eColPrice);
    ShowColumn(*panel, CHmPartListForm::eColGrid);
    panel->Form()->BtnGroupByType->click();
    // No size flag is set, so the Size column is left out although the panel shows it. Of the
    // position only Y is asked for, the one coordinate the four chairs share.
    HM_GetOptions()->sListExportOptions = "000010~x~, ~1~;~";
    double x = Part(0).m_dPosX, y = Part(0).m_dPosY;
    // Converts x and y in place: the listing gives local coordinates, while parts store image
    // coordinates.
    m_pCore->TranslateCoordImageToLocal(x, y);
    // The count has its own column, so the caption is plain "Chair". Grid is empty because the
    // chairs stand in different places. 4 * 1234567 = 4938268 cents gives 49382.68; seven digits
    // are needed, as rounding to six would turn 12345.67 into 12345.7.
    const CHmString expected = CHmString("Caption;Count;Position (X,Y,Z) [cm];Grid;Price;Total price\n") +
                               "Chair;4;" + CHmString(y) + ";;12345.67;49382.68\n";
    EXPECT_EQ(panel->BuildExportText().str(), expected.str());
}

TEST_F(PartListingTest, TheCommaSeparatedTextReadsBackCellForCellInPython)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    AddChair(100, 100, "Chair");
    AddChair(200, 100, "Desk");
    Part(1).m_dWidth = 140.5;
    Part(1).m_sCustomID = "D-1";
    auto panel = MakePanel();
    ShowColumn(*panel, CHmPartListForm::eColID);
    ShowColumn(*panel, CHmPartListForm::eColPrice);
    // Fixes the row order that the expected text relies on: Chair, then Desk.
    Table(*panel)->sortItems(0);
    // The size separator equals the column separator, so width and length become two cells, each
    // with its own heading, in place of one Size column.
    HM_GetOptions()->sListExportOptions = "110000~,~, ~1~,~";
    const CHmString text = panel->BuildExportText();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csvPath = dir.filePath("listing.csv");
    QFile file(csvPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written as raw bytes in binary mode, so Python sees the exact line ends and encoding of the
    // export.
    file.write(text.c_str(), text.Length());
    file.close();
    QProcess reader;
    // Joining the cells with a bar makes their borders visible: the chair's empty ID shows up as
    // two bars in a row.
    reader.start(python, {"-c",
                          "import csv,sys\n"
                          "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                          "    for row in csv.reader(f):\n"
                          "        print('|'.join(row))\n",
                          csvPath});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()),
              "Caption|ID|Width|Length|Price\n"
              "Chair||120|60|12.5\n"
              "Desk|D-1|140.5|60|12.5\n");
}
} // namespace

namespace
{
// One stored layout string and what a panel built from it must report.
struct SStoredLayout
{
    const char* stored;
    // Bit n stands for column n, so the default 5 shows columns 0 and 2.
    int mask;
    bool grouped;
    int captionWidth;
    int idWidth;
};

class PartListingLayoutTest : public PartListingTest, public testing::WithParamInterface<SStoredLayout>
{
};

TEST_P(PartListingLayoutTest, StoredLayoutGivesColumnsGroupingAndWidths)
{
    HM_GetOptions()->sPartListingOptions = GetParam().stored;
    // Built directly, without MakePanel, because the layout has to be in place after the
    // constructor alone.
    CHmPartListForm panel;
    EXPECT_EQ(panel.ColumnMask(), GetParam().mask);
    EXPECT_EQ(panel.IsGrouped(), GetParam().grouped);
    EXPECT_EQ(panel.ColumnWidths()[0], GetParam().captionWidth);
    EXPECT_EQ(panel.ColumnWidths()[1], GetParam().idWidth);
    EXPECT_FALSE(panel.Form()->PartView->isColumnHidden(0));
}

// 32806 is 32768 + 38: the high bit means grouped, and 38 is 0x26, columns 1, 2 and 5. Bit 0 is
// added, giving 0x27. The sixth field is the caption width and the eleventh the ID width. Without
// the eleventh, mask and grouping fall back to the defaults, yet the caption width of 70 is kept.
// Zero widths count as not stored.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PartListingLayoutTest,
    testing::Values(SStoredLayout{"", 5, false, 90, 50},                                    // nothing stored
                    SStoredLayout{"0~0~0~300~400~0~0~0~0~0~0~", 5, false, 90, 50},          // flags 0, widths 0
                    SStoredLayout{"32806~0~0~300~400~70~1~1~1~1~66~", 0x27, true, 70, 66}, // bit 0 clear, grouped
                    SStoredLayout{"32806~0~0~300~400~70~1~1~1~1~", 5, false, 70, 50}));     // no ID width: old layout

TEST_F(PartListingTest, SavedLayoutReadsBackAsItWasWritten)
{
    HM_GetOptions()->sPartListingOptions = "32806~0~0~300~400~70~121~122~41~56~66~";
    CHmPartListForm panel;
    // The same 300 by 400 as in the stored string, so those two fields can come back unchanged.
    panel.resize(300, 400);
    panel.Form()->PartView->setColumnWidth(0, 222); // dragged widths are not kept
    panel.SaveOptions();
    // The Caption column is always shown, so bit 0 comes back set.
    EXPECT_EQ(HM_GetOptions()->sPartListingOptions.str(), "32807~0~0~300~400~70~121~122~41~56~66~");
}
} // namespace

namespace
{
TEST_F(PartListingTest, SearchIgnoresAccentsAndCaseAndReturnMovesToTheNextMatch)
{
    AddChair(100, 100, "\xc3\x89tag\xc3\xa8re"); // Étagère
    AddChair(200, 100, "Bed");
    AddChair(300, 100, "Shelf");
    Part(1).m_sCustomID = "E-7";
    auto panel = MakePanel();
    QTableWidget* table = Table(*panel);
    table->sortItems(0); // Bed, Shelf, Étagère
    // All three captions contain an e once accents and case are ignored, so the search stops at
    // the first row and each Return moves one row on.
    panel->Form()->EdFind->setText("e");
    EXPECT_EQ(table->currentRow(), 0);
    panel->EdFindReturnPressed();
    EXPECT_EQ(table->currentRow(), 1);
    panel->EdFindReturnPressed();
    EXPECT_EQ(Cell(*panel, table->currentRow(), 0), QString::fromUtf8("\xc3\x89tag\xc3\xa8re"));

    // IDs are searched only while their column is shown.
    panel->Form()->EdFind->setText("e-7");
    // Nothing matches while the ID column is hidden, and the current row stays where the last
    // search left it.
    EXPECT_EQ(Cell(*panel, table->currentRow(), 0), QString::fromUtf8("\xc3\x89tag\xc3\xa8re"));
    ShowColumn(*panel, CHmPartListForm::eColID);
    // A different text is needed, since setting the same text again sends no change signal and
    // would start no search.
    panel->Form()->EdFind->setText("e-");
    EXPECT_EQ(Cell(*panel, table->currentRow(), 0), "Bed");
}

TEST_F(PartListingTest, SizeSortsByAreaAndPriceByValueWithEmptyCellsForNoPrice)
{
    const int small = AddChair(100, 100, "Small");
    // By area 90 * 60 = 5400 comes before 120 * 60 = 7200.
    Part(small).m_dWidth = 90; // 90 × 60: the text "90 ..." sorts after "120 ..."
    const int free = AddChair(200, 100, "Free");
    Part(free).m_nPrice = 0;
    const int refund = AddChair(300, 100, "Refund");
    Part(refund).m_nPrice = -500;
    auto panel = MakePanel();
    QTableWidget* table = Table(*panel);
    table->sortItems(CHmPartListForm::eColSize);
    EXPECT_EQ(Cell(*panel, 0, 0), "Small");
    table->sortItems(CHmPartListForm::eColPrice);
    // By value the order is -500, 0, 1250. The first two show the same empty cell, so the order
    // must come from the number and not from the cell's text.
    EXPECT_EQ(Cell(*panel, 0, 0), "Refund");
    EXPECT_EQ(Cell(*panel, 1, 0), "Free");
    EXPECT_EQ(Cell(*panel, 0, CHmPartListForm::eColPrice), "");
    EXPECT_EQ(Cell(*panel, 1, CHmPartListForm::eColPrice), "");
    // A refill keeps the user's sort column.
    panel->RefreshListing();
    EXPECT_EQ(Cell(*panel, 0, 0), "Refund");
}
} // namespace

TEST_F(PartListingTest, UnderTheSideEditorRowsShowThePlanSizesWithHeightAndNoObjectIsMarkedOutside)
{
    m_pProject->m_dWidth = 500;
    m_pProject->m_dHeight = 400;
    Floor()->m_Walls.SetAsBasicRect(500, 400, 10, 250);
    CHmPart* box = AddPart(100, 50, HM_PT_RECTANGLE);
    box->m_sCaption = "Box";
    box->m_dWidth = 40;
    box->m_dHeight = 20;
    box->m_dZHeight = 30;
    box->SetFillColor(HM_COLOR_NONE_MASK); // a plain outline: not shown in 3D
    box->m_bSelected = true;
    const int chair = AddChair(300, 200);
    Part(chair).m_bSelected = true;

    auto panel = MakePanel();
    ASSERT_EQ(Table(*panel)->rowCount(), 2);
    // Looks the row up by caption each time, because a refill may move it. A missing caption is
    // recorded as a failure, and row 0 is returned so that the test can go on.
    auto rowOf = [&](const char* caption) {
        for (int row = 0; row < Table(*panel)->rowCount(); ++row)
            if (Cell(*panel, row, 0) == caption)
                return row;
        ADD_FAILURE() << caption << " has no row";
        return 0;
    };
    const QString boxPlanSize = Cell(*panel, rowOf("Box"), 2);
    const QString chairPlanSize = Cell(*panel, rowOf("Chair"), 2);
    // 0xD7 is the multiplication sign: one means two dimensions, two mean three.
    ASSERT_EQ(boxPlanSize.count(QChar(0xD7)), 1) << "an object not shown in 3D lists width and length";
    ASSERT_EQ(chairPlanSize.count(QChar(0xD7)), 2) << "an object shown in 3D lists its height too";

    // Seen from side 2 the floor holds side-view copies (a 40 by 30 face,
    // 20 deep for the box); the rows give the plan's sizes back, and the
    // height for every object.
    ASSERT_TRUE(m_pCore->ActivateSideEditor(true, false, 2));
    panel->RefreshListing();
    ASSERT_EQ(Table(*panel)->rowCount(), 2);
    const CHmPart* boxCopy = nullptr;
    // The box is looked up again by caption, as the floor now holds the side-view copies and not
    // the plan's parts.
    for (const CHmPart& part : Floor()->m_Parts)
        if (part.m_bUsed && part.m_sCaption == CHmString("Box"))
            boxCopy = &part;
    ASSERT_NE(boxCopy, nullptr);
    // In the copy m_dHeight carries the plan's m_dZHeight of 30, no longer its depth of 20.
    EXPECT_DOUBLE_EQ(boxCopy->m_dHeight, 30) << "the copy is in side-view form";
    // Only the beginning is compared, since the cell now has the height after the plan's width and
    // length.
    EXPECT_EQ(Cell(*panel, rowOf("Box"), 2).left(boxPlanSize.size()), boxPlanSize);
    EXPECT_EQ(Cell(*panel, rowOf("Box"), 2).count(QChar(0xD7)), 2);
    EXPECT_EQ(Cell(*panel, rowOf("Chair"), 2), chairPlanSize);
    // An unmarked cell has the table's base colour, so comparing every cell with it shows that no
    // row is marked.
    const QBrush inside = Table(*panel)->palette().brush(QPalette::Base);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < Table(*panel)->columnCount(); ++column)
            EXPECT_EQ(Table(*panel)->item(row, column)->background().color(), inside.color()) << row << ", " << column;
    KeepGrab(*panel, "part_list_side_editor.png");

    // Back in the plan the outline loses its height again.
    ASSERT_TRUE(m_pCore->ActivateSideEditor(false, true, 0));
    panel->RefreshListing();
    EXPECT_EQ(Cell(*panel, rowOf("Box"), 2), boxPlanSize);
    EXPECT_EQ(Cell(*panel, rowOf("Chair"), 2), chairPlanSize);
}

TEST_F(PartListingTest, TheExportOptionsShowTheExportCommandsIcon)
{
    QAction exportAction(QIcon(":/icons/svg/tbExport.svg"), "Export", nullptr);
    ASSERT_FALSE(exportAction.icon().isNull());
    std::vector<int> asked;
    // Set before the dialog is built, because the constructor asks for the icon. Only code 36 gets
    // an action, and the list shows that it was asked for exactly once.
    CHmPartListForm::s_Hooks.findAction = [&](int code) -> QAction* {
        asked.push_back(code);
        return code == 36 ? &exportAction : nullptr;
    };
    CHmPartListExportDlg dialog(nullptr);
    EXPECT_EQ(asked, std::vector<int>{36});
    // Copies of an icon share their cache key, so equal keys prove that it is the same icon
    // without comparing pixels.
    EXPECT_EQ(dialog.windowIcon().cacheKey(), exportAction.icon().cacheKey());
    // The hook refers to local variables of this test, so it must not stay in the static after
    // they are gone.
    CHmPartListForm::s_Hooks = {};
}

TEST(ListingIcons, BothButtonsOfThePanelHaveTheirPictures)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    for (const char* name : {"groupobj", "coldef10"})
    {
        // Drawing the icon, and not just creating it, shows whether the resource exists and can be
        // rendered: a missing file gives a null pixmap.
        const QPixmap picture = QIcon(QString(":/icons/svg/%1.svg").arg(name)).pixmap(64, 64);
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_TRUE(picture.save(QString(VELLOMAR_ARTEFACTS) + "/listing_icon_" + name + ".png")) << name;
    }
}

TEST_F(PartListingTest, TheColumnButtonFollowsTheThemeAndTheGroupToggleKeepsItsColours)
{
    std::vector<std::tuple<QString, int, bool>> asked;
    // Records each request for a picture. It is in place before MakePanel so that the calls made
    // while the panel is built are caught too.
    CHmPartListForm::s_Hooks.scaledPixmap = [&](const QString& path, int size, bool dark) {
        asked.emplace_back(path, size, dark);
        QPixmap picture(size, size);
        picture.fill(dark ? Qt::white : Qt::blue);
        return picture;
    };
    auto panel = MakePanel();
    using Call = std::tuple<QString, int, bool>;
    // Each picture is asked for once, and the refresh in MakePanel adds no further call. The flag
    // is false for the grouping button and true for the column button.
    EXPECT_EQ(asked, (std::vector<Call>{{":/icons/svg/groupobj.svg", 16, false}, {":/icons/svg/coldef10.svg", 14, true}}));
    EXPECT_FALSE(panel->Form()->BtnGroupByType->icon().isNull());
    asked.clear();
    panel->UpdateButtonsWithAutoDarkIcons();
    // A theme update asks for the column button's picture alone.
    EXPECT_EQ(asked, (std::vector<Call>{{":/icons/svg/coldef10.svg", 14, true}}));
    CHmPartListForm::s_Hooks = {};
}

TEST_F(PartListingTest, TheGroupingButtonSaysWhatItDoesEvenWithoutALanguageFile)
{
    auto panel = MakePanel();
    // No language is loaded in this test, so the text is the one built into the panel.
    EXPECT_EQ(panel->Form()->BtnGroupByType->toolTip(), "Group by type");
}
