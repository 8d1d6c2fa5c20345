// The 3D view as a person leaves it open beside the plan, on the real engine
// under a window manager: the sun's box ticked and unticked in the viewer and
// in the 3D setup, a project saved with the sun on opened after a restart
// (and after the start's crash guard), the sun on a GL that cannot draw its
// shadows, a still view that draws nothing until something moves, and the
// viewer's window destroyed by another X client, still or drawing without
// pause. Each step keeps the viewer's picture in the artefacts.

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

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

// A copy of the sample saved with the sun on, in the folder given.
QString SunnySample(const QTemporaryDir& folder)
{
    QFile sample(HmSampleProjectPath());
    if (!sample.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = sample.readAll();
    const QByteArray off("[GlobalShadow]\nEnabled=0\n");
    if (!text.contains(off))
        return QString();
    text.replace(off, "[GlobalShadow]\nEnabled=1\n");
    const QString project = folder.filePath(QStringLiteral("Sunny.vep"));
    QFile out(project);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        return QString();
    out.close();
    if (!QFile::copy(QFileInfo(HmSampleProjectPath()).dir().filePath(QStringLiteral("parquet.png")),
                     folder.filePath(QStringLiteral("parquet.png"))))
        return QString();
    return project;
}

// Shares of the viewer's picture, kept as an artefact: the magenta the
// engine's frame comes out in when its drawing failed, and the dark the
// sun's shadows lay on the floors and the ground (little else of the sample
// is dark).
struct SPictureShares
{
    double magenta = 1.0;
    double dark = 0.0;
};

SPictureShares PictureShares(CHm3dViewer* viewer, const QString& name)
{
    KeepPicture(viewer, name);
    const QImage picture =
        QImage(QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png").convertToFormat(QImage::Format_RGB32);
    SPictureShares shares;
    if (picture.isNull())
        return shares;
    long long magenta = 0, dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QColor c(picture.pixel(x, y));
            magenta += c.red() > 200 && c.blue() > 200 && c.green() < 60 ? 1 : 0;
            dark += std::max({c.red(), c.green(), c.blue()}) < 150 ? 1 : 0;
        }
    const double all = static_cast<double>(picture.width()) * picture.height();
    shares.magenta = static_cast<double>(magenta) / all;
    shares.dark = static_cast<double>(dark) / all;
    return shares;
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
    const QString project = SunnySample(folder);
    ASSERT_FALSE(project.isEmpty());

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

// Run on the test display's own GL, which draws the shadows, and by a test
// entry of its own on the same GL without depth textures
// (MESA_EXTENSION_OVERRIDE=-GL_ARB_depth_texture), as on a machine that cannot.
TEST(ViewerLeftOpen, TheSunOnAGlThatCannotDrawItsShadowsDrawsTheSampleWithoutThemAndSaysSoAtF5AndAtATick)
{
    const bool undrawable = qEnvironmentVariable("MESA_EXTENSION_OVERRIDE").contains("-GL_ARB_depth_texture");
    const QString branch = undrawable ? QStringLiteral("no-depth-textures") : QStringLiteral("own-gl");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString project = SunnySample(folder);
    ASSERT_FALSE(project.isEmpty());
    SViewerStart start(project);
    ASSERT_TRUE(start.Show());
    ASSERT_TRUE(SunOn());
    ASSERT_FALSE(HM_GetCore()->m_pProject->IsModified());
    // Where the shadows cannot be drawn: one message at F5, one at the tick
    // in the viewer and one at the F5 after the tick in the 3D setup. Where
    // they can, none (a box nothing answers fails the test).
    CHmModalAnswers answers;
    if (undrawable)
    {
        // The first as the person reads it.
        answers.Custom([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            box->grab().save(QString(VELLOMAR_ARTEFACTS) + "/viewer-sun-no-depth-textures-message.png");
            box->accept();
            return true;
        });
        answers.Accept();
        answers.Accept();
    }
    answers.Arm();
    auto told = [&](size_t count, const char* when) {
        HmWait(500);
        if (undrawable)
            EXPECT_TRUE(HmWaitFor([&] { return answers.Seen().size() >= count; }, 5000))
                << when << ": the viewer did not say that the shadows cannot be drawn";
        ASSERT_EQ(answers.Seen().size(), undrawable ? count : 0u) << when;
        if (undrawable)
            EXPECT_TRUE(answers.Seen()[count - 1].text.contains(QStringLiteral("cannot draw the shadows")))
                << answers.Seen()[count - 1].text.toStdString();
    };

    CHm3dViewer* viewer = PressF5(start.window);
    ASSERT_NE(viewer, nullptr) << "F5 opened no viewer, or its engine did not draw";
    QPointer<CHm3dViewer> alive(viewer);
    told(1, "F5");
    EXPECT_EQ(viewer->IsDrawingWithoutShadows(), undrawable);
    // A picture of the flat, with the sun's shadows where they can be drawn.
    auto drawn = [&](const QString& name, bool shadows) {
        const SPictureShares shares = PictureShares(viewer, QStringLiteral("viewer-sun-%1-%2").arg(branch, name));
        EXPECT_LT(shares.magenta, 0.01) << name.toStdString();
        if (shadows)
            EXPECT_GT(shares.dark, 0.02) << name.toStdString() << ": no shadows";
        else
            EXPECT_LT(shares.dark, 0.02) << name.toStdString() << ": shadows";
    };
    drawn(QStringLiteral("at-f5"), !undrawable);
    // The user's choice stays as saved: neither changed nor marked to save.
    EXPECT_TRUE(SunOn());
    EXPECT_FALSE(HM_GetCore()->m_pProject->IsModified());
    Ui_CHm3dViewer& ui = *viewer->GetForm();
    EXPECT_TRUE(ui.ChkSunShadow->isChecked());

    QTest::mouseClick(ui.BtnLayersVis, Qt::LeftButton);
    ASSERT_TRUE(HmWaitFor([&] { return ui.ChkSunShadow->isVisible(); }, 3000));
    for (bool on : {false, true})
    {
        QPointer<GLWidget> before = viewer->GetGLWidget();
        ClickBox(ui.ChkSunShadow);
        ASSERT_NE(DrawingHost(viewer, before, true), nullptr) << on << ": no new drawing view";
        told(on ? 2 : 1, on ? "tick" : "untick");
        ASSERT_TRUE(alive);
        EXPECT_EQ(SunOn(), on);
        EXPECT_EQ(ui.ChkSunShadow->isChecked(), on);
        EXPECT_EQ(viewer->IsDrawingWithoutShadows(), on && undrawable);
        drawn(on ? QStringLiteral("ticked") : QStringLiteral("unticked"), on && !undrawable);
    }
    // The sun still lights the scene from where the time of day puts it.
    ASSERT_TRUE(ui.SliderTime->isEnabled());
    ui.SliderTime->setFocus();
    QTest::keyClick(ui.SliderTime, Qt::Key_PageUp);
    HmWait(500);
    drawn(QStringLiteral("sun-moved"), !undrawable);

    // The same flag in the 3D setup panel, and F5 to see it.
    for (bool on : {false, true})
    {
        ASSERT_TRUE(HmPressCommand(start.window.Window(), 69)) << "the 3D setup";
        auto* box = start.window->findChild<QCheckBox*>(QStringLiteral("ChkGlobalShadow"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(HmWaitFor([&] { return box->isVisible(); }, 3000));
        ClickBox(box);
        EXPECT_EQ(SunOn(), on);
        start.window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(15), -1);
        ASSERT_EQ(HM_GetCore()->GetActiveEditor(), nullptr);
        ASSERT_EQ(PressF5(start.window), viewer) << on << ": no drawing view after F5";
        told(on ? 3 : 2, on ? "setup tick" : "setup untick");
        ASSERT_TRUE(alive);
        EXPECT_EQ(ui.ChkSunShadow->isChecked(), on);
        EXPECT_EQ(viewer->IsDrawingWithoutShadows(), on && undrawable);
        drawn(on ? QStringLiteral("setup-ticked") : QStringLiteral("setup-unticked"), on && !undrawable);
    }
    viewer->close();
    HmWait(200);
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
