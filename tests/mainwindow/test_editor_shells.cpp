// Every plan editor the user can enter must be one they can leave: Accept
// and Discard on the main toolbar, and Escape on the plan. Editors still
// without toolbar answers of their own get both buttons and Escape from
// the framework. Each editor is opened through its command on the sample
// and left each way.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "document/Floor.h"
#include "editors/SpecialEditorInterface.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "objects/Parts.h"

namespace
{

enum class ELeave
{
    Accept,
    Discard,
    Escape
};

// A triangle selected alone, for the polygon editor's command.
void SelectAPolygon(CHmAppCore* core)
{
    CHmFloor* floor = core->m_pProject->GetFloor();
    int index = -1;
    CHmPart* part = floor->GetNewObject(&index, true);
    part->m_bUsed = true;
    part->m_nType = HM_PT_POLYGON;
    part->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(100, 0), CHmDPoint(50, 80)};
    core->ClearSelection(false);
    core->AddToSelection(index, false);
}

} // namespace

TEST(EditorShells, EveryEditorShowsAcceptAndDiscardAndIsLeftByEitherOrByEscape)
{
    struct SEditor
    {
        int command;
        EHmEditorCode editor;
    };
    const SEditor editors[] = {
        {22, HmEditor_Wall},       {14, HmEditor_Annotations}, {24, HmEditor_Terrain},
        {69, HmEditor_Viewpoints}, {145, HmEditor_Polygon},
    };
    for (const SEditor& e : editors)
        for (ELeave leave : {ELeave::Accept, ELeave::Discard, ELeave::Escape})
        {
            SCOPED_TRACE(testing::Message() << "command " << e.command << ", way " << static_cast<int>(leave));
            CHmWindowUnderTest window;
            CHmAppCore* core = window.Core();
            if (e.command == 145)
                SelectAPolygon(core);
            window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(e.command), -1);
            ASSERT_NE(core->m_pActiveEditor, nullptr);
            EXPECT_EQ(core->m_pActiveEditor->GetID(), e.editor);
            CHmMainToolbar* bar = window->GetMainToolbar();
            EXPECT_TRUE(bar->FindAction(15)->isVisible());
            EXPECT_TRUE(bar->FindAction(16)->isVisible());
            switch (leave)
            {
            case ELeave::Accept:
                window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(15), -1);
                break;
            case ELeave::Discard:
                window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(16), -1);
                break;
            case ELeave::Escape:
            {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(window->GetScrollArea(), &press);
                break;
            }
            }
            EXPECT_EQ(core->m_pActiveEditor, nullptr);
            EXPECT_TRUE(bar->FindAction(2)->isVisible());
        }
}
