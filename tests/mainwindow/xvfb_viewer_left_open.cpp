// The 3D view as a person leaves it open beside the plan, on the real engine
// under a window manager: the sun's box ticked and unticked in the viewer and
// in the 3D setup, a project saved with the sun on opened after a restart
// (and after the start's crash guard), a still view that draws nothing until
// something moves, and the viewer's window destroyed by another X client,
// still or drawing without pause.
// Each step keeps the viewer's picture in the artefacts.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include "document/VEProject.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "mainwindow/UserSessionSupport.h"
#include "support/WaitFor.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Viewer3d.h"
#include "viewer3d/Viewer3dForm.h"

namespace
{
bool SunOn()
{
    return HM_GetCore()->m_pProject->m_GlobalShadow.Enabled;
}

// The viewer's engine host once it has drawn, or null; a host given as
// gone must be replaced first (the viewer rebuilds its host for the sun).
GLWidget* DrawingHost(CHm3dViewer* viewer, const QPointer<GLWidget>& replaced = {}, bool mustReplace = false)
{
    const bool ok = HmWaitFor(
        [&] {
            GLWidget* host = viewer->GetGLWidget();
            return (!mustReplace || !replaced) && host && host->IsAfterInit() && host->GetPaintedFrames() > 0;
        },
        30000);
    return ok ? viewer->GetGLWidget() : nullptr;
}

void KeepPicture(CHm3dViewer* viewer, const QString& name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    const QString file = QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png";
    QFile::remove(file);
    viewer->SaveScreenshotToFile(CHmString(file));
}

// F5 on the main window as a person presses it; the viewer once its engine
// has drawn, or null.
CHm3dViewer* PressF5(CHmWindowUnderTest& window)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.Window(), 5000));
    EnsureCGELibraryLoaded(false);
    EXPECT_TRUE(HM_IsCGELibraryLoaded()) << HM_GetCGELibraryError().toStdString();
    QPointer<GLWidget> before = window->m_p3dViewer ? window->m_p3dViewer->GetGLWidget() : nullptr;
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.Window();
    QTest::keyClick(focus, Qt::Key_F5);
    CHm3dViewer* viewer = window->m_p3dViewer;
    if (!viewer)
        return nullptr;
    return DrawingHost(viewer, before, false) ? viewer : nullptr;
}

// Waits until the host paints no more frames for a second (a still view);
// false when it kept drawing for 20 s.
bool WaitStill(GLWidget* host)
{
    long long last = -1;
    for (int tries = 0; tries < 20; ++tries)
    {
        if (host->GetPaintedFrames() == last)
            return true;
        last = host->GetPaintedFrames();
        HmWait(1000);
    }
    return false;
}

// A click on a check box's square, where a person aims (a box laid out
// wider than its text takes no click in its middle).
void ClickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->height() / 2, box->height() / 2));
}

void WheelStep(GLWidget* host)
{
    const QPointF at(host->width() / 2.0, host->height() / 2.0);
    QWheelEvent wheel(at, host->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(host, &wheel);
}

struct SViewerStart
{
    CHmWindowManager manager;
    CHmWindowUnderTest window;
    explicit SViewerStart(const QString& project, bool crashedLastTime = false)
        : window({"vellomar", project})
    {
        HM_GetOptions()->b3dViewCrashedLastTime = crashedLastTime;
        HM_GetOptions()->s3DViewerWndSize.Clear();
    }
    bool Show()
    {
        return manager.Started() && HmShowPastLateStart(window, 1000, 700) &&
               HmWaitFor([&] { return window->IsLateStartDone(); }, 8000);
    }
};
} // namespace

