// The 3D view as a person keeps it beside the plan, on the real engine under
// a window manager: a project without viewpoints of its own opens at the
// overview at every F5 and is saved without the made-up start; after each
// click on a navigation button exactly the engine's mode is checked, and the
// arrow keys move the view in the mode the viewer opens in; the ground
// colour button opens the picker at the ground's colour; viewpoints deleted
// in the 3D setup mode leave the viewer's menu; on a small screen at a large
// scale the viewer's frame stays on the screen.

#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "colour/ColorPickerDlg.h"
#include "document/VEProject.h"
#include "foundation/CommandCodes.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "mainwindow/ViewerOnScreenSupport.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/Navigation.h"
#include "viewer3d/SetupForm.h"

namespace
{
struct SView
{
    float pos[3] = {}, dir[3] = {};
};

SView EngineView()
{
    SView v;
    float up[3], grav[3];
    CGE_GetViewCoords(&v.pos[0], &v.pos[1], &v.pos[2], &v.dir[0], &v.dir[1], &v.dir[2], &up[0], &up[1], &up[2],
                      &grav[0], &grav[1], &grav[2]);
    return v;
}

double Distance(const float* a, const float* b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The viewer's picture as the engine drew it, kept among the artefacts.
QImage Picture(CHm3dViewer* viewer, const QString& name)
{
    const QString file = QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png";
    QFile::remove(file);
    viewer->SaveScreenshotToFile(CHmString(file));
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// The share of pixels that differ clearly between two pictures of one size.
double ChangedShare(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return 1.0;
    int changed = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2)
        {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 40)
                ++changed;
        }
    return changed / static_cast<double>(((a.width() + 1) / 2) * ((a.height() + 1) / 2));
}

QToolButton* Button(CHm3dViewer* viewer, const char* name)
{
    return viewer->findChild<QToolButton*>(QString::fromLatin1(name));
}

// The names of the navigation buttons that are checked.
std::string CheckedNavigation(CHm3dViewer* viewer)
{
    std::string checked;
    for (const char* name : {"BtnNavWalk", "BtnNavFly", "BtnNavExamine"})
        if (QToolButton* b = Button(viewer, name); b && b->isChecked())
            checked += std::string(checked.empty() ? "" : " ") + name;
    return checked;
}

// The main window on a project, past its late start, with a clean viewer
// history; false when the window or the engine cannot be had.
bool StartOn(CHmWindowUnderTest& window)
{
    HM_GetOptions()->b3dViewCrashedLastTime = false;
    HM_GetOptions()->s3DViewerWndSize.Clear();
    HM_GetOptions()->s3DViewerOptions.Clear();
    return HmShowPastLateStart(window, 1000, 700) &&
           HmWaitFor([&] { return window->IsLateStartDone(); }, 8000);
}
} // namespace

TEST(ViewerSession, TwoF5InARowOnAProjectWithoutViewpointsBothOpenAtTheOverviewAndTheSaveWritesNoStart)
{
    CHmWindowManager manager;
    ASSERT_TRUE(manager.Started()) << "openbox did not start";
    CHmWindowUnderTest window;
    ASSERT_TRUE(StartOn(window));
    const CHmString file = HmCopyOfTwoRooms(window.Host().DocsFolder(), "no-viewpoints.vep");
    ASSERT_TRUE(window->OpenFile(file, false));
    CHmProject* project = window.Project();
    ASSERT_TRUE(project->m_Viewpoints.m_Viewpoints.empty());
    ASSERT_GT(project->GetFloor()->m_Walls.GetWallCount(), 0);
    const bool modifiedBefore = project->IsModified();

    SView views[2];
    QImage pictures[2];
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "first F5" : "second F5, after closing the viewer");
        CHm3dViewer* viewer =
            HmPressF5AndKeepThePicture(window, round == 0 ? "overview-first-f5" : "overview-second-f5", pictures[round]);
        ASSERT_NE(viewer, nullptr) << "F5 opened no viewer, or its engine did not start";
        views[round] = EngineView();
        EXPECT_GT(views[round].pos[1], 3.0) << "above the walls, not standing at the start";
        EXPECT_LT(views[round].dir[1], -0.3) << "looking down";
        EXPECT_NE(CGE_GetNavigationType(), HM_NAV_WALK);
        EXPECT_EQ(CheckedNavigation(viewer), "BtnNavExamine");
        EXPECT_TRUE(project->m_Viewpoints.m_Viewpoints.empty()) << "the project got a viewpoint";
        EXPECT_EQ(project->IsModified(), modifiedBefore) << "the 3D view marked the project changed";
        viewer->close();
        ASSERT_TRUE(HmWaitFor([&] { return window->m_p3dViewer == nullptr; }, 3000));
    }
    EXPECT_LT(Distance(views[0].pos, views[1].pos), 0.05);
    EXPECT_LT(Distance(views[0].dir, views[1].dir), 0.01);
    EXPECT_LT(ChangedShare(pictures[0], pictures[1]), 0.02) << "the two views differ";

    // Saved (in the program's compressed form) and opened again, as at the
    // next start: still no viewpoint of its own.
    window->DoMainToolbarAction(HmCmd_Save, -1);
    EXPECT_FALSE(window.Project()->IsModified());
    ASSERT_TRUE(window->OpenFile(file, false));
    EXPECT_TRUE(window.Project()->m_Viewpoints.m_Viewpoints.empty()) << "the save wrote a viewpoint";
}

