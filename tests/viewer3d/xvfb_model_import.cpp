// The import of the program's own sample models with the real engine: the
// measured box gives the proposed size, and the imported chair shows in the
// 3D view of the project (the picture is kept in the artefacts folder).
// Damaged models, made here, end the measuring helper and not this process:
// the dialog says why and stays usable.

#include <gtest/gtest.h>

#include <cstdio>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "support/DamagedModels.h"
#include "support/TestEngine.h"
#include "support/TestHost.h"
#include "support/WaitFor.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/ModelImportDlg.h"
#include "viewer3d/ModelMeasurer.h"
#include "viewer3d/Viewer3d.h"

namespace
{
QString Model(const char* name)
{
    return QStringLiteral(VELLOMAR_RESOURCES "/samples/models/") + QString::fromLatin1(name);
}

QString Artefact(const char* name)
{
    QDir().mkpath(QStringLiteral(VELLOMAR_ARTEFACTS));
    return QDir(QStringLiteral(VELLOMAR_ARTEFACTS)).filePath(QString::fromLatin1(name));
}

// The measuring runs in the helper while the event loop goes on.
::testing::AssertionResult Measured(CHm3dModelImportDlg& dialog, int milliseconds = 60000)
{
    if (HmWaitFor([&] { return !dialog.IsMeasuring(); }, milliseconds))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the measuring did not end";
}

QStringList SizeTexts(CHm3dModelImportDlg& dialog)
{
    Ui_CHm3dModelImportDlg* ui = dialog.Ui();
    return {ui->EdWidth->text(), ui->EdHeight->text(), ui->EdZHeight->text()};
}

// The chair's oak brown, lit or in shade: red over green over blue, where
// the walls and the ground are grey or bluish.
bool IsOak(QRgb c)
{
    return qRed(c) > qBlue(c) + 15 && qGreen(c) > qBlue(c) && qRed(c) >= qGreen(c);
}

double OakShare(const QImage& picture)
{
    int oak = 0, all = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
        {
            ++all;
            oak += IsOak(picture.pixel(x, y)) ? 1 : 0;
        }
    return all ? double(oak) / all : 0.0;
}

class ModelImportOnEngine : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = HmLoadTestEngine(); !missing.empty())
            GTEST_SKIP() << missing;
    }
    void TearDown() override { CHmModelMeasurer::SetLimits(SHmModelMeasureLimits()); }
    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
};
} // namespace

TEST_F(ModelImportOnEngine, TheGltfAndObjChairsProposeTheirMeasuredSizeInCentimetres)
{
    for (const char* file : {"chair.gltf", "chair.obj"})
    {
        CHm3dModelImportDlg dialog(CHmString(Model(file)), nullptr);
        ASSERT_TRUE(Measured(dialog)) << file;
        EXPECT_TRUE(dialog.Ui()->LbMeasure->isHidden()) << dialog.Ui()->LbMeasure->text().toStdString();
        EXPECT_EQ(SizeTexts(dialog), QStringList({"200", "100", "80"})) << file;
        EXPECT_EQ(dialog.Ui()->EdWrlZHeight->text(), "0.8") << file;
    }
}

TEST_F(ModelImportOnEngine, TheLampIsMeasuredThroughEachOfItsPrototypes)
{
    CHm3dModelImportDlg dialog(CHmString(Model("lamp.x3d")), nullptr);
    ASSERT_TRUE(Measured(dialog));
    EXPECT_EQ(dialog.Part().m_sWrlPrototype, "LampShade");
    // The shade: a cone 0.4 m across and 0.2 m high, standing at 0.35 m.
    EXPECT_EQ(dialog.Ui()->EdWrlWidth->text(), "0.4");
    EXPECT_EQ(dialog.Ui()->EdWrlZHeight->text(), "0.2");
    dialog.Ui()->CbWrlRotation->setCurrentIndex(1);
    dialog.Ui()->CbWrlProtoName->setCurrentIndex(1);
    ASSERT_TRUE(Measured(dialog));
    // The stand: a rod 0.06 m across and 0.35 m high.
    EXPECT_EQ(dialog.Ui()->EdWrlWidth->text(), "0.06");
    EXPECT_EQ(dialog.Ui()->EdWrlZHeight->text(), "0.35");
    EXPECT_EQ(SizeTexts(dialog), QStringList({"6", "6", "35"}));
}

TEST_F(ModelImportOnEngine, TheImportedChairShowsInTheProjectsThreeDView)
{
    CHmProject* project = HM_GetCore()->m_Project.get();
    CHmFloor* floor = project->GetFloor();
    int added = -1;
    SHm3dModelImportHost importHost;
    importHost.addObject = [&](int) {
        CHmPart* part = floor->GetNewObject(&added, true);
        part->m_bUsed = true;
        part->m_nType = HM_PT_RECTANGLE;
        part->m_dPosX = 300;
        part->m_dPosY = 300;
        return added;
    };
    {
        CHm3dModelImportDlg dialog(CHmString(Model("chair.gltf")), nullptr, importHost);
        ASSERT_TRUE(Measured(dialog));
        dialog.accept();
    }
    ASSERT_NE(floor->SafeGetPart(added), nullptr);
    EXPECT_DOUBLE_EQ(floor->SafeGetPart(added)->m_dWidth, 200.0);

    CHmString scene;
    CHm3DFloorLayerVis visibility;
    ASSERT_TRUE(HM_GetCore()->CreateWrlExportFile(scene, HM_3D_VIEWER_BUILTIN, true, 16, true, &visibility,
                                                  HM_X3D_URL_FILES, CHmString()));
    CHm3dViewer viewer(false);
    viewer.resize(640, 480);
    viewer.show();
    viewer.SetScene(scene, visibility, true, false);
    ASSERT_TRUE(HmWaitFor(
        [&] { return viewer.GetGLWidget() && viewer.GetGLWidget()->IsAfterInit() && viewer.GetViewpointCount() > 0; },
        60000))
        << "the engine did not load the scene";
    HmWait(300);
    // From the front and above, looking at the chair in the middle of the plan.
    CGE_MoveViewToCoords(3.0f, 2.5f, 6.5f, 0, -0.5f, -1, 0, 1, 0, 0, 1, 0, false);
    CGE_Update();
    viewer.GetGLWidget()->updateGL();
    HmWait(300);
    const QString file = Artefact("viewer3d_imported_chair.png");
    QFile::remove(file);
    viewer.SaveScreenshotToFile(CHmString(file));
    const QImage picture = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(OakShare(picture), 0.05) << "the chair's own material shows";
}

