// The 3D viewer on the real engine library: a room the core writes must come
// out as a picture with the walls' colour where the walls are, drawn over the
// whole view however the view came to its size, and the wall switch the tool
// pane sends must reach the engine by its DEF name (the walls go, the colour
// with them). Checks are coarse (a dominant colour over areas
// of the picture), since the software renderer's shading may vary; the
// pictures are kept in the artefacts folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QtTest/QTest>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QImage>
#include <QVector3D>
#include <QWindow>

#include <algorithm>
#include <map>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "support/ShippedLanguage.h"
#include "support/TestHost.h"
#include "support/WaitFor.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/VideoExport.h"
#include "viewer3d/Viewer3d.h"

namespace
{
// The walls' red: 0x00BBGGRR.
constexpr unsigned kWallColor = 0x2020D0;

bool IsWallRed(QRgb c)
{
    return qRed(c) > qGreen(c) + 50 && qRed(c) > qBlue(c) + 50;
}

// The share of the pixels of a part of the picture that are of a kind.
double Share(const QImage& picture, const QRect& area, bool (*isKind)(QRgb))
{
    int matching = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
        {
            ++all;
            matching += isKind(picture.pixel(x, y)) ? 1 : 0;
        }
    return all ? double(matching) / all : 0.0;
}

double RedShare(const QImage& picture, const QRect& area)
{
    return Share(picture, area, IsWallRed);
}

QString Artefact(const char* name)
{
    QDir().mkpath(QStringLiteral(VELLOMAR_ARTEFACTS));
    return QDir(QStringLiteral(VELLOMAR_ARTEFACTS)).filePath(QString::fromLatin1(name));
}

class ViewerOnEngine : public testing::Test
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
        CHmProject* project = HM_GetCore()->m_Project.get();
        CHmFloor* floor = project->GetFloor();
        floor->m_Walls.SetAsBasicRect(600, 650, 10, 250);
        floor->m_Walls3DAppear.m_Material1.m_nColor = kWallColor;
        floor->m_Walls3DAppear.m_Material1.m_sTexture.Clear();
        floor->m_WallExtAppear.m_Material1.m_nColor = kWallColor;
        floor->m_WallExtAppear.m_Material1.m_sTexture.Clear();
        project->RebuildAllFloorsWalls();
        ASSERT_TRUE(HM_GetCore()->CreateWrlExportFile(scene, HM_3D_VIEWER_BUILTIN, true, 16, true, &visibility,
                                                      HM_X3D_URL_FILES, CHmString()));
    }

    // Shows the viewer on the scene and waits for the engine to load it.
    void Open(CHm3dViewer& viewer, QSize size = QSize(640, 480))
    {
        viewer.resize(size);
        viewer.show();
        viewer.SetScene(scene, visibility, true, false);
        ASSERT_TRUE(HmWaitFor(
            [&]
            { return viewer.GetGLWidget() && viewer.GetGLWidget()->IsAfterInit() && viewer.GetViewpointCount() > 0; },
            60000))
            << "the engine did not load the scene";
        // Let the first frames settle.
        HmWait(300);
    }

    QImage Snapshot(CHm3dViewer& viewer, const char* name)
    {
        const QString file = Artefact(name);
        QFile::remove(file);
        // The engine takes node changes at its next update; two frames later
        // the view shows them.
        CGE_Update();
        viewer.GetGLWidget()->updateGL();
        HmWait(200);
        viewer.SaveScreenshotToFile(CHmString(file));
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    // From outside, in front of the room, at eye height: the walls stand in
    // the middle of the picture, the sky above them.
    QImage FromTheFront(CHm3dViewer& viewer, const char* name)
    {
        CGE_MoveViewToCoords(3.0f, 1.25f, 14.0f, 0, 0, -1, 0, 1, 0, 0, 1, 0, false);
        return Snapshot(viewer, name);
    }

    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
    CHmString scene;
    CHm3DFloorLayerVis visibility;
};
} // namespace