TEST(ViewerLeftOpen, TheSunBoxOfTheViewerAndOfThe3dSetupTickedUntickedAndTickedAgainDrawsTheSampleEachTime)
{
    SViewerStart start(HmSampleProjectPath());
    ASSERT_TRUE(start.Show());
    CHmWindowUnderTest& window = start.window;
    CHm3dViewer* viewer = PressF5(window);
    ASSERT_NE(viewer, nullptr) << "F5 opened no viewer, or its engine did not draw";
    QPointer<CHm3dViewer> alive(viewer);
    Ui_CHm3dViewer& ui = *viewer->GetForm();
    QTest::mouseClick(ui.BtnLayersVis, Qt::LeftButton);
    ASSERT_TRUE(HmWaitFor([&] { return ui.ChkSunShadow->isVisible(); }, 3000));
    int step = 0;
    for (bool on : {true, false, true})
    {
        QPointer<GLWidget> before = viewer->GetGLWidget();
        ClickBox(ui.ChkSunShadow);
        ASSERT_NE(DrawingHost(viewer, before, true), nullptr) << "step " << step << ": no new drawing view";
        HmWait(500);
        ASSERT_TRUE(alive);
        EXPECT_EQ(SunOn(), on) << step;
        EXPECT_EQ(ui.ChkSunShadow->isChecked(), on) << step;
        KeepPicture(viewer, QStringLiteral("viewer-sun-box-%1-%2").arg(++step).arg(on ? "on" : "off"));
    }

    // The same flag in the 3D setup panel, and F5 to see it.
    for (bool on : {false, true})
    {
        ASSERT_TRUE(HmPressCommand(window.Window(), 69)) << "the 3D setup";
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("ChkGlobalShadow"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(HmWaitFor([&] { return box->isVisible(); }, 3000));
        EXPECT_EQ(box->isChecked(), !on);
        ClickBox(box);
        EXPECT_EQ(SunOn(), on);
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(15), -1);
        ASSERT_EQ(HM_GetCore()->GetActiveEditor(), nullptr);
        ASSERT_EQ(PressF5(window), viewer) << "step " << step << ": no drawing view after F5";
        HmWait(500);
        ASSERT_TRUE(alive);
        EXPECT_EQ(ui.ChkSunShadow->isChecked(), on) << step;
        KeepPicture(viewer, QStringLiteral("viewer-sun-setup-%1-%2").arg(++step).arg(on ? "on" : "off"));
    }
    viewer->close();
    HmWait(200);
}

TEST(ViewerLeftOpen, AProjectSavedWithTheSunOnOpensAtF5AfterARestartAndAfterTheCrashGuardWithoutTheSun)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile sample(HmSampleProjectPath());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray text = sample.readAll();
    const QByteArray off("[GlobalShadow]\nEnabled=0\n");
    ASSERT_TRUE(text.contains(off));
    text.replace(off, "[GlobalShadow]\nEnabled=1\n");
    const QString project = folder.filePath(QStringLiteral("Sunny.vep"));
    {
        QFile out(project);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    ASSERT_TRUE(QFile::copy(QFileInfo(HmSampleProjectPath()).dir().filePath(QStringLiteral("parquet.png")),
                            folder.filePath(QStringLiteral("parquet.png"))));

    // The crash guard: the start before this one was taken down by the viewer.
    for (bool crashedLastTime : {false, true})
    {
        SViewerStart start(project, crashedLastTime);
        ASSERT_TRUE(start.Show());
        ASSERT_TRUE(SunOn());
        CHmModalAnswers answers;
        if (crashedLastTime)
        {
            answers.Accept();
            answers.Arm();
        }
        CHm3dViewer* viewer = PressF5(start.window);
        ASSERT_NE(viewer, nullptr) << "crash guard " << crashedLastTime << ": no drawing view";
        HmWait(1000);
        EXPECT_EQ(answers.Pending(), 0u);
        EXPECT_EQ(SunOn(), !crashedLastTime);
        EXPECT_EQ(viewer->GetForm()->ChkSunShadow->isChecked(), !crashedLastTime);
        EXPECT_FALSE(HM_GetOptions()->b3dViewCrashedLastTime) << "the view drew: the guard is down again";
        KeepPicture(viewer, crashedLastTime ? QStringLiteral("viewer-sun-saved-after-crash-guard")
                                            : QStringLiteral("viewer-sun-saved-after-restart"));
        viewer->close();
        HmWait(200);
    }
}

TEST(ViewerLeftOpen, AStillSampleDrawsNoFrameForThreeSecondsAndDrawsAgainOnAWheelStepAKeyAndTheSun)
{
    SViewerStart start(HmSampleProjectPath());
    ASSERT_TRUE(start.Show());
    CHm3dViewer* viewer = PressF5(start.window);
    ASSERT_NE(viewer, nullptr);
    GLWidget* host = viewer->GetGLWidget();
    ASSERT_TRUE(host->IsSaveCpu()) << "Save CPU is on by default";
    ASSERT_TRUE(WaitStill(host)) << "the still view never stopped drawing";
    long long frames = host->GetPaintedFrames();
    HmWait(3000);
    EXPECT_EQ(host->GetPaintedFrames(), frames) << "a still view drew";
    KeepPicture(viewer, QStringLiteral("viewer-still"));

    WheelStep(host);
    HmWait(500);
    EXPECT_GT(host->GetPaintedFrames(), frames) << "the wheel step drew nothing";
    ASSERT_TRUE(WaitStill(host));

    // Keypad plus brings the examined flat nearer while it is held.
    frames = host->GetPaintedFrames();
    QTest::keyPress(host, Qt::Key_Plus);
    HmWait(400);
    QTest::keyRelease(host, Qt::Key_Plus);
    HmWait(300);
    EXPECT_GT(host->GetPaintedFrames(), frames) << "the key drew nothing";
    ASSERT_TRUE(WaitStill(host));
    KeepPicture(viewer, QStringLiteral("viewer-still-after-wheel-and-key"));

    // With the sun on the view goes still too, and the time of day moves it.
    Ui_CHm3dViewer& ui = *viewer->GetForm();
    QTest::mouseClick(ui.BtnLayersVis, Qt::LeftButton);
    QPointer<GLWidget> before = host;
    ClickBox(ui.ChkSunShadow);
    host = DrawingHost(viewer, before, true);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(WaitStill(host)) << "the still view with the sun never stopped drawing";
    frames = host->GetPaintedFrames();
    HmWait(3000);
    EXPECT_EQ(host->GetPaintedFrames(), frames) << "a still view with the sun drew";
    ASSERT_TRUE(ui.SliderTime->isEnabled());
    const int time = ui.SliderTime->value();
    ui.SliderTime->setFocus();
    QTest::keyClick(ui.SliderTime, Qt::Key_PageUp);
    ASSERT_NE(ui.SliderTime->value(), time);
    HmWait(500);
    EXPECT_GT(host->GetPaintedFrames(), frames) << "the sun moved and nothing was drawn";
    KeepPicture(viewer, QStringLiteral("viewer-still-sun-moved"));
    viewer->close();
    HmWait(200);
}

