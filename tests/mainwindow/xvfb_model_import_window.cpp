// A damaged model opened as a person opens it: the window's open command,
// its file dialog, then the import dialog the window shows for a model. The
// engine crashes on the model in the measuring helper; the dialog says so,
// Cancel closes it, and the window and its project go on as they were.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "document/Floor.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/DamagedModels.h"
#include "support/TestEngine.h"
#include "support/WaitFor.h"
#include "viewer3d/ModelImportDlg.h"

TEST(ModelImportFromTheWindow, AModelThatCrashesTheEngineIsSaidInTheImportAndTheWindowGoesOn)
{
    if (const std::string missing = HmLoadTestEngine(); !missing.empty())
        GTEST_SKIP() << missing;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString model = folder.filePath(QStringLiteral("deeply-nested.gltf"));
    WriteModelFile(model, DeeplyNestedGltf());

    CHmWindowUnderTest window;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window()));
    QTest::qWait(500); // the late start runs 200 ms after the first show
    const int objects = window.Core()->m_pProject->GetFloor()->m_nPartCount;

    QString said;
    bool okAfterwards = false;
    CHmModalAnswers answers;
    answers.File(model);
    answers.Custom([&](QWidget* modal) {
        auto* dialog = qobject_cast<CHm3dModelImportDlg*>(modal);
        if (!dialog || !HmWaitFor([dialog] { return !dialog->IsMeasuring(); }, 60000))
            return false;
        said = dialog->Ui()->LbMeasure->text();
        okAfterwards = dialog->Ui()->buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
        dialog->Ui()->buttonBox->button(QDialogButtonBox::Cancel)->click();
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(2), -1);
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 90000));

    EXPECT_EQ(said, CHmModelMeasurer::Message({EHmModelMeasure::Crashed, {}, {}}));
    EXPECT_TRUE(okAfterwards) << "the size can still be typed and the object placed";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window.Core()->m_pProject->GetFloor()->m_nPartCount, objects) << "Cancel placed nothing";
    // The window still answers: a command after the import works.
    window->ZoomToBestFit();
    QTest::qWait(100);
    EXPECT_TRUE(window->isVisible());
}