TEST(ViewerSession, EachNavigationClickChecksTheEnginesOneModeAndTheArrowKeysMoveTheViewInTheOpeningMode)
{
    CHmWindowManager manager;
    ASSERT_TRUE(manager.Started()) << "openbox did not start";
    CHmWindowUnderTest window({"vellomar", HmSampleProjectPath()});
    ASSERT_TRUE(StartOn(window));
    QImage opened;
    CHm3dViewer* viewer = HmPressF5AndKeepThePicture(window, "navigation-opened", opened);
    ASSERT_NE(viewer, nullptr) << "F5 opened no viewer, or its engine did not start";
    const int opening = CGE_GetNavigationType();
    EXPECT_EQ(CheckedNavigation(viewer), opening == HM_NAV_WALK  ? "BtnNavWalk"
                                         : opening == HM_NAV_FLY ? "BtnNavFly"
                                                                 : "BtnNavExamine");

    // Held as a person holds them on the keyboard, in the mode the viewer
    // opened in: the X server sends them to the window that has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer->windowHandle(), 5000));
    QProcess::execute("xdotool", {"mousemove", "1", "1"});
    HmWait(200);
    const char* const keys[] = {"Right", "Up"};
    for (const char* key : keys)
    {
        SCOPED_TRACE(key);
        const QImage before = Picture(viewer, QString("navigation-before-%1").arg(key));
        const SView from = EngineView();
        // The screen follows only if the view draws while the key is held.
        double drawnRate = 0;
        const QMetaObject::Connection drawn = QObject::connect(
            viewer->GetGLWidget(), &GLWidget::FpsUpdated, [&](double rate) { drawnRate = std::max(drawnRate, rate); });
        ASSERT_EQ(QProcess::execute("xdotool", {"keydown", key}), 0) << "xdotool is missing (scripts/deps.sh)";
        HmWait(1500);
        QProcess::execute("xdotool", {"keyup", key});
        HmWait(300);
        QObject::disconnect(drawn);
        EXPECT_GT(drawnRate, 0.0) << "the view drew no frame while the key was held";
        const QImage after = Picture(viewer, QString("navigation-after-%1").arg(key));
        const SView to = EngineView();
        EXPECT_GT(Distance(from.pos, to.pos) + Distance(from.dir, to.dir), 0.05) << "the camera did not move";
        EXPECT_GT(ChangedShare(before, after), 0.05) << "the picture did not change";
    }

    // Every click, also one on the mode's own button, leaves exactly that
    // mode's button checked.
    struct
    {
        const char* button;
        int type;
    } clicks[] = {{"BtnNavWalk", HM_NAV_WALK},       {"BtnNavWalk", HM_NAV_WALK},       {"BtnNavFly", HM_NAV_FLY},
                  {"BtnNavExamine", HM_NAV_EXAMINE}, {"BtnNavExamine", HM_NAV_EXAMINE}, {"BtnNavWalk", HM_NAV_WALK}};
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(c.button);
        QToolButton* button = Button(viewer, c.button);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        HmWait(300);
        EXPECT_EQ(CGE_GetNavigationType(), c.type);
        EXPECT_EQ(CheckedNavigation(viewer), c.button);
    }
    EXPECT_FALSE(Button(viewer, "BtnNavWalk")->toolTip().isEmpty()) << "the walking button says how to walk";
    viewer->close();
    HmWait(200);
}