TEST_F(ViewerOnEngine, ARoomTheCoreWritesShowsItsWallColourWhereTheWallsAre)
{
    CHm3dViewer viewer(false);
    Open(viewer);
    const QImage picture = FromTheFront(viewer, "viewer3d_room_front.png");
    ASSERT_FALSE(picture.isNull());
    const int w = picture.width(), h = picture.height();
    EXPECT_GT(RedShare(picture, QRect(w * 2 / 5, h * 2 / 5, w / 5, h / 5)), 0.5);
    EXPECT_LT(RedShare(picture, QRect(0, 0, w, h / 10)), 0.05);
    EXPECT_LT(RedShare(picture, QRect(0, 0, w / 10, h)), 0.05);
}

namespace
{
bool IsSky(QRgb c)
{
    return qBlue(c) > qRed(c) + 40;
}

// The plain light grey of the ground, where no wall stands.
bool IsGround(QRgb c)
{
    const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
    const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
    return low > 120 && high - low < 40;
}

// The engine's window's size when it first came on the screen: the toolkit
// makes its GL context on the first resize or exposure it gets there, and the
// host opens the engine in it, so that is the size the drawing surface and
// the engine start at.
class CHmStartSize : public QObject
{
public:
    explicit CHmStartSize(QWindow* window) : m_pWindow(window) { window->installEventFilter(this); }
    QSize size;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pWindow && size.isEmpty() && m_pWindow->handle()
            && (event->type() == QEvent::Resize || event->type() == QEvent::Expose))
            size = m_pWindow->size();
        return false;
    }

private:
    QWindow* m_pWindow;
};

// The room seen from in front at eye height fills the view with the sky above
// and the ground below the walls, so every corner of a view drawn in full
// shows one or the other; a corner the engine did not draw stays black.
void ExpectTheSceneInEveryCornerOfTheView(CHm3dViewer& viewer, const QImage& picture)
{
    ASSERT_FALSE(picture.isNull());
    const QWindow* view = viewer.GetGLWidget();
    EXPECT_EQ(picture.size(), view->size() * view->devicePixelRatio());
    const int w = picture.width(), h = picture.height();
    const QRect top(0, 0, w, h / 10), bottom(0, h - h / 10, w, h / 10);
    const int side = w / 10;
    EXPECT_GT(Share(picture, QRect(0, top.y(), side, top.height()), IsSky), 0.9) << "top left";
    EXPECT_GT(Share(picture, QRect(w - side, top.y(), side, top.height()), IsSky), 0.9) << "top right";
    EXPECT_GT(Share(picture, QRect(0, bottom.y(), side, bottom.height()), IsGround), 0.9) << "bottom left";
    EXPECT_GT(Share(picture, QRect(w - side, bottom.y(), side, bottom.height()), IsGround), 0.9) << "bottom right";
}
} // namespace

TEST_F(ViewerOnEngine, AViewerOpenedAtItsSizeStartsTheEngineThereAndDrawsOverTheWholeView)
{
    CHm3dViewer viewer(false);
    const CHmStartSize start(viewer.GetGLWidget());
    Open(viewer, QSize(900, 640));
    // The view spans the window's width (the tool pane is hidden).
    EXPECT_EQ(viewer.GetGLWidget()->width(), viewer.width());
    const QSize view = viewer.GetGLWidget()->size();
    EXPECT_EQ(start.size, view) << "the engine started at " << start.size.width() << " x " << start.size.height()
                                << " in a view of " << view.width() << " x " << view.height();
    ExpectTheSceneInEveryCornerOfTheView(viewer, FromTheFront(viewer, "viewer3d_view_opened_900x640.png"));
}

TEST_F(ViewerOnEngine, AViewerEnlargedAfterItOpenedDrawsOverItsNewSize)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "the offscreen platform keeps a GL window's surface at its first size";
    CHm3dViewer viewer(false);
    Open(viewer);
    viewer.resize(1000, 760);
    ASSERT_TRUE(HmWaitFor([&] { return viewer.GetGLWidget()->width() == 1000; }, 10000));
    HmWait(300);
    ExpectTheSceneInEveryCornerOfTheView(viewer, FromTheFront(viewer, "viewer3d_view_enlarged_1000x760.png"));
}

