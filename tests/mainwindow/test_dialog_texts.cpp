// Texts a person reads in the dialogs, in each shipped language: the labels
// of one row of fields end alike.

#include <gtest/gtest.h>

#include <QLabel>

#include "foundation/ALocalize.h"
#include "mainwindow/EveryDialog.h"
#include "mainwindow/MainWindowTestSupport.h"

TEST(DialogTexts, TheObjectDialogsLengthLabelEndsWithAColonLikeItsWidthInEveryLanguage)
{
    CHmWindowUnderTest window;
    for (int language : {1033, 1031, 1036})
    {
        ASSERT_TRUE(HM_GetLoc()->SelectLanguageID(language)) << language;
        CHmObjPropDialog dialog(HmNewRectangleOnFloor(), false, nullptr);
        const QString width = dialog.Ui()->LbWidth->text();
        const QString length = dialog.Ui()->LbHeight->text();
        EXPECT_TRUE(width.endsWith(':')) << language << " " << width.toStdString();
        EXPECT_TRUE(length.endsWith(':')) << language << " " << length.toStdString();
    }
    HM_GetLoc()->SelectLanguageID(1033);
}
