// "Explore in 3D" itself: after a crash during the viewer's start it warns
// and falls back to the legacy rendering each time until a start succeeds;
// a web page that cannot be written opens the scene file instead; a scene
// that cannot be written whole is reported and the last one kept; a
// minimised viewer is restored, not made anew; the same project keeps its
// identity from one call to the next.

#include <gtest/gtest.h>

#include "mainwindow/MainWindowTestSupport.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPixmap>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include <unistd.h>

#include "foundation/Utils.h"
#include "support/FullDiskScope.h"
#include "support/NoEngine.h"
#include "support/WebPageShot.h"
#include "viewer3d/Viewer3d.h"

namespace
{
class Show3D : public testing::Test
{
protected:
    void SetUp() override
    {
        // The viewer opens without the engine here: a window in the offscreen
        // platform has no GL to give it.
        HmStartViewerWithoutEngine();
        m_pWindow = std::make_unique<CHmWindowUnderTest>();
        HM_GetOptions()->b3dViewCrashedLastTime = false;
        // What the window hands to the desktop: any object with a slot that
        // takes the address will do, and a browser keeps it.
        QObject::connect(&m_Opener, &QTextBrowser::sourceChanged,
                         [this](const QUrl& url)
                         {
                             if (!url.isEmpty())
                                 m_Executed.push_back(CHmString(url.toLocalFile()));
                         });
        QDesktopServices::setUrlHandler("file", &m_Opener, "setSource");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("file");
        if ((*m_pWindow)->m_p3dViewer)
            delete (*m_pWindow)->m_p3dViewer;
        m_pWindow.reset();
    }
    CHmMainWindow* Window() { return m_pWindow->Window(); }
    const std::vector<CHmString>& Executed() { return m_Executed; }
    std::unique_ptr<CHmWindowUnderTest> m_pWindow;
    QTextBrowser m_Opener;
    std::vector<CHmString> m_Executed;
};
} // namespace

TEST_F(Show3D, AfterACrashAtTheViewersStartEveryCallWarnsAndTurnsTheModernRenderingAndTheSunOff)
{
    CHmOptions* options = HM_GetOptions();
    options->nOpen3DViewMode = 3; // the scene file for the desktop: no viewer window
    options->b3dViewCrashedLastTime = true;
    options->b3DUsePhongShaderPipeline = true;
    CHmGlobalShadow& sun = HM_GetCore()->m_pProject->m_GlobalShadow;
    sun.Enabled = true;
    CHmModalAnswers answers;
    for (int call = 0; call < 2; ++call)
        answers.Custom(
            [](QWidget* modal)
            {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box)
                    box->accept();
                return box != nullptr;
            });
    answers.Arm();
    Window()->Show3D();
    EXPECT_FALSE(options->b3DUsePhongShaderPipeline);
    EXPECT_FALSE(sun.Enabled);
    EXPECT_EQ(CHmTestHost::ReadFile(Executed().at(0)).find(SHm3DExportPars::SunNodeName().str()), std::string::npos)
        << "the scene has no sun";
    options->b3DUsePhongShaderPipeline = true;
    Window()->Show3D();
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[1].text.startsWith("3D viewer crashed last time at start."));
    EXPECT_FALSE(options->b3DUsePhongShaderPipeline);
    EXPECT_TRUE(options->b3dViewCrashedLastTime);
    ASSERT_EQ(Executed().size(), 2u);
    EXPECT_TRUE(Executed()[0].EndsWith(".x3d")) << Executed()[0].str();
}

TEST_F(Show3D, TheWebPageIsOpenedAndWhenItCannotBeWrittenTheSceneFileInstead)
{
    HM_GetOptions()->nOpen3DViewMode = 1;
    const CHmString docs = CHmUtils::GetUserDocsPath();
    Window()->Show3D();
    ASSERT_EQ(Executed().size(), 1u);
    EXPECT_EQ(Executed()[0], docs + "ve3d.html");
    EXPECT_TRUE(m_pWindow->Host().FileExists(docs + "ve3d.html"));
    // A folder where the page's temporary file goes: the page cannot be written.
    QFile::remove(QString(docs + "ve3d.html"));
    ASSERT_TRUE(QDir().mkpath(QString(docs + "ve3d.html.~") + QString::number(getpid()) + ".tmp"));
    Window()->Show3D();
    ASSERT_EQ(Executed().size(), 2u);
    EXPECT_TRUE(Executed()[1].EndsWith(".x3d")) << Executed()[1].str();
    EXPECT_FALSE(m_pWindow->Host().FileExists(docs + "ve3d.html"));
}

TEST_F(Show3D, ASceneThatCannotBeWrittenWholeIsReportedAndTheLastSceneAndPageStayAsTheyWere)
{
    HM_GetOptions()->nOpen3DViewMode = 1;
    const CHmString page = CHmUtils::GetUserDocsPath() + "ve3d.html";
    Window()->Show3D();
    ASSERT_EQ(Executed().size(), 1u);
    const CHmString scene = CHmUtils::GetUserAppDataPath() + "ve3d.x3d";
    const std::string sceneBefore = CHmTestHost::ReadFile(scene), pageBefore = CHmTestHost::ReadFile(page);
    ASSERT_GT(sceneBefore.size(), 4096u);
    CHmModalAnswers answers;
    QPixmap seen; // kept once the disk has room again
    answers.Custom(
        [&seen](QWidget* modal)
        {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            seen = box->grab();
            box->accept();
            return true;
        });
    answers.Arm();
    {
        CHmFullDiskScope full(2048);
        Window()->Show3D();
    }
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    seen.save(QString(VELLOMAR_ARTEFACTS) + "/Show3DSceneNotWritten.png");
    ASSERT_EQ(answers.Seen().size(), 1u);
    const QString& report = answers.Seen()[0].text;
    EXPECT_TRUE(report.contains("kept as it was")) << report.toStdString();
    EXPECT_TRUE(report.contains("ve3d.x3d")) << report.toStdString();
    EXPECT_EQ(Executed().size(), 1u) << "something was opened after a failed write";
    EXPECT_TRUE(CHmTestHost::ReadFile(scene) == sceneBefore);
    EXPECT_TRUE(CHmTestHost::ReadFile(page) == pageBefore);
}

