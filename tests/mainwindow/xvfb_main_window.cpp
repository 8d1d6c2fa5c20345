// The program as a person meets it, on a real X display: started on the
// sample flat it writes its start-up steps in order and shows the seven
// menus, the toolbar and the plan; a person's actions (open, select and drag
// an object, undo, zoom in and out, save under a new name, reopen) go through
// the toolkit's own input events to the real window and change the project
// as they should.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <QTextStream>

#include "document/Floor.h"
#include "foundation/TraceLog.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/WaitFor.h"

namespace
{
CHmString SamplePath()
{
    return CHmString(VELLOMAR_TEST_DATA) + "/../../resources/samples/Sample.vep";
}

QStringList TraceLines()
{
    QFile file(QString(CHmLogFile::GetLogFile()));
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    while (!in.atEnd())
    {
        const QString line = in.readLine();
        const int bar = line.indexOf(" | ");
        lines.append(bar >= 0 ? line.mid(bar + 3) : line);
    }
    return lines;
}

void SettleWindow(CHmMainWindow* window)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Shortcuts reach only the active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::qWait(500); // the late start runs 200 ms after the first show
}
} // namespace

TEST(MainWindowOnScreen, StartsOnTheSampleWritingItsStepsInOrderAndShowsMenusToolbarAndPlan)
{
    ASSERT_TRUE(QFile::exists(QString(SamplePath())));
    CHmWindowUnderTest window({"vellomar", QString(SamplePath())});
    SettleWindow(window.Window());

    const QStringList expected = {"Init - project temp dir:",
                                  "Init - after creating toolbars",
                                  "Init - after preparing toolbars and menus",
                                  "Init - before opening recent file",
                                  "Init - after rebuilding room",
                                  "StartTimer",
                                  "StartTimer - before checking for autosave",
                                  "StartTimer - after checking for autosave",
                                  "StartTimer - after redrawing",
                                  "StartTimer - after localizing application",
                                  "StartTimer - after checking for crashes"};
    const QStringList lines = TraceLines();
    int at = 0;
    for (const QString& step : expected)
    {
        while (at < lines.size() && !lines[at].startsWith(step))
            ++at;
        EXPECT_LT(at, lines.size()) << "missing or out of order: " << step.toStdString();
    }
    EXPECT_TRUE(lines.filter("Init - before opening recent file").value(0).endsWith("Sample.vep"));

    QStringList menus;
    for (QAction* menu : window->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"Project", "Edit", "Floor", "Objects", "View", "Configure", "Help"}));
    CHmMainToolbar* toolbar = window->GetMainToolbar();
    ASSERT_TRUE(toolbar->isVisible());
    int buttons = 0;
    for (QAction* action : toolbar->actions())
        if (dynamic_cast<CHmAction*>(action) && action->isVisible() && !action->icon().isNull())
            ++buttons;
    EXPECT_GE(buttons, 20);

    // Without a window manager nothing maximises the window; give it the
    // size of a desktop window.
    window->resize(1200, 800);
    window->ZoomToBestFit();
    QTest::qWait(200);
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(shot.save(QString(VELLOMAR_ARTEFACTS) + "/main-window-sample.png"));

    // Coarse facts of the plan: a white sheet covers much of the plan view,
    // and the walls put dark pixels on it.
    QWidget* plan = window->GetPlanWidget();
    const QRect area(plan->mapTo(window.Window(), QPoint(0, 0)), plan->size());
    int white = 0;
    int dark = 0;
    int total = 0;
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2)
        {
            const QColor c = shot.pixelColor(x, y);
            ++total;
            if (c.red() > 245 && c.green() > 245 && c.blue() > 245)
                ++white;
            if (c.lightness() < 110)
                ++dark;
        }
    ASSERT_GT(total, 0);
    EXPECT_GT(white, total / 8) << "the sheet";
    EXPECT_GT(dark, 100) << "wall pixels";
}