namespace
{
QString Localized(int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg], item,
                                  CHmString(english));
}

QString CrashText()
{
    return CHmModelMeasurer::Message({EHmModelMeasure::Crashed, {}, {}});
}

QString TimeOutText()
{
    return CHmModelMeasurer::Message({EHmModelMeasure::TimedOut, {}, {}});
}

QString MemoryText()
{
    return CHmModelMeasurer::Message({EHmModelMeasure::OutOfMemory, {}, {}});
}

QString EmptyText()
{
    return CHmModelMeasurer::Message({EHmModelMeasure::Empty, {}, {}});
}

class DamagedModelImport : public ModelImportOnEngine
{
protected:
    void SetUp() override
    {
        ModelImportOnEngine::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(folder.isValid());
        // Short enough for a test, long beyond what a sound model needs.
        SHmModelMeasureLimits limits;
        limits.nSeconds = 8;
        CHmModelMeasurer::SetLimits(limits);
    }
    QTemporaryDir folder;
};
} // namespace

TEST_F(DamagedModelImport, EachDamagedModelEndsTheMeasuringWithAMessageAndTheDialogStaysUsable)
{
    // The time limit of each: short where the time-out is the point, long
    // where the memory must run out first even on a busy machine. The engine
    // locks a file while it reads it: a device that another process reads at
    // the same moment is refused to it, and it finds only an empty or flat
    // model instead.
    const struct
    {
        const char* name;
        QByteArray (*bytes)();
        QString (*message)();
        int seconds;
        bool readsADevice;
    } cases[] = {
        {"deeply-nested.gltf", DeeplyNestedGltf, CrashText, 60, false},
        {"node-cycle.gltf", NodeCycleGltf, CrashText, 60, false},
        {"endless-buffer.gltf", EndlessBufferGltf, MemoryText, 120, true},
        {"device-material.obj", DeviceMaterialObj, TimeOutText, 8, true},
        {"two-million-faces.obj", TwoMillionFacesObj, TimeOutText, 8, false},
    };
    for (const auto& c : cases)
    {
        SHmModelMeasureLimits limits;
        limits.nSeconds = c.seconds;
        CHmModelMeasurer::SetLimits(limits);
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        WriteModelFile(path, c.bytes());
        CHm3dModelImportDlg dialog(CHmString(path), nullptr);
        dialog.show();
        QPushButton* ok = dialog.Ui()->buttonBox->button(QDialogButtonBox::Ok);
        EXPECT_FALSE(ok->isEnabled()) << c.name << ": OK waits for the size";
        // The window's events go on while the helper measures.
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(100);
        ASSERT_TRUE(Measured(dialog, (c.seconds + 30) * 1000)) << c.name;
        ticker.stop();
        const QString said = dialog.Ui()->LbMeasure->text();
        if (c.readsADevice && said == EmptyText())
            std::printf("%s: the device was in use elsewhere and was not read\n", c.name);
        else
            EXPECT_EQ(said, c.message()) << c.name;
        EXPECT_TRUE(dialog.Ui()->LbMeasure->isVisible()) << c.name;
        EXPECT_TRUE(ok->isEnabled()) << c.name;
        EXPECT_EQ(SizeTexts(dialog), QStringList({"100", "100", "100"})) << c.name << ": the size stays to be typed";
        if (said == TimeOutText())
            EXPECT_GE(ticks, 5) << c.name;
        if (QString::fromLatin1(c.name).endsWith("faces.obj"))
            EXPECT_TRUE(dialog.grab().save(Artefact("model-import-timed-out.png")));
    }
}

TEST_F(DamagedModelImport, CancelWhileMeasuringStopsTheHelperAtOnce)
{
    const QString path = folder.filePath(QStringLiteral("two-million-faces.obj"));
    WriteModelFile(path, TwoMillionFacesObj());
    CHm3dModelImportDlg dialog(CHmString(path), nullptr);
    dialog.show();
    HmWait(500);
    ASSERT_TRUE(dialog.IsMeasuring());
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(dialog.Ui()->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_LT(clock.elapsed(), 5000) << "the dialog did not wait for the time limit";
    // The dialog's helper is gone with its measuring, not left running.
    EXPECT_FALSE(dialog.IsMeasuring());
}

TEST_F(DamagedModelImport, AMissingHelperIsSaidInTheDialog)
{
    CHmModelMeasurer::SetHelperFile(folder.filePath(QStringLiteral("no-such-helper")));
    CHm3dModelImportDlg dialog(CHmString(Model("chair.gltf")), nullptr);
    ASSERT_TRUE(Measured(dialog, 10000));
    EXPECT_TRUE(dialog.Ui()->LbMeasure->text().startsWith(
        Localized(29, "The model could not be measured: the program's measuring helper could not be started:")));
    EXPECT_TRUE(dialog.Ui()->LbMeasure->text().endsWith(QStringLiteral("no-such-helper")));
    EXPECT_TRUE(dialog.Ui()->buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
}
