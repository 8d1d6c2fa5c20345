// The status bar's texts: the zoom percentage must round as the user reads
// it, the summary must name floors and layers only where there are several,
// the handle readout must follow the kind of handle dragged, a message must
// replace everything, and the pointer readout must round down to whole units
// and stay empty above and left of the plan image.

#include "app/AppTestSupport.h"

#include "mainwindow/MainStatusBar.h"
#include "objects/PartSel.h"

namespace {

class StatusBarTest : public AppCoreTest
{
protected:
    StatusBarTest() : m_Bar(nullptr)
    {
        m_pCore->m_dZoom = 1.0;
        m_pCore->RebuildRoom();
    }
    std::string Left() const { return m_Bar.LeftText().c_str(); }

    CHmMainStatusBar m_Bar;
};

// A handle of that code on the object in that slot, being dragged.
void DragHandle(CHmAppCore* core, int owner, int code)
{
    const HmPOINT at{10, 10};
    CHmSelSymbol handle(&at);
    handle.m_nOwner = owner;
    handle.m_nCode = code;
    core->m_Selection.m_Symbols.assign(1, handle);
    core->m_Selection.m_nMovingSymbol = 0;
    core->m_nInterActionState = HmInterAction_Resizing;
}

} // namespace

TEST_F(StatusBarTest, TheZoomTextRoundsToWholePercents)
{
    const std::pair<double, const char*> cases[] = {{1.5, "Zoom: 150%"}, {0.333, "Zoom: 33%"}, {0.336, "Zoom: 34%"}};
    for (const auto& [zoom, text] : cases)
    {
        m_pCore->m_dZoom = zoom;
        EXPECT_NE(Left().find(text), std::string::npos) << Left();
    }
    m_pProject->m_dBaseZoom = 2.0;
    m_pCore->m_dZoom = 3.0;
    EXPECT_NE(Left().find("Zoom: 150%"), std::string::npos) << Left();
}

TEST_F(StatusBarTest, TheSummaryNamesFloorsAndLayersOnlyWhenThereAreSeveral)
{
    EXPECT_EQ(Left(), "Project: 500 \xC3\x97 300 cm -- Zoom: 100% -- Use Ctrl + mouse wheel to zoom.");
    m_pCore->AddNewFloor();
    m_pCore->AddNewFloor();
    m_pCore->GoToFloor(1);
    Floor()->m_Layers.AddLayer("Furniture");
    EXPECT_EQ(Left(), "Project: 500 \xC3\x97 300 cm, Floor: 2/3, 2 layers -- Zoom: 100% -- Use Ctrl + mouse wheel "
                      "to zoom.");
    m_Host.SetTouchOnlyDevice(true);
    EXPECT_EQ(Left().find("mouse wheel"), std::string::npos);
}

TEST_F(StatusBarTest, ADraggedHandleShowsTheRotationOrTheSize)
{
    int slot = -1;
    CHmPart* part = Floor()->GetNewObject(&slot, true);
    part->m_bUsed = true;
    part->m_dWidth = 120;
    part->m_dHeight = 60;
    part->m_dRotation = 45;
    DragHandle(m_pCore, slot, 20);
    EXPECT_EQ(Left(), "Rotation: 45\xC2\xB0 -- Use Shift to rotate the object in 45deg multiples.");
    DragHandle(m_pCore, slot, 3);
    EXPECT_EQ(Left(), "Size: 120 \xC3\x97 60 cm");
    DragHandle(m_pCore, slot + 5, 3);  // the object is gone
    EXPECT_EQ(Left(), "");
}

TEST_F(StatusBarTest, AMessageReplacesEverything)
{
    m_Bar.SetStatusMessage("Click the first point");
    EXPECT_EQ(Left(), "Click the first point");
    DragHandle(m_pCore, 0, 3);
    EXPECT_EQ(Left(), "Click the first point");
    m_Bar.SetStatusMessage("");
    EXPECT_EQ(Left(), "");  // the handle's object does not exist
}

TEST_F(StatusBarTest, ThePointerReadsInWholeUnitsFromThePlansCorner)
{
    m_pProject->m_Margins = CHmDRect(10, 20, 10, 20);
    m_pCore->m_dZoom = 2.0;
    m_pCore->RebuildRoom();  // margins of 20 and 40 pixels
    // 12.7 units right of the plan's corner, 0.2 above it.
    EXPECT_STREQ(CHmMainStatusBar::PointerText(20 + 25.4, 40 - 0.4).c_str(), "(x: 12 y: -1 cm)");
    EXPECT_STREQ(CHmMainStatusBar::PointerText(0, 100).c_str(), "");
    EXPECT_STREQ(CHmMainStatusBar::PointerText(100, -3).c_str(), "");

    m_pCore->m_nUserAxisX = -1;  // counted from the right, still called x
    m_pProject->m_bUserCoord = true;
    const std::string text = CHmMainStatusBar::PointerText(20 + 25.4, 40 + 10).c_str();
    EXPECT_EQ(text.rfind("(x: ", 0), 0u) << text;
    EXPECT_NE(text.find(" y: 5 cm) L"), std::string::npos) << text;
}