TEST(ViewerSession, TheGroundButtonOpensAtTheGroundsColourAndViewpointsDeletedInTheSetupModeLeaveTheViewersMenu)
{
    CHmWindowManager manager;
    ASSERT_TRUE(manager.Started()) << "openbox did not start";
    CHmWindowUnderTest window({"vellomar", HmSampleProjectPath()});
    ASSERT_TRUE(StartOn(window));
    CHmProject* project = window.Project();
    ASSERT_GE(project->m_Viewpoints.m_Viewpoints.size(), 3u);
    QImage picture;
    CHm3dViewer* viewer = HmPressF5AndKeepThePicture(window, "ground-and-menu", picture);
    ASSERT_NE(viewer, nullptr) << "F5 opened no viewer, or its engine did not start";

    // The tool pane, then the ground's swatch, as a person clicks them.
    QToolButton* pane = Button(viewer, "BtnLayersVis");
    ASSERT_NE(pane, nullptr);
    if (!pane->isChecked())
        QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->rect().center());
    auto* swatch = viewer->findChild<QWidget*>("ImgGroundColor");
    ASSERT_TRUE(swatch && swatch->isVisible());
    const unsigned ground = project->m_GroundAppear.m_Material1.m_nColor;
    ASSERT_NE(ground, 0u) << "the sample's ground is grey, not black";
    CHmModalAnswers answers;
    unsigned opened = 0xFFFFFFFF;
    HmAnswerModal<CHmColorPickerDlg>(answers, [&](CHmColorPickerDlg* dialog) {
        opened = dialog->CurrentColor();
        dialog->grab().save(QString(VELLOMAR_ARTEFACTS) + "/viewer-ground-colour-picker.png");
        dialog->reject();
    });
    answers.Arm();
    QTest::mouseClick(swatch, Qt::LeftButton, Qt::NoModifier, swatch->rect().center());
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 5000)) << "no colour picker opened";
    EXPECT_EQ(opened, ground);

    // The viewer's menu at a click of its button: the texts of its entries.
    auto menuTexts = [&] {
        QStringList texts;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            watch.stop();
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    texts << action->text();
            menu->close();
        });
        watch.start();
        QToolButton* button = Button(viewer, "BtnViewpoints");
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        HmWait(100);
        return texts;
    };
    const QString removed = QString(project->m_Viewpoints.m_Viewpoints[1].m_sName);
    ASSERT_TRUE(menuTexts().contains(removed));

    // The 3D setup mode: the second viewpoint selected in the list and
    // removed with the panel's button, then the mode left with its changes.
    ASSERT_TRUE(HmPressCommand(window.Window(), HmCmd_Explore3DSetup));
    CHm3dSetupForm* setup = window->m_p3dSetupForm;
    ASSERT_TRUE(setup && setup->isVisible());
    QListWidget* list = setup->Ui()->LsCoords;
    ASSERT_GE(list->count(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    auto* bar = setup->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QWidget* remove = bar->widgetForAction(bar->actions().value(1));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton, Qt::NoModifier, remove->rect().center());
    ASSERT_TRUE(HmPressCommand(window.Window(), HmCmd_AcceptAndClose));
    ASSERT_EQ(HM_GetCore()->GetActiveEditor(), nullptr);
    for (const CHmViewpoint& vp : project->m_Viewpoints.m_Viewpoints)
        ASSERT_NE(QString(vp.m_sName), removed);

    HmWait(2500);
    ASSERT_EQ(window->m_p3dViewer, viewer);
    const QStringList after = menuTexts();
    EXPECT_FALSE(after.contains(removed)) << after.join(", ").toStdString();
    EXPECT_TRUE(after.contains(QString(project->m_Viewpoints.m_Viewpoints[1].m_sName)));
    viewer->close();
    HmWait(200);
}

// The window's frame as the X server has it, in the screen's own pixels: the
// window's place and size and the borders the window manager reports for it.
QRect ScreenFrame(const QWidget* window)
{
    QProcess info;
    info.start("xwininfo", {"-id", QString::number(window->winId())});
    info.waitForFinished(3000);
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    auto value = [&](const char* key) {
        const QRegularExpressionMatch m = QRegularExpression(QString(key) + ":\\s+(-?\\d+)").match(text);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    QProcess extents;
    extents.start("xprop", {"-id", QString::number(window->winId()), "_NET_FRAME_EXTENTS"});
    extents.waitForFinished(3000);
    const QStringList borders = QString::fromLocal8Bit(extents.readAllStandardOutput()).section('=', 1).split(',');
    if (borders.size() != 4)
        return QRect();
    const int left = borders[0].trimmed().toInt(), right = borders[1].trimmed().toInt();
    const int top = borders[2].trimmed().toInt(), bottom = borders[3].trimmed().toInt();
    return QRect(value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top,
                 value("Width") + left + right, value("Height") + top + bottom);
}

// Run by its own test entry on a 1366 x 768 screen at the scale 1.5 (the
// main run's screen skips it).
TEST(SmallScreen, WithTheMainWindowMaximisedTheViewersFrameStaysOnTheScreen)
{
    CHmWindowManager manager;
    ASSERT_TRUE(manager.Started()) << "openbox did not start";
    CHmWindowUnderTest window({"vellomar", HmSampleProjectPath()});
    QScreen* screen = window->screen();
    if (!screen || std::abs(screen->devicePixelRatio() - 1.5) > 0.01 ||
        std::abs(screen->geometry().height() * 1.5 - 768) > 2)
        GTEST_SKIP() << "needs a 1366 x 768 screen at QT_SCALE_FACTOR=1.5 (its own test entry)";
    HM_GetOptions()->b3dViewCrashedLastTime = false;
    HM_GetOptions()->s3DViewerWndSize.Clear();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window()));
    ASSERT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 8000));
    window->showMaximized();
    ASSERT_TRUE(HmWaitFor([&] { return window->isMaximized(); }, 5000));
    HmWait(800);
    QImage picture;
    CHm3dViewer* viewer = HmPressF5AndKeepThePicture(window, "small-screen-viewer", picture);
    ASSERT_NE(viewer, nullptr) << "F5 opened no viewer, or its engine did not start";
    const QRect frame = ScreenFrame(viewer);
    screen->grabWindow(0).save(QString(VELLOMAR_ARTEFACTS) + "/small-screen-viewer-window.png");
    ASSERT_FALSE(frame.isEmpty()) << "the window manager reports no frame";
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(frame))
        << "viewer frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    viewer->close();
    HmWait(200);
}
