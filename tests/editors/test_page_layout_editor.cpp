// The page layout editor: the sheet a fresh layout gets for a page, the
// user's project waiting outside while the layout is edited, and the layout
// file written on acceptance, with a failed write reported and the work kept.

#include "app/AppTestSupport.h"

#include <QFileInfo>

#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/PrintSupport.h"
#include "editors/PageLayoutEditor.h"
#include "objects/Parts.h"
#include "support/PrintPageFixture.h"
#include "walls/PartTypeNames.h"

namespace
{

// Each test opens and closes the editor through the core's ActivatePageLayoutEditor: the first
// argument opens or closes, the second discards on closing. While the editor is open, Floor() and
// m_pProject give the layout, and after closing they give the user's project again, so what the
// helpers below find depends on when they are called.
class PageLayoutEditor : public AppCoreTest
{
protected:
    CHmPageLayoutEditor& Editor() { return *m_pCore->m_pPageLayoutEditor; }

    static CHmPrintPageInfo Page() { return HmTestPrintPage(); }
    // Gives the first page area in use on the current floor, or null. The pointer leads into
    // m_Parts, so fetch it anew after the editor opens or closes.
    const CHmPart* PageArea()
    {
        // Entries of m_Parts can be out of use, so the type alone does not prove that a page area
        // is there.
        for (const CHmPart& part : Floor()->m_Parts)
            if (part.m_bUsed && part.m_nType == HM_PT_PAGEAREA)
                return &part;
        return nullptr;
    }
    int PageAreaCount()
    {
        int n = 0;
        // The && yields a bool, which adds 1 for a match and 0 otherwise.
        for (const CHmPart& part : Floor()->m_Parts)
            n += part.m_bUsed && part.m_nType == HM_PT_PAGEAREA;
        return n;
    }
};

TEST_F(PageLayoutEditor, AFreshSheetFitsThePageAndItsPageAreaKeepsTheMargins)
{
    // The odd width and the single selected part mark the user's project, so the checks after
    // closing can tell it from the layout.
    m_pProject->m_dWidth = 1234;
    AddPart(50, 50);
    m_pCore->SetSelection(0, false);
    ASSERT_EQ(m_pCore->GetSelCount(), 1);
    CHmPrintPageInfo page = Page();
    const CHmString file = m_Host.DataPath("layout.vep");
    ASSERT_TRUE(m_pCore->ActivatePageLayoutEditor(true, false, file, &page));
    EXPECT_EQ(m_pProject->m_nUnit, 0);  // millimetres
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 209.97);
    EXPECT_DOUBLE_EQ(m_pProject->m_dHeight, 295.44);
    const CHmPart* area = PageArea();
    ASSERT_NE(area, nullptr);
    // Opposite margins are equal: 6.24 + 197.49 + 6.24 gives the sheet width of 209.97, and 40 +
    // 215.44 + 40 gives its height of 295.44.
    EXPECT_DOUBLE_EQ(area->m_dPosX, 6.24);
    EXPECT_DOUBLE_EQ(area->m_dPosY, 40);
    EXPECT_NEAR(area->m_dWidth, 197.49, 1e-9);
    EXPECT_NEAR(area->m_dHeight, 215.44, 1e-9);
    EXPECT_EQ(m_pCore->m_dZoom, 10.0);

    // Accepting writes the layout and gives the user's project back.
    EXPECT_TRUE(m_pCore->ActivatePageLayoutEditor(false, false, CHmString(), nullptr));
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_TRUE(QFileInfo(QString(file)).isFile());
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 1234);
    EXPECT_EQ(Floor()->GetPartCount(), 1);
    // The part comes back but its selection does not: one part was selected before opening, none
    // is now.
    EXPECT_EQ(m_pCore->GetSelCount(), 0);

    // Opened again, the written layout comes back with its one page area.
    ASSERT_TRUE(m_pCore->ActivatePageLayoutEditor(true, false, file, &page));
    // The file exists by now, so a count of exactly one also shows that no fresh page area was
    // added to the loaded one.
    EXPECT_EQ(PageAreaCount(), 1);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 209.97);
    // The answer must be queued before the key arrives, because the question is asked while the
    // key is being handled.
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    Editor().OnKeyDown(HmKey_Escape, 0);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 1234);
}

TEST_F(PageLayoutEditor, AFailedWriteIsReportedAndKeepsTheEditorOpenWithTheLayout)
{
    CHmPrintPageInfo page = Page();
    // The missing folder does not stop the editor from opening; it only makes the write on
    // acceptance fail.
    const CHmString file = m_Host.DataPath("no/such/folder/layout.vep");
    ASSERT_TRUE(m_pCore->ActivatePageLayoutEditor(true, false, file, &page));
    // Emptied here so that a message box found below can only come from the failed write.
    m_Host.ClearRecords();
    Editor().OnKeyDown(HmKey_Enter, 2);
    EXPECT_TRUE(Editor().IsActive());
    EXPECT_FALSE(m_Host.MsgBoxes().empty());
    EXPECT_NE(PageArea(), nullptr) << "the layout is still being edited";
    EXPECT_FALSE(QFileInfo(QString(file)).exists());
    // Discarding never writes and always closes.
    EXPECT_TRUE(m_pCore->ActivatePageLayoutEditor(false, true, CHmString(), nullptr));
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_FALSE(QFileInfo(QString(file)).exists());
}

TEST_F(PageLayoutEditor, TheEditorShowsItsClosingCommandsAndLeavesOtherKeysToTheCore)
{
    CHmPrintPageInfo page = Page();
    ASSERT_TRUE(m_pCore->ActivatePageLayoutEditor(true, false, m_Host.DataPath("l.vep"), &page));
    for (const int code : {HmCmd_AcceptAndClose, HmCmd_DiscardAndClose, HmCmd_Undo, HmCmd_Paste})
        EXPECT_TRUE(Editor().IsMainToolbarButtonVisible(static_cast<EHmMainToolbarButtonCode>(code))) << code;
    EXPECT_FALSE(Editor().IsMainToolbarButtonVisible(HmCmd_Copy));
    // False means that the editor has not used the key, which leaves it to the core.
    EXPECT_FALSE(Editor().OnKeyDown(HmKey_Delete, 0));
    // With the core in the middle of an interaction, Escape is passed on as well instead of
    // closing the layout.
    m_pCore->m_nInterActionState = 5;
    EXPECT_FALSE(Editor().OnKeyDown(HmKey_Escape, 0));
    EXPECT_TRUE(Editor().IsActive());
}

} // namespace
