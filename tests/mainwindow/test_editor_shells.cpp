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
        {69, HmEditor_Viewpoints}, {145, HmEditor_Polygon}, {13, HmEditor_Attachment},
    };
    for (const SEditor& e : editors)
        for (ELeave leave : {ELeave::Accept, ELeave::Discard, ELeave::Escape})
        {
            SCOPED_TRACE(testing::Message() << "command " << e.command << ", way " << static_cast<int>(leave));
            CHmWindowUnderTest window;
            CHmAppCore* core = window.Core();
            if (e.command == 145)
                HmSelectATriangle(core);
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
