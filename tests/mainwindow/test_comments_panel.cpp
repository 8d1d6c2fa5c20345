// The comments panel writes every keystroke into the project, so what must
// never happen is a write from the panel's own filling: the cases check that
// filling changes nothing, that typing marks the project modified once
// (the command states are refreshed once, not per key), the line ends the
// project gets, and the stored geometry with its dock state in fifth place.

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "PanelTestSupport.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "mainwindow/CommentsPanel.h"

namespace
{

class CommentsPanel : public AppCoreTest
{
protected:
    void Type(CHmCommentsForm& panel, const QString& text)
    {
        for (QChar c : text)
        {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(panel.GetEditor(), &press);
        }
    }
};

TEST_F(CommentsPanel, FillingThePanelNeitherChangesTheCommentsNorMarksTheProjectModified)
{
    m_pProject->m_sComments = "First line\r\nSecond line";
    CHmCommentsForm panel;
    panel.SetCommentsText(m_pProject->m_sComments);
    EXPECT_EQ(panel.GetEditor()->toPlainText(), "First line\nSecond line");
    EXPECT_EQ(QString(m_pProject->m_sComments), "First line\r\nSecond line");
    EXPECT_FALSE(m_pProject->IsModified());
    EXPECT_EQ(m_Host.CallCount("EnableUndoButtons"), 0);
}

TEST_F(CommentsPanel, TheFirstTypedCharacterMarksTheProjectModifiedAndRefreshesTheCommandsOnce)
{
    m_pProject->m_sComments = "a\r\nb";
    CHmCommentsForm panel;
    panel.SetCommentsText(m_pProject->m_sComments);
    panel.GetEditor()->moveCursor(QTextCursor::End);

    Type(panel, "c");
    EXPECT_TRUE(m_pProject->IsModified());
    EXPECT_EQ(QString(m_pProject->m_sComments), "a\nbc");
    EXPECT_EQ(m_Host.CallCount("EnableUndoButtons"), 1);

    Type(panel, "de");
    EXPECT_EQ(QString(m_pProject->m_sComments), "a\nbcde");
    EXPECT_EQ(m_Host.CallCount("EnableUndoButtons"), 1);
    EXPECT_FALSE(m_pCore->CanUndo());  // comments take no undo step
}

TEST_F(CommentsPanel, StoredOptionsGiveTheFloatingPositionSizeAndDockState)
{
    HM_GetOptions()->sCommentsFormOptions = "100~80~300~200~0~";
    CHmCommentsForm floating;
    EXPECT_EQ(floating.GetDockState(), 0);
    EXPECT_EQ(floating.GetStoredX(), 100);
    EXPECT_EQ(floating.GetStoredY(), 80);
    EXPECT_EQ(floating.size(), QSize(300, 200));

    HM_GetOptions()->sCommentsFormOptions = "0~0~300~200~2~";
    HM_GetOptions()->nRightDockWidth = 333;
    HM_GetOptions()->nLeftDockWidth = 111;
    CHmCommentsForm right;
    EXPECT_EQ(right.GetDockState(), 2);
    EXPECT_EQ(right.sizeHint(), QSize(333, 200));
}

TEST_F(CommentsPanel, ShortStoredOptionsKeepTheDefaults)
{
    HM_GetOptions()->nLeftDockWidth = 111;
    for (const char* stored : {"", "1~2~3~4~"})
    {
        HM_GetOptions()->sCommentsFormOptions = stored;
        CHmCommentsForm panel;
        EXPECT_EQ(panel.GetDockState(), 1) << stored;
        EXPECT_EQ(panel.sizeHint(), QSize(111, 190)) << stored;
    }
}

TEST_F(CommentsPanel, SavingOnATouchOnlyDeviceLeavesTheVisibilityAlone)
{
    CHmOptions* options = HM_GetOptions();
    CHmCommentsForm panel;
    options->bCommentsFormVisible = true;
    m_Host.SetTouchOnlyDevice(true);
    panel.SaveOptions();
    EXPECT_TRUE(options->bCommentsFormVisible);

    m_Host.SetTouchOnlyDevice(false);
    panel.SaveOptions();
    EXPECT_FALSE(options->bCommentsFormVisible);  // no dock: not visible
    EXPECT_EQ(QString(options->sCommentsFormOptions), QString("0~0~%1~%2~1~").arg(panel.width()).arg(panel.height()));
}

}  // namespace
