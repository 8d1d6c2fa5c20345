// The align palette owns no commands: its buttons must be the very actions
// the menus use, so that enabling, checking and dispatch cannot drift apart.
// The cases check that sharing, the two rows in their order, the width the
// dock is given and what the palette stores when the program closes.

#include <QToolBar>
#include <QToolButton>

#include "PanelTestSupport.h"
#include "foundation/Options.h"
#include "mainwindow/AlignPanel.h"
#include "mainwindow/MainToolbar.h"

namespace
{

class AlignPanel : public AppCoreTest
{
protected:
    // Without a main window the registry's actions have no parent to own
    // them; the test does.
    ~AlignPanel() override
    {
        for (const auto& entry : m_Registry.GetRegistry())
            delete entry.second;
    }
    CHmMainToolbar m_Registry{nullptr};
};

std::vector<int> Codes(QToolBar* bar)
{
    std::vector<int> codes;
    for (QAction* action : bar->actions())
        codes.push_back(action->isSeparator() ? 0 : static_cast<CHmAction*>(action)->GetCode());
    return codes;
}

TEST_F(AlignPanel, ItsButtonsAreTheRegistrysOwnActionsInTwoRows)
{
    CHmMainToolbar& registry = m_Registry;
    CHmAlignToolForm palette(nullptr, &registry);
    EXPECT_EQ(Codes(palette.GetUpperToolbar()),
              (std::vector<int>{169, 170, 171, 172, 173, 174, 0, 175, 176, 177, 178}));
    EXPECT_EQ(Codes(palette.GetLowerToolbar()), (std::vector<int>{168, 167, 0, 179, 180, 181, 182, 183}));

    QAction* alignLeft = palette.GetUpperToolbar()->actions().first();
    EXPECT_EQ(alignLeft, registry.FindAction(169));
    EXPECT_EQ(alignLeft->text(), "Align Left");
    registry.EnableButton(169, false);
    EXPECT_FALSE(alignLeft->isEnabled());
    EXPECT_EQ(palette.windowTitle(), "Align or Distribute");
}

TEST_F(AlignPanel, TheMinimumWidthFollowsTheUpperRowAlsoAfterTheTouchLayout)
{
    CHmMainToolbar& registry = m_Registry;
    CHmAlignToolForm palette(nullptr, &registry);
    EXPECT_EQ(palette.minimumSize().width(), palette.GetUpperToolbar()->sizeHint().width() + 4);
    m_Host.SetTouchOnlyDevice(true);
    palette.AdaptForTouch();
    QToolBar* upper = palette.GetUpperToolbar();
    EXPECT_EQ(upper->widgetForAction(upper->actions().first())->size(), QSize(31, 31));
    EXPECT_EQ(palette.minimumSize().width(), palette.GetUpperToolbar()->sizeHint().width() + 4);
}

TEST_F(AlignPanel, SavingOnATouchOnlyDeviceLeavesTheVisibilityAlone)
{
    CHmOptions* options = HM_GetOptions();
    CHmAlignToolForm palette(nullptr, nullptr);
    options->bShowAlignPalette = true;
    options->bAlignPaletteDock = true;
    m_Host.SetTouchOnlyDevice(true);
    palette.SaveOptions();
    EXPECT_TRUE(options->bShowAlignPalette);
    EXPECT_FALSE(options->bAlignPaletteDock);  // without a dock it is not docked
}

}  // namespace
