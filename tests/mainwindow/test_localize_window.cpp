// The window applies the core's answers and the chosen language to its bars
// and menus. The cases check the floor commands against the number of floors
// and an active editor (the commands that would change the floors must not
// run under an editor), the reading direction of the context menus, which
// have no parent and so never follow the application by themselves, and the
// panels docked at start-up with their commands.

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "document/Floor.h"
#include "mainwindow/AlignPanel.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/CommentsPanel.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/TestEditor.h"

namespace
{

// Enabled states of the floor commands 72 to 78, in order.
std::vector<bool> FloorCommands(CHmMainWindow* window)
{
    std::vector<bool> states;
    // The position in the result is the code minus 72, so command 77 is found at index 5. The
    // expected lists in the tests below depend on this order.
    for (int code = 72; code <= 78; ++code)
        states.push_back(window->GetMainToolbar()->FindAction(code)->isEnabled());
    return states;
}

// Floors appended as copies of the first; the project owns them.
void AddFloors(int count)
{
    // The first floor is the one copied, so the project must already have one. The current floor
    // stays as it was, which is why the tests set m_nCurrentFloor themselves: AddFloors(2) on a
    // project of one floor gives indexes 0 to 2, with 1 in the middle.
    CHmProject* project = HM_GetCore()->m_pProject;
    for (int i = 0; i < count; ++i)
        project->m_Floors.push_back(new CHmFloor(*project->m_Floors.front()));
}

// The sample languages, and the German one again as a right-to-left
// language with the id 1025.
CHmString RightToLeftLanguageFolder(CHmTestHost& host)
{
    const QString folder = QString(host.DataFolder()) + "Language-rtl";
    QDir().mkpath(folder);
    const QDir source(VELLOMAR_TEST_DATA "/lang-sample");
    // The German file is copied along with the others, so the folder offers both 1031 and 1025 and
    // a test can switch back without another Init.
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), folder + "/" + name);
    QFile german(source.filePath("vmx_de.txt"));
    EXPECT_TRUE(german.open(QIODevice::ReadOnly));
    QByteArray text = german.readAll();
    // The replacement matches exact bytes and changes nothing if the sample's header is worded
    // differently; selecting 1025 would then fail in the test that uses this folder. The added
    // line break puts Direction on a line of its own.
    text.replace("LanguageID=1031;de", "LanguageID=1025;ar\r\nDirection=RTL");
    text.replace("Language=Deutsch", "Language=Rechts");
    QFile rtl(folder + "/vmx_ar.txt");
    // The file is closed when the function returns, which flushes the text before the caller's
    // Init reads the folder.
    EXPECT_TRUE(rtl.open(QIODevice::WriteOnly));
    rtl.write(text);
    return CHmString(folder);
}

TEST(WindowMenus, WithOneFloorOnlyFloorAndAddNewFloorAreEnabled)
{
    CHmWindowUnderTest window;
    ASSERT_EQ(window.Project()->GetFloorCount(), 1u);
    window->EnableFloorButtons();
    //                                    72    73    74     75     76     77     78
    EXPECT_EQ(FloorCommands(window.Window()), (std::vector<bool>{true, true, false, false, false, false, false}));
}

TEST(WindowMenus, OnTheMiddleOfThreeFloorsAllAreEnabledAndUnderAnEditorOnlyTheGoCommands)
{
    CHmWindowUnderTest window;
    AddFloors(2);
    window.Project()->m_nCurrentFloor = 1;
    ASSERT_EQ(window.Project()->GetFloorCount(), 3u);
    window->EnableFloorButtons();
    EXPECT_EQ(FloorCommands(window.Window()), std::vector<bool>(7, true));

    CHmTestEditor editor;
    // The editor only has to be active while EnableFloorButtons works out the states. The check
    // after Deactivate reads what that call left on the actions: 77 and 78 enabled, 72 to 76
    // disabled.
    editor.Activate();
    window->EnableFloorButtons();
    editor.Deactivate(true);
    EXPECT_EQ(FloorCommands(window.Window()),
              (std::vector<bool>{false, false, false, false, false, true, true}));
}

TEST(WindowMenus, OnTheTopFloorGoingUpAndSwappingHigherAreDisabled)
{
    CHmWindowUnderTest window;
    AddFloors(1);
    window.Project()->m_nCurrentFloor = 1;
    window->EnableFloorButtons();
    // Index 1 of two floors is the top one. Commands 75 and 77 need a floor above and are off,
    // while 76 and 78 need one below and stay on; with a single floor all four are off.
    EXPECT_EQ(FloorCommands(window.Window()), (std::vector<bool>{true, true, true, false, true, false, true}));
}

