// The object clipboard text is read by other instances of the program, so its
// header, its [Room] keys and the gapless Part numbering are checked as text;
// pasting must scale between units and place only same-floor pastes under the
// pointer.

#include "app/AppTestSupport.h"

#include "foundation/Units.h"
#include "walls/PartTypeNames.h"

namespace
{

// Pasting under the pointer needs a ready main window and a known zoom. At zoom 1.0 the pointer
// position can be compared with object coordinates directly.
class ClipboardTest : public AppCoreTest
{
protected:
    ClipboardTest()
    {
        m_pCore->m_bMainWndReady = true;
        m_pCore->m_dZoom = 1.0;
    }
    CHmPart* Rect(double x, double y)
    {
        CHmPart* part = AddPart(x, y, HM_PT_RECTANGLE);
        part->m_dWidth = 200;
        part->m_dHeight = 100;
        return part;
    }
    // Slots are counted by their used flag and not by the size of the list, because a cut object
    // need not give up its slot.
    int UsedCount()
    {
        int n = 0;
        for (const CHmPart& part : Floor()->m_Parts)
            n += part.m_bUsed ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(ClipboardTest, ThreeSelectedObjectsAreWrittenUnderTheHeaderAsPartsNumberedWithoutGaps)
{
    for (int i = 0; i < 6; ++i)
        Rect(10.0 * i, 0);
    // The chosen slots leave gaps on purpose: 0, 2 and 5 must come out as Part1, Part2 and Part3.
    // Slot 5 lies at x = 10 * 5 = 50, the value looked for after the third heading.
    for (int i : {0, 2, 5})
        m_pCore->AddToSelection(i, false);
    const std::string text = m_pCore->CopySelectedObjectsToClipboard().c_str();
    const std::string head = "[Vellomar Clipboard]\n\n[Room]\nUnit=cm\nCurrentFloor=0\nProjectFile=\nProjectId=" +
                             std::string(m_pProject->m_sStoragePath.c_str()) + "\n\n[Part1]\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("\n\n[Part2]\n"), std::string::npos);
    EXPECT_NE(text.find("\n\n[Part3]\n"), std::string::npos);
    EXPECT_EQ(text.find("[Part4]"), std::string::npos);
    // The third section holds the object of slot 5.
    EXPECT_NE(text.find("PosX=50", text.find("[Part3]")), std::string::npos);
}

TEST_F(ClipboardTest, NothingSelectedGivesAnEmptyTextAndACutTakesNoUndoStep)
{
    Rect(0, 0);
    EXPECT_TRUE(m_pCore->CopySelectedObjectsToClipboard().IsEmpty());
    EXPECT_TRUE(m_pCore->CutSelectedObjectsToClipboard().IsEmpty());
    EXPECT_FALSE(m_pCore->CanUndo());
    EXPECT_EQ(UsedCount(), 1);
}

TEST_F(ClipboardTest, APasteOnTheSameFloorCentresTheObjectsUnderThePointerAndStartsPlacing)
{
    Rect(0, 0);
    m_pCore->SetSelection(0, false);
    // The cut empties the floor, so the one used object after the paste must be the pasted one,
    // whatever slot it takes.
    const CHmString text = m_pCore->CutSelectedObjectsToClipboard();
    EXPECT_EQ(UsedCount(), 0);
    m_Host.SetMousePos(500, 400);
    m_pCore->PasteObjectsFromClipboard(text);
    ASSERT_EQ(UsedCount(), 1);
    const CHmPart* pasted = Floor()->SafeGetPart(m_pCore->m_nFirstSelected);
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(pasted->m_bSelected);
    // The rectangle is 200 by 100 and the pointer is at 500, 400, so its corner lands at 500 - 100
    // = 400 and 400 - 50 = 350.
    EXPECT_DOUBLE_EQ(pasted->m_dPosX, 400.0);
    EXPECT_DOUBLE_EQ(pasted->m_dPosY, 350.0);
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_NewObject);
    EXPECT_EQ(m_pCore->m_nDraggedPart, m_pCore->m_nFirstSelected);
}

TEST_F(ClipboardTest, ATextFromACentimetreProjectIsScaledIntoAMetreProjectAndKeepsItsPlace)
{
    CHmPart* part = Rect(300, 100);
    part->m_nLocked = 1;
    m_pCore->SetSelection(0, false);
    const CHmString text = m_pCore->CopySelectedObjectsToClipboard();
    // Another project in metres.
    m_pProject->m_nUnit = CHmUnits::eMeter;
    // A new storage path no longer matches the ProjectId in the text, so the paste counts as
    // foreign and does not follow the pointer.
    m_pProject->m_sStoragePath = CHmString("/elsewhere");
    m_pProject->GetFloor()->m_Layers.AddLayer(CHmString("Second"));
    m_pProject->GetFloor()->m_Layers.SetActiveLayer(1);
    // The active layer is hidden beforehand; the paste must go to it and show it again, or the new
    // objects would be invisible.
    m_pProject->GetFloor()->m_Layers.SetVisible(1, false);
    m_pCore->PasteObjectsFromClipboard(text);
    // The original was copied, not cut, and keeps slot 0, so the pasted object is in slot 1.
    const CHmPart* pasted = Floor()->SafeGetPart(1);
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(pasted->m_bUsed);
    EXPECT_DOUBLE_EQ(pasted->m_dPosX, 3.0);
    EXPECT_DOUBLE_EQ(pasted->m_dPosY, 1.0);
    EXPECT_DOUBLE_EQ(pasted->m_dWidth, 2.0);
    EXPECT_EQ(pasted->m_nLocked & 1, 0);
    EXPECT_EQ(pasted->m_nLayer, 1);
    EXPECT_TRUE(m_pProject->GetFloor()->m_Layers.IsLayerVisible(1));
    EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_None);
}

TEST_F(ClipboardTest, ATextWithAnotherHeaderPastesNothing)
{
    // This text has a well-formed part section, so it is the header that must stop it. The next
    // one has no section at all.
    m_pCore->PasteObjectsFromClipboard(CHmString("[Something Else]\n\n[Part1]\nType=Rectangle\n"));
    m_pCore->PasteObjectsFromClipboard(CHmString("plain words"));
    EXPECT_EQ(UsedCount(), 0);
    EXPECT_FALSE(m_pCore->CanUndo());
}