// The viewer's "Save CPU" entry set as a person sets it: the settings button,
// then a click on the entry when it is not as wanted. Whether it is now.
bool SetSaveCpu(CHm3dViewer* viewer, bool on)
{
    GLWidget* host = viewer->GetGLWidget();
    if (host->IsSaveCpu() == on)
        return true;
    CHmMenuClicker clicker([](QAction* action) { return action->text() == QStringLiteral("Save CPU"); });
    QToolButton* gear = viewer->GetForm()->BtnGear;
    QTest::mouseClick(gear, Qt::LeftButton, Qt::NoModifier, gear->rect().center());
    return HmWaitFor([&] { return clicker.Clicked() && !QApplication::activePopupWidget(); }, 5000) &&
           host->IsSaveCpu() == on;
}

// How many of the picture's pixels differ from its corner's colour.
int PixelsOffTheCorner(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return 0;
    const QRgb corner = image.pixel(0, 0);
    int off = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            off += image.pixel(x, y) != corner ? 1 : 0;
    return off;
}

TEST(ViewerLeftOpen, AnXClientDestroyingTheViewersWindowLeavesTheProgramRunningAndF5OpensANewViewer)
{
    SViewerStart start(HmSampleProjectPath());
    ASSERT_TRUE(start.Show());
    CHmWindowUnderTest& window = start.window;
    // Twice on a still view: the viewer that came after a lost one can be
    // lost as well. Then five times on a view that draws without pause,
    // where a frame may be on its way to the window as it goes.
    int round = 0;
    for (const bool saveCpu : {true, true, false, false, false, false, false})
    {
        CHm3dViewer* viewer = PressF5(window);
        ASSERT_NE(viewer, nullptr) << round;
        GLWidget* host = viewer->GetGLWidget();
        ASSERT_TRUE(SetSaveCpu(viewer, saveCpu)) << round;
        if (saveCpu)
            ASSERT_TRUE(WaitStill(host)) << round;
        else
        {
            const long long frames = host->GetPaintedFrames();
            ASSERT_TRUE(HmWaitFor([&] { return host->GetPaintedFrames() > frames + 2; }, 10000))
                << round << ": the view does not draw without pause";
            // Each try takes the window at another moment of the frames.
            HmWait(70 * round);
        }
        QPointer<CHm3dViewer> gone(viewer);
        const QString id = QString::number(viewer->winId());
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), id}), 0);
        EXPECT_TRUE(HmWaitFor([&] { return !gone; }, 10000)) << round << ": the viewer outlived its window";
        HmWait(300);
        EXPECT_EQ(window->m_p3dViewer, nullptr) << round;
        EXPECT_TRUE(window->isVisible());
        ++round;
    }
    CHm3dViewer* viewer = PressF5(window);
    ASSERT_NE(viewer, nullptr) << "no new viewer after the lost one";
    EXPECT_FALSE(viewer->GetGLWidget()->IsSaveCpu()) << "the viewer forgot the person's choice";
    KeepPicture(viewer, QStringLiteral("viewer-after-its-window-was-destroyed"));
    EXPECT_GT(PixelsOffTheCorner(QImage(QString(VELLOMAR_ARTEFACTS) + "/viewer-after-its-window-was-destroyed.png")),
              1000)
        << "the new viewer shows nothing";
    // The next start opens the still view a person starts with.
    ASSERT_TRUE(SetSaveCpu(viewer, true));
    viewer->close();
    HmWait(200);
}