// Links to another file of the user's planted where the scene and the page
// might put their unfinished files are never written through, and a page
// reached through a link replaces the file the link points to.
TEST_F(Show3D, NamesPlantedBesideTheSceneAndThePageAreNotWrittenThroughAndALinkedPageStaysALink)
{
    HM_GetOptions()->nOpen3DViewMode = 1;
    const CHmString docs = CHmUtils::GetUserDocsPath(), data = CHmUtils::GetUserAppDataPath();
    const CHmString victim = m_pWindow->Host().WriteFile("elsewhere/notes.txt", "another file of the user's\n");
    ASSERT_TRUE(QDir().mkpath(QString(docs)) && QDir().mkpath(QString(data)));
    ASSERT_EQ(symlink("mine.html", (docs + "ve3d.html").c_str()), 0);
    const CHmString pid(std::to_string(getpid()).c_str());
    for (const CHmString& planted : {docs + "ve3d.html.part", docs + "mine.html.part", data + "ve3d.x3d.part",
                                     docs + "mine.html.~" + pid + ".tmp", data + "ve3d.x3d.~" + pid + ".tmp"})
        ASSERT_EQ(symlink(victim.c_str(), planted.c_str()), 0) << planted.str();
    Window()->Show3D();
    EXPECT_EQ(CHmTestHost::ReadFile(victim), "another file of the user's\n");
    ASSERT_EQ(Executed().size(), 1u);
    EXPECT_EQ(Executed()[0], docs + "mine.html") << "the page the link points to is opened";
    EXPECT_TRUE(QFileInfo(QString(docs + "ve3d.html")).isSymLink());
    EXPECT_NE(CHmTestHost::ReadFile(docs + "mine.html").find("const compressedBase64 = \""), std::string::npos);
}

TEST_F(Show3D, AMinimisedViewerIsRestoredNotMadeAnewAndTheProjectKeepsItsIdentity)
{
    HM_GetOptions()->nOpen3DViewMode = 0;
    Window()->Show3D();
    CHm3dViewer* viewer = Window()->m_p3dViewer;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // Set before the engine's start and left set here, where none starts.
    EXPECT_TRUE(HM_GetOptions()->b3dViewCrashedLastTime);
    const CHmString identity = Window()->m_sLast3DProjectId;
    EXPECT_EQ(identity, CHmMainWindow::Get3DProjectId());
    HM_GetOptions()->b3dViewCrashedLastTime = false;
    viewer->showMinimized();
    Window()->Show3D();
    EXPECT_EQ(Window()->m_p3dViewer, viewer);
    EXPECT_FALSE(viewer->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(Window()->m_sLast3DProjectId, identity);
    EXPECT_TRUE(Executed().empty());
}

// The page each web mode opens is what a person's browser shows when the
// desktop hands it the file: it must show the furnished sample from disk,
// with the browser's default settings, in both browsers.
TEST_F(Show3D, EachWebModeOpensAPageThatShowsTheFurnishedSampleFromDiskInBothBrowsers)
{
    const CHmString sample = CHmString(VELLOMAR_RESOURCES) + "/samples/Sample.vep";
    ASSERT_TRUE(HM_GetCore()->OpenMainProject(sample, true));
    struct
    {
        int mode;
        const char* viewer;
        const char* viewerFile;
    } modes[] = {{1, "X_ITE", "x_ite/x_ite.min.js"}, {2, "X3DOM", "x3dom/x3dom.js"}};
    int shots = 0;
    for (const auto& m : modes)
        for (const vellomar_web_shot::SBrowser* browser : {&vellomar_web_shot::kChromium, &vellomar_web_shot::kFirefox})
        {
            SCOPED_TRACE(std::string(m.viewer) + " in " + browser->name);
            if (!vellomar_web_shot::WhyNoShot(VELLOMAR_RESOURCES, *browser, m.viewerFile).empty())
                continue;
            HM_GetOptions()->nOpen3DViewMode = m.mode;
            const size_t before = Executed().size();
            Window()->Show3D();
            ASSERT_EQ(Executed().size(), before + 1);
            const CHmString page = Executed().back();
            ASSERT_TRUE(page.EndsWith(".html")) << page.str();
            // The page is black around a canvas that fills it.
            vellomar_web_shot::ExpectFurnishedSampleShown(
                page.str(), *browser, QString(m_pWindow->Host().RootPath() + "shot.png"),
                QString("show3d-web-%1-%2.png").arg(m.viewer, browser->command), qRgb(0, 0, 0), 0.5, m.mode == 1);
            ++shots;
        }
    if (shots == 0)
        GTEST_SKIP() << vellomar_web_shot::WhyNoShot(VELLOMAR_RESOURCES);
}