TEST(WindowLocalize, AfterARightToLeftLanguageTheContextMenusAndTheToolbarRunRightToLeft)
{
    CHmWindowUnderTest window;
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(RightToLeftLanguageFolder(window.Host())));
    ASSERT_TRUE(loc->SelectLanguageID(1025));
    ASSERT_TRUE(loc->IsRightToLeft());
    // Selecting a language does not by itself turn the widgets; the directions are checked after
    // LocalizeApp has applied it, here and again after the switch back.
    window->LocalizeApp();
    const QList<QMenu*> menus = {window->m_pObjectContextMenu, window->m_pProjectContextMenu,
                                 window->m_pEditorContextMenu, window->m_pNewObjectContextMenu};
    for (QMenu* menu : menus)
        EXPECT_EQ(menu->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(window->GetMainToolbar()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(qApp->layoutDirection(), Qt::RightToLeft);

    // Back to a left-to-right language, everything turns back.
    ASSERT_TRUE(loc->SelectLanguageID(1031));
    window->LocalizeApp();
    for (QMenu* menu : menus)
        EXPECT_EQ(menu->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(qApp->layoutDirection(), Qt::LeftToRight);
    // The language object is shared by the whole process, so it is reset for the tests that
    // follow.
    HM_ResetLoc();
}

TEST(WindowLocalize, MenuTitlesAndPanelTitlesComeFromTheLanguage)
{
    CHmWindowUnderTest window;
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(CHmString(VELLOMAR_TEST_DATA) + "/lang-sample"));
    ASSERT_TRUE(loc->SelectLanguageID(1031));
    // The expected titles are looked up in the selected language instead of being written out, so
    // the test does not depend on the wording of the sample file.
    const CHmString project = loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 1, "Project");
    const CHmString layers = loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eLayersWindow], 1, "Layers");
    window->LocalizeApp();
    EXPECT_EQ(window->m_pMenuProject->title(), QString(project));
    EXPECT_EQ(window->m_pLayersForm->windowTitle(), QString(layers));
    // The panel sits inside a dock widget with a title of its own, so both titles have to be
    // changed.
    EXPECT_EQ(window->m_pLayersForm->parentWidget()->windowTitle(), QString(layers));
    HM_ResetLoc();
    qApp->setLayoutDirection(Qt::LeftToRight);
}

TEST(WindowPanels, ThePanelsAreDockedAtStartUpAndTheirCommandsShowAndHideThem)
{
    // The reset comes before the window is built, so that options changed by an earlier test
    // cannot influence its start-up.
    HM_ResetOptions();
    CHmWindowUnderTest window;
    // Qt reports children of a hidden window as not visible, so without this the check on the
    // attachments panel would prove nothing.
    window->show();
    CHmLayersForm* layers = window->m_pLayersForm;
    ASSERT_NE(layers, nullptr);
    ASSERT_NE(window->m_pCommentsForm, nullptr);
    ASSERT_NE(window->m_pAlignToolForm, nullptr);
    ASSERT_NE(window->m_pAttachForm, nullptr);
    auto* dock = qobject_cast<QDockWidget*>(layers->parentWidget());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(window->m_pAttachForm->parentWidget()->isVisible());  // only under its editor

    // The starting state is read, not assumed. If the panel is shown, the first command must hide
    // it and uncheck the action, and the second must bring it back.
    const bool shown = layers->IsVisible();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(65), -1);
    EXPECT_EQ(layers->IsVisible(), !shown);
    EXPECT_EQ(window->GetMainToolbar()->FindAction(65)->isChecked(), !shown);
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(65), -1);
    EXPECT_EQ(layers->IsVisible(), shown);

    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(12), -1);
    EXPECT_TRUE(window->m_pCommentsForm->IsVisible());
    EXPECT_TRUE(window->GetMainToolbar()->FindAction(12)->isChecked());
}

TEST(WindowPanels, OpeningAProjectFillsTheCommentsPanelWithoutMarkingItModified)
{
    CHmWindowUnderTest window;
    window.Project()->m_sComments = "Line one\r\nLine two";
    // The comments were set directly on the project, so the panel has to be told to read them. The
    // project's text has "\r\n" line ends, while the editor gives back "\n".
    g_pAppHelper->UpdateCommentsView();
    EXPECT_EQ(window->m_pCommentsForm->GetEditor()->toPlainText(), "Line one\nLine two");
    // Filling a QPlainTextEdit emits textChanged just as typing does, so a fill taken for an edit
    // by the user would mark the project modified.
    EXPECT_FALSE(window.Project()->IsModified());
}

TEST(WindowTouch, OnADesktopTheToolbarIsBuiltForTheDesktopWithSquareButtonsAndAStatusBar)
{
    CHmWindowUnderTest window;
    window->show();
    window->AdaptForTouch();
    CHmMainToolbar* bar = window->GetMainToolbar();
    int buttons = 0;
    for (QAction* action : bar->actions())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)); button && action->isVisible())
        {
            EXPECT_EQ(button->size(), QSize(34, 34));
            ++buttons;
        }
    // The count keeps the size check from passing on a toolbar where the loop found no buttons.
    EXPECT_GT(buttons, 10);
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_FALSE(window->m_pContextToolbar->isVisible());
    EXPECT_FALSE(window->m_pAlignToolbar->isVisible());
}

}  // namespace