TEST(MainWindowOnScreen, TheProgramItselfStartsOnTheSampleAndShowsItsWindow)
{
    const QString program = QCoreApplication::applicationDirPath() + "/../gui/vellomar";
    if (!QFile::exists(program))
        GTEST_SKIP() << "the program is not built";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("QT_QPA_PLATFORM", "xcb");
    // A user who has chosen a language and a country: no start-up question waits.
    QDir().mkpath(home.path() + "/.local/share/vellomar");
    {
        QFile config(home.path() + "/.local/share/vellomar/config.ini");
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[Options]\nLanguage=1033\nCountry=US\n");
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {QString(SamplePath())});
    ASSERT_TRUE(process.waitForStarted(5000));

    const QString log = home.path() + "/.local/share/vellomar/veerrlog.txt";
    QByteArray text;
    HmWaitFor(
        [&] {
            QFile file(log);
            if (file.open(QIODevice::ReadOnly))
                text = file.readAll();
            return text.contains("StartTimer - after checking for crashes");
        },
        20000);
    process.terminate();
    process.waitForFinished(5000);
    const qsizetype opened = text.indexOf("Init - before opening recent file");
    const qsizetype rebuilt = text.indexOf("Init - after rebuilding room");
    const qsizetype late = text.indexOf("StartTimer - after redrawing");
    EXPECT_GE(opened, 0);
    EXPECT_GT(rebuilt, opened);
    EXPECT_GT(late, rebuilt);
    EXPECT_TRUE(text.contains("Sample.vep"));
}

TEST(MainWindowOnScreen, ScriptedUserActionsChangeTheProjectAsTheyShould)
{
    CHmWindowUnderTest window;
    SettleWindow(window.Window());
    CHmAppCore* core = window.Core();

    // Open through the command and its file dialog.
    {
        CHmModalAnswers answers;
        answers.File(QString(SamplePath()));
        answers.Arm();
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(2), -1);
        ASSERT_EQ(answers.Pending(), 0u);
    }
    QTest::qWait(100);
    const int index = HmFindFurniture();
    ASSERT_GE(index, 0);
    CHmPart* part = core->m_pProject->GetFloor()->SafeGetPart(index);
    const double startX = part->m_dPosX;
    const double startY = part->m_dPosY;

    // Select and drag it 40 pixels right and 30 down.
    QWidget* plan = window->GetPlanWidget();
    const QPoint from = HmObjectCentre(window.Window(), index);
    const QPoint to = from + QPoint(40, 30);
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step)
    {
        QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 8, plan->mapToGlobal(from + (to - from) * step / 8),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plan, &move);
        QTest::qWait(10);
    }
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(50);
    EXPECT_EQ(core->GetSelCount(), 1);
    part = core->m_pProject->GetFloor()->SafeGetPart(index);
    EXPECT_GT(part->m_dPosX, startX);
    EXPECT_GT(part->m_dPosY, startY);
    EXPECT_TRUE(core->m_pProject->IsModified());

    // Undo with its key.
    // The file dialog had the focus; without a window manager nobody gives
    // it back.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.Window()));
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(50);
    part = core->m_pProject->GetFloor()->SafeGetPart(index);
    EXPECT_DOUBLE_EQ(part->m_dPosX, startX);
    EXPECT_DOUBLE_EQ(part->m_dPosY, startY);

    // Zoom in and out along the preset ladder.
    const double base = core->m_pProject->m_dBaseZoom;
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(31), -1);
    EXPECT_DOUBLE_EQ(core->m_dZoom, base);
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(32), -1);
    EXPECT_NEAR(core->m_dZoom, 1.3 * base, 1e-9);
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(32), -1);
    EXPECT_NEAR(core->m_dZoom, 1.6 * base, 1e-9);
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(33), -1);
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(33), -1);
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(33), -1);
    EXPECT_NEAR(core->m_dZoom, 0.75 * base, 1e-9);

    // Move it again, save under a new name and reopen.
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, HmObjectCentre(window.Window(), index));
    const QPoint again = HmObjectCentre(window.Window(), index) + QPoint(25, 0);
    QMouseEvent move(QEvent::MouseMove, again, plan->mapToGlobal(again), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plan, &move);
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, again);
    part = core->m_pProject->GetFloor()->SafeGetPart(index);
    const double movedX = part->m_dPosX;
    const int objects = core->m_pProject->GetFloor()->m_nPartCount;
    EXPECT_GT(movedX, startX);

    const QString saved = QString(window.Host().DocsFolder()) + "saved-flat.vep";
    {
        CHmModalAnswers answers;
        answers.File(saved);
        answers.Arm();
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(6), -1);
        ASSERT_EQ(answers.Pending(), 0u);
    }
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(core->m_sProjectPath, CHmString(saved));
    EXPECT_FALSE(core->m_pProject->IsModified());

    ASSERT_TRUE(window->OpenFile(CHmString(saved), false));
    EXPECT_EQ(core->m_pProject->GetFloor()->m_nPartCount, objects);
    part = core->m_pProject->GetFloor()->SafeGetPart(index);
    ASSERT_NE(part, nullptr);
    EXPECT_NEAR(part->m_dPosX, movedX, 1e-6);
}
