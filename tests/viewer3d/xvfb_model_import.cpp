// The import of the program's own sample models with the real engine: the
// measured box gives the proposed size, and the imported chair shows in the
// 3D view of the project (the picture is kept in the artefacts folder).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "support/TestHost.h"
#include "support/WaitFor.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/ModelImportDlg.h"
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
#ifdef VELLOMAR_ENGINE_LIBRARY
        if (!HM_GetCGELoadGuard().IsStarted())
            HM_SetCGELibraryFile(QStringLiteral(VELLOMAR_ENGINE_LIBRARY));
#endif
        EnsureCGELibraryLoaded(false);
        if (!HM_IsCGELibraryLoaded())
            GTEST_SKIP() << "no engine library: " << HM_GetCGELibraryError().toStdString();
    }
    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
};
} // namespace

TEST_F(ModelImportOnEngine, TheGltfAndObjChairsProposeTheirMeasuredSizeInCentimetres)
{
    for (const char* file : {"chair.gltf", "chair.obj"})
    {
        CHm3dModelImportDlg dialog(CHmString(Model(file)), nullptr);
        EXPECT_EQ(SizeTexts(dialog), QStringList({"200", "100", "80"})) << file;
        EXPECT_EQ(dialog.Ui()->EdWrlZHeight->text(), "0.8") << file;
    }
}

TEST_F(ModelImportOnEngine, TheLampIsMeasuredThroughEachOfItsPrototypes)
{
    CHm3dModelImportDlg dialog(CHmString(Model("lamp.x3d")), nullptr);
    EXPECT_EQ(dialog.Part().m_sWrlPrototype, "LampShade");
    // The shade: a cone 0.4 m across and 0.2 m high, standing at 0.35 m.
    EXPECT_EQ(dialog.Ui()->EdWrlWidth->text(), "0.4");
    EXPECT_EQ(dialog.Ui()->EdWrlZHeight->text(), "0.2");
    dialog.Ui()->CbWrlRotation->setCurrentIndex(1);
    dialog.Ui()->CbWrlProtoName->setCurrentIndex(1);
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
