// Paired edits of an embedded property page and the property dialog's main
// page: each edit is copied exactly once in each direction, even though
// setting one side's text makes the other side ask to sync back.

#include <gtest/gtest.h>

#include "support/TestHost.h"
#include "widgets/ObjPropSync.h"

#include <QLineEdit>
#include <QWidget>

namespace {

// A page whose main-page edits sync back into it on every change, as the
// property dialog does.
class CPage : public QWidget, public CHmObjPropSync
{
public:
    QLineEdit height{this}, width{this};
    const char* mainNames[2] = {"EdZHeight", "EdWidth"};
    int fromMainCalls = 0;

    void RegisterSyncControls() override
    {
        m_SyncControls.append(CHmSyncControls{&height, FindMainEdit(mainNames[0])});
        m_SyncControls.append(CHmSyncControls{&width, FindMainEdit(mainNames[1])});
        for (const CHmSyncControls& pair : m_SyncControls)
            QObject::connect(pair.pMainEdit, &QLineEdit::textChanged, [this] {
                ++fromMainCalls;
                SyncControlsFromMain();
            });
    }
    void ReadFromPart(CHmPart*, bool) override {}
    void WriteToPart(CHmPart*, bool) override {}
};

struct CMainDialog : QWidget
{
    QWidget inner{this};
    QLineEdit height{&inner}, width{&inner};
    CMainDialog()
    {
        height.setObjectName("EdZHeight");
        width.setObjectName("EdWidth");
    }
};

} // namespace

TEST(ObjPropSync, EditsAreCopiedOnceEachWayWithoutBouncing)
{
    CHmTestHost host;
    CMainDialog dialog;
    CPage page;
    page.m_pMainDialog = &dialog;
    page.RegisterSyncControls();
    ASSERT_EQ(page.m_SyncControls.size(), 2);
    ASSERT_EQ(page.m_SyncControls[0].pMainEdit, &dialog.height) << "found among the dialog's grandchildren";

    page.height.setText("250");
    page.width.setText("80");
    page.SyncControlsToMain();
    EXPECT_EQ(dialog.height.text(), "250");
    EXPECT_EQ(dialog.width.text(), "80");
    EXPECT_EQ(page.fromMainCalls, 2) << "the main page asked back for each edit";
    EXPECT_FALSE(page.m_bSyncing);

    dialog.height.setText("260"); // the user edits the main page
    EXPECT_EQ(page.height.text(), "260");
    EXPECT_FALSE(page.m_bSyncing);

    // Pushing always happens, and a flag already set stays set.
    page.m_bSyncing = true;
    page.height.setText("270");
    page.SyncControlsToMain();
    EXPECT_EQ(dialog.height.text(), "270");
    EXPECT_TRUE(page.m_bSyncing);
    dialog.width.setText("90");
    EXPECT_EQ(page.width.text(), "80") << "no copy while syncing";
}

TEST(ObjPropSync, WhenTwoPairsShareAMainEditTheLastPairWins)
{
    CHmTestHost host;
    CMainDialog dialog;
    CPage page;
    page.m_pMainDialog = &dialog;
    page.m_SyncControls.append(CHmObjPropSync::CHmSyncControls{&page.height, &dialog.height});
    page.m_SyncControls.append(CHmObjPropSync::CHmSyncControls{&page.width, &dialog.height});
    page.height.setText("1");
    page.width.setText("2");
    page.SyncControlsToMain();
    EXPECT_EQ(dialog.height.text(), "2");

    CPage empty;
    empty.SyncControlsToMain();
    empty.SyncControlsFromMain();
    EXPECT_FALSE(empty.m_bSyncing);
    EXPECT_EQ(empty.FindMainEdit("EdZHeight"), nullptr) << "no dialog yet";
}
