// The advanced properties' Detect button measures the object's model in the
// measuring helper while the dialog stays usable: the chair's box fills the
// model size, and a model that crashes the engine is said under the model,
// with the size as it was.

#include "properties/PropertiesTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "properties/ObjAdvPropDlg.h"
#include "support/DamagedModels.h"
#include "support/TestEngine.h"
#include "support/WaitFor.h"

namespace
{
class ModelDetect : public PropertiesTest
{
protected:
    void SetUp() override
    {
        // A non-empty string is the reason the engine could not be loaded. Skipping here in SetUp
        // keeps the test body from running, so a machine without the engine reports a skip, not a
        // failure.
        if (const std::string missing = HmLoadTestEngine(); !missing.empty())
            GTEST_SKIP() << missing;
    }
};

QStringList ModelSize(Ui_CHmObjAdvPropDlg* ui)
{
    // The texts are compared as shown, in the order width, height, Z height, so a change in number
    // formatting (0.8 to 0.80) fails the test too.
    return {ui->EdWrlWidth->text(), ui->EdWrlHeight->text(), ui->EdWrlZHeight->text()};
}

::testing::AssertionResult DetectAndWait(Ui_CHmObjAdvPropDlg* ui)
{
    QTest::mouseClick(ui->BtnWrlProtoSizeDetect, Qt::LeftButton);
    // The disabled button is the only sign that measuring is under way. Were it still enabled
    // here, the wait below would end at once and the caller would read the sizes too early.
    if (ui->BtnWrlProtoSizeDetect->isEnabled())
        return ::testing::AssertionFailure() << "Detect did not wait for the measuring";
    if (!HmWaitFor([ui] { return ui->BtnWrlProtoSizeDetect->isEnabled(); }, 60000))
        return ::testing::AssertionFailure() << "the measuring did not end";
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(ModelDetect, DetectTakesTheHelpersBoxAndSaysWhyADamagedModelGaveNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CHmObjAdvPropDlg dialog(false, AddPart(HM_PT_RECTANGLE), false, false, false, false, nullptr);
    Ui_CHmObjAdvPropDlg* ui = dialog.Ui();
    // Needed for the isVisible check further down: a child widget is visible only while its window
    // is shown.
    dialog.show();
    dialog.TakeModelFile(CHmString(QStringLiteral(VELLOMAR_RESOURCES "/samples/models/chair.gltf")));
    ASSERT_TRUE(DetectAndWait(ui));
    EXPECT_EQ(ModelSize(ui), QStringList({"2", "1", "0.8"}));
    EXPECT_TRUE(ui->LbWrlMeasure->isHidden()) << ui->LbWrlMeasure->text().toStdString();

    const QString cycle = folder.filePath(QStringLiteral("node-cycle.gltf"));
    WriteModelFile(cycle, NodeCycleGltf());
    dialog.TakeModelFile(CHmString(cycle));
    // Read after the new file is taken and before Detect, so the comparison covers the failed
    // measuring alone and not what taking a file does to the fields.
    const QStringList before = ModelSize(ui);
    ASSERT_TRUE(DetectAndWait(ui));
    // The two nodes name each other as children, so a walk down the tree has no end; the expected
    // outcome is a crash, reported through the dialog's own message function.
    EXPECT_EQ(ui->LbWrlMeasure->text(), CHmModelMeasurer::Message({EHmModelMeasure::Crashed, {}, {}}));
    EXPECT_TRUE(ui->LbWrlMeasure->isVisible());
    EXPECT_EQ(ModelSize(ui), before);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(VELLOMAR_ARTEFACTS "/object-advanced-model-crashed.png")));
}