TEST_F(ViewerOnEngine, AViewerRebuiltForAntiAliasingWhileShownDrawsItsNewEngineOverTheWholeView)
{
    CHm3dViewer viewer(false);
    Open(viewer, QSize(900, 640));
    const QPointer<GLWidget> first = viewer.GetGLWidget();
    // The entry asks for a rebuild; the main window's refresh that follows
    // brings the same project again.
    viewer.GetMenuAction(CHm3dViewer::eMenuAntiAliasing)->trigger();
    viewer.SetScene(scene, visibility, true, true);
    EXPECT_TRUE(first.isNull()) << "the host was not rebuilt";
    ASSERT_TRUE(HmWaitFor([&] { return viewer.GetGLWidget() && viewer.GetGLWidget()->IsAfterInit(); }, 60000));
    HmWait(300);
    ExpectTheSceneInEveryCornerOfTheView(viewer, FromTheFront(viewer, "viewer3d_view_rebuilt_900x640.png"));
}

TEST_F(ViewerOnEngine, TheWallSwitchReachesTheEngineAndAnUnknownNameIsHarmless)
{
    CHm3dViewer viewer(false);
    Open(viewer);
    const QImage before = Snapshot(viewer, "viewer3d_walls_solid.png");
    ASSERT_FALSE(before.isNull());
    viewer.OnFloorLayerVisibilityChanged(9, -1, false);
    viewer.OnFloorLayerVisibilityChanged(0, 42, false);
    viewer.OnWallsVisibilityChanged(1);
    const QImage after = Snapshot(viewer, "viewer3d_walls_invisible.png");
    ASSERT_FALSE(after.isNull());
    EXPECT_GT(RedShare(before, before.rect()), 0.15);
    EXPECT_LT(RedShare(after, after.rect()), 0.02);
    viewer.OnWallsVisibilityChanged(0);
    EXPECT_GT(RedShare(Snapshot(viewer, "viewer3d_walls_back.png"), before.rect()), 0.15);
}

namespace
{
QVector3D CameraPosition()
{
    float c[12] = {};
    CGE_GetViewCoords(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
    return QVector3D(c[0], c[1], c[2]);
}
} // namespace

TEST_F(ViewerOnEngine, LeavingExamineForWalkBringsTheWalkingCameraBackButFlyDoesNot)
{
    CHm3dViewer viewer(false);
    Open(viewer);
    viewer.SwitchNavigation(HM_NAV_WALK);
    const QVector3D walking = CameraPosition();
    // Still at eye height inside the room, so walking does not let it fall.
    const QVector3D elsewhere(walking.x() + 1, walking.y(), walking.z() + 1);
    auto settle = []
    {
        HmWaitFor([] { return CGE_GetVariableInt(CGE_VAR_CAMERA_MOVING) <= 0; }, 5000);
        HmWait(1500);
    };
    auto lookFromElsewhere = [&]
    {
        // Entering examine flies to the front view first.
        settle();
        CGE_MoveViewToCoords(elsewhere.x(), elsewhere.y(), elsewhere.z(), 0, 0, -1, 0, 1, 0, 0, 1, 0, false);
        HmWait(100);
    };

    viewer.SwitchNavigation(HM_NAV_EXAMINE);
    EXPECT_EQ(CGE_GetNavigationType(), HM_NAV_EXAMINE);
    lookFromElsewhere();
    viewer.SwitchNavigation(HM_NAV_WALK);
    // The way back is animated.
    EXPECT_TRUE(HmWaitFor([&] { return (CameraPosition() - walking).length() < 0.05f; }, 5000))
        << "camera at " << CameraPosition().x() << " " << CameraPosition().y() << " " << CameraPosition().z();
    // Let the move come to its end before the camera is placed again.
    settle();

    viewer.SwitchNavigation(HM_NAV_EXAMINE);
    lookFromElsewhere();
    viewer.SwitchNavigation(HM_NAV_FLY);
    viewer.SwitchNavigation(HM_NAV_WALK);
    HmWait(500);
    EXPECT_LT((CameraPosition() - elsewhere).length(), 0.05f);
}

TEST(ViewerReports, TheToolkitsOpenGLReportNamesTheDriverAndItsExtensions)
{
    const QString text = CHm3dViewer::QtOpenGLInfoText(nullptr);
    EXPECT_TRUE(text.startsWith(QStringLiteral("OpenGL Information as detected by Qt\n\nVendor: ")))
        << text.left(200).toStdString();
    for (const char* line : {"\nRenderer: ", "\nOpenGL version: ", "\nDouble buffer: yes\n",
                             "\nDepth buffer size: ", "\nMax texture size: ", "\nExtensions ("})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
}

TEST_F(ViewerOnEngine, AMovieFliesThroughEveryViewpointOnTheProgramsOwnClock)
{
    CHm3dViewer viewer(false);
    Open(viewer);
    const int count = viewer.GetViewpointCount();
    ASSERT_GE(count, 2);
    viewer.GetMenuAction(CHm3dViewer::eMenuPauseMovie)->setChecked(false);
    CHmVideoExport moving(25, &viewer);
    moving.SetFileName(CHmString(Artefact("viewer3d_movie.avi")));
    viewer.RunMovieCapture(moving);
    // Every move gives frames while the engine animates it (about a second
    // of scene time in steps of 1/50 s on average); none is held.
    EXPECT_EQ(viewer.GetCurrentViewpoint(), count - 1);
    EXPECT_GE(moving.GetFrameCount(), 30 * (count - 1));
    EXPECT_FALSE(viewer.IsRunning());
    EXPECT_EQ(CGE_GetVariableInt(CGE_VAR_SCENE_TIME_BY_PROGRAM), 0);

    // Holding each viewpoint adds a second of identical frames for each.
    viewer.GetMenuAction(CHm3dViewer::eMenuPauseMovie)->setChecked(true);
    CHmVideoExport holding(25, &viewer);
    viewer.RunMovieCapture(holding);
    EXPECT_NEAR(holding.GetFrameCount() - moving.GetFrameCount(), 25 * count, 10);
}

// A name without its picture gives a blank button and no error at all.
TEST_F(ViewerOnEngine, TheButtonsShowTheirIconsAndTheHelpWindowItsPicture)
{
    Q_INIT_RESOURCE(vellomar);
    CHm3dViewer viewer(false);
    Open(viewer);
    const char* const buttons[] = {"BtnNavWalk",   "BtnNavFly",   "BtnNavExamine", "BtnViewpoints", "BtnViewPrev",
                                   "BtnViewNext",  "BtnViewPlay", "BtnSnapshot",   "BtnVideo",      "BtnReload",
                                   "BtnLayersVis", "BtnGear",     "BtnHelp"};
    const QImage window = viewer.grab().toImage().convertToFormat(QImage::Format_RGB32);
    window.save(Artefact("viewer_buttons.png"));
    for (const char* name : buttons)
    {
        auto* button = viewer.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        // Coloured pixels on the button: the icons' blue, green, orange or red.
        const QRect area(button->mapTo(&viewer, QPoint(0, 0)), button->size());
        int coloured = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (window.rect().contains(x, y) && QColor(window.pixel(x, y)).hsvSaturation() > 80)
                    ++coloured;
        if (button->isVisible())
            EXPECT_GT(coloured, 5) << name << " shows no picture";
    }
    bool seen = false;
    QTimer::singleShot(300,
                       [&]()
                       {
                           auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                           ASSERT_NE(dialog, nullptr);
                           auto* label = dialog->findChild<QLabel*>();
                           ASSERT_NE(label, nullptr);
                           seen = true;
                           EXPECT_FALSE(label->pixmap().isNull());
                           EXPECT_GE(label->pixmap().width(), 300);
                           dialog->grab().save(Artefact("viewer_help.png"));
                           dialog->reject();
                       });
    viewer.BtnHelpClick();
    EXPECT_TRUE(seen);
}

namespace
{
// The items of a section of a shipped language file by number, as the file
// has them.
std::map<int, QString> SectionItems(const QString& file, const QString& section)
{
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
    QTextStream text(&in);
    std::map<int, QString> items;
    bool inside = false;
    while (!text.atEnd())
    {
        const QString line = text.readLine().trimmed();
        if (line.startsWith('['))
            inside = line == "[" + section + "]";
        else if (inside && line.startsWith("Item") && line.contains('='))
            items[line.mid(4, line.indexOf('=') - 4).toInt()] = line.mid(line.indexOf('=') + 1);
    }
    return items;
}
} // namespace

// F1 (and the help button) on the real viewer opens the help, which says in
// the user's language what the mouse buttons, the wheel, the keys and the
// viewer's buttons do: every text of the help's section in the language
// file is on the window.
TEST_F(ViewerOnEngine, F1ShowsWhatTheButtonsTheWheelAndTheKeysDoInTheUsersLanguage)
{
    Q_INIT_RESOURCE(vellomar);
    const struct
    {
        int id;
        const char* code;
        bool byButton;
    } languages[] = {{1033, "en", false}, {1031, "de", false}, {1036, "fr", true}};
    for (const auto& language : languages)
    {
        SCOPED_TRACE(language.code);
        CHmShippedLanguage selected(language.id);
        ASSERT_TRUE(selected.Selected());
        const std::map<int, QString> expected =
            SectionItems(QString(VELLOMAR_RESOURCES "/Language/vmx_%1.txt").arg(language.code), "Explore3DHelp");
        ASSERT_GT(expected.size(), 40);
        CHm3dViewer viewer(false);
        Open(viewer);
        viewer.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer, 5000));
        QStringList shown;
        bool seen = false;
        QTimer::singleShot(500,
                           [&]()
                           {
                               auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                               if (!dialog)
                                   return;
                               seen = true;
                               for (const QLabel* label : dialog->findChildren<QLabel*>())
                                   if (label->isVisible())
                                   {
                                       shown << label->text();
                                       // All of a text is on the window, none cut off.
                                       const int needed = label->wordWrap()
                                                              ? label->heightForWidth(label->width())
                                                              : label->sizeHint().height();
                                       EXPECT_GE(label->height(), needed) << label->text().toStdString();
                                       EXPECT_GE(label->width(), label->wordWrap() ? 0 : label->sizeHint().width())
                                           << label->text().toStdString();
                                   }
                               dialog->grab().save(Artefact(QString("viewer_help_%1.png").arg(language.code).toLatin1()));
                               dialog->reject();
                           });
        auto* help = viewer.findChild<QToolButton*>(QStringLiteral("BtnHelp"));
        ASSERT_NE(help, nullptr);
        if (language.byButton)
            QTest::mouseClick(help, Qt::LeftButton);
        else
        {
            // Where the person's key goes: the view itself has the focus.
            QWindow* focus = QGuiApplication::focusWindow();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_F1);
        }
        HmWaitFor([&] { return seen; }, 3000);
        ASSERT_TRUE(seen) << (language.byButton ? "the help button" : "F1") << " opened no help window";
        const QString all = shown.join('\n');
        auto* video = viewer.findChild<QToolButton*>(QStringLiteral("BtnVideo"));
        for (const auto& [item, text] : expected)
        {
            // The movie button, and with it its line, is there only where a
            // movie can be made.
            if (item == 49 && video && video->isHidden())
                continue;
            EXPECT_TRUE(all.contains(text)) << text.toStdString() << " is missing from the help";
        }
        for (const char* key : {"E", "F", "G", "L", "O", "Q", "W, S, A, D", "U, J", "F1", "F3", "F4", "F5"})
            EXPECT_TRUE(all.contains(QString::fromLatin1(key))) << key;
    }
}
