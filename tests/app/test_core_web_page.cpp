// The web page that carries a scene. It must never claim success for a page
// that shows nothing (a scene that cannot be read), must carry the scene
// byte for byte, and must show it offline in a real browser with the viewer
// placed beside it: headless Chromium opens the page from a local folder,
// and its screenshot must hold the walls' colour.

#include "app/AppTestSupport.h"
#include "objects/X3dTestSupport.h"
#include "support/WebPageShot.h"

#include <QByteArray>
#include <QImage>

#include "walls/Walls.h"

namespace
{
// The Base64 text between the page's quotes, decoded.
std::string EmbeddedScene(const std::string& page)
{
    const std::string start = "const compressedBase64 = \"";
    const size_t at = page.find(start);
    if (at == std::string::npos)
        return std::string();
    const size_t end = page.find('"', at + start.size());
    const QByteArray b64 = QByteArray::fromStdString(page.substr(at + start.size(), end - at - start.size()));
    return QByteArray::fromBase64(b64, QByteArray::AbortOnBase64DecodingErrors).toStdString();
}

class CoreWebPage : public AppCoreTest
{
protected:
    CoreWebPage() { m_pCore->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/"; }
    // Why a page cannot be opened in a real browser here, or "".
    std::string MissingBrowserOrViewer(const char* viewerFile)
    {
        int code = 0;
        vellomar_x3d_test::Run("command -v chromium >/dev/null 2>&1", &code);
        if (code != 0)
            return "chromium is not installed (scripts/deps.sh installs it)";
        if (!m_Host.FileExists(CHmString(VELLOMAR_RESOURCES) + "/web/" + viewerFile))
            return "the web viewer is not fetched (tools/fetch_web_viewers.sh)";
        return std::string();
    }
    CHmString WriteScene(const CHmString& name)
    {
        CHmString path = m_Host.RootPath() + name;
        EXPECT_TRUE(m_pCore->CreateWrlExportFile(path, HM_3D_VIEWER_OTHER, false, 16, true, nullptr,
                                                 HM_X3D_URL_INLINE_BASE64, CHmString()));
        return path;
    }
};
} // namespace

TEST_F(CoreWebPage, OnlyTheTwoWebViewersGetAPage)
{
    const CHmString scene = WriteScene("scene.x3d");
    for (int target : {0, 3, -1})
    {
        const CHmString page = m_Host.RootPath() + "t" + CHmString(target) + ".html";
        EXPECT_FALSE(m_pCore->CreateWebpageForX3D(page, static_cast<EHm3dTargetWindow>(target), scene));
        EXPECT_FALSE(m_Host.FileExists(page));
    }
}

TEST_F(CoreWebPage, ASceneThatCannotBeReadGivesNoPage)
{
    const CHmString page = m_Host.RootPath() + "ve3d.html";
    EXPECT_FALSE(m_pCore->CreateWebpageForX3D(page, HM_3D_TARGET_XITE, m_Host.RootPath() + "missing.x3d"));
    EXPECT_FALSE(m_Host.FileExists(page));
    EXPECT_FALSE(m_Host.FileExists(page + ".part"));
}

TEST_F(CoreWebPage, BothPagesCarryTheSceneByteForByteAndReferToTheViewerBesideThem)
{
    m_pProject->m_Viewpoints.m_Viewpoints.assign(1, CHmViewpoint("Küche – Ansicht"));
    const CHmString scene = WriteScene("scene.x3d");
    struct
    {
        EHm3dTargetWindow target;
        const char* viewerFile;
        const char* element;
    } cases[] = {{HM_3D_TARGET_XITE, "x_ite/x_ite.min.js", "<x3d-canvas id=\"myX3dCanvas\""},
                 {HM_3D_TARGET_X3DOM, "x3dom/x3dom.js", "<div id=\"x3d-container\"></div>"}};
    for (const auto& c : cases)
    {
        const CHmString page = m_Host.RootPath() + "out/page.html";
        m_Host.WriteFile("out/.keep", "");
        ASSERT_TRUE(m_pCore->CreateWebpageForX3D(page, c.target, scene));
        const std::string text = CHmTestHost::ReadFile(page);
        EXPECT_EQ(text.rfind("<!DOCTYPE html>\n<html><head>", 0), 0u);
        EXPECT_EQ(text.substr(text.size() - 14), "</body></html>");
        EXPECT_EQ(EmbeddedScene(text), CHmTestHost::ReadFile(scene));
        EXPECT_NE(text.find(std::string("src=\"") + c.viewerFile + "\""), std::string::npos);
        EXPECT_NE(text.find(c.element), std::string::npos);
        EXPECT_EQ(vellomar_web_shot::NetworkAddressesLoaded(text), "") << "the page loads nothing from the network";
        if (c.target == HM_3D_TARGET_XITE && m_Host.FileExists(CHmString(VELLOMAR_RESOURCES) + "/web/" + c.viewerFile))
            EXPECT_NE(text.find("<script type=\"module\">"), std::string::npos)
                << "the X_ITE page carries the viewer's components";
        if (m_Host.FileExists(CHmString(VELLOMAR_RESOURCES) + "/web/" + c.viewerFile))
            EXPECT_TRUE(m_Host.FileExists(m_Host.RootPath() + "out/" + c.viewerFile));
    }
}

TEST_F(CoreWebPage, HeadlessChromiumShowsTheSceneFromALocalFolderWithItsDefaultSettings)
{
    const std::string why = vellomar_web_shot::WhyNoShot(VELLOMAR_RESOURCES);
    if (!why.empty())
        GTEST_SKIP() << why;
    vellomar_web_shot::PaintWallsRedOnBlack(m_pProject);
    const CHmString scene = WriteScene("scene.x3d");
    const CHmString page = m_Host.RootPath() + "site/ve3d.html";
    m_Host.WriteFile("site/.keep", "");
    ASSERT_TRUE(m_pCore->CreateWebpageForX3D(page, HM_3D_TARGET_XITE, scene));

    const CHmString shot = m_Host.RootPath() + "shot.png";
    const std::string out = vellomar_web_shot::ShootPage(page.str(), shot.str());
    ASSERT_TRUE(m_Host.FileExists(shot)) << out;
    const QImage img{QString(shot)};
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(out, "");
    // The start viewpoint stands in the new project's room: walls fill much
    // of the view. The viewer's splash and an empty canvas hold no such area.
    EXPECT_GT(vellomar_web_shot::RedShare(img), 0.2) << "the walls' colour is missing from the canvas\n" << out;
}

TEST_F(CoreWebPage, MarkupInAViewpointNameRunsNothingInTheX3domPage)
{
    const std::string missing = MissingBrowserOrViewer("x3dom/x3dom.js");
    if (!missing.empty())
        GTEST_SKIP() << missing;
    int code = 0;
    // The viewer logs every viewpoint's name as HTML, shown or not: an
    // element with a handler would run as soon as it is made.
    m_pProject->m_Viewpoints.m_Viewpoints.assign(
        1, CHmViewpoint("Hall<img src=\"no-such-picture\" onerror=\"document.title='the name ran'\">"));
    const CHmString scene = WriteScene("scene.x3d");
    const CHmString page = m_Host.RootPath() + "site/ve3d.html";
    m_Host.WriteFile("site/.keep", "");
    ASSERT_TRUE(m_pCore->CreateWebpageForX3D(page, HM_3D_TARGET_X3DOM, scene));
    const CHmString shot = m_Host.RootPath() + "shot.png";
    const std::string command = "timeout 150 python3 '" VELLOMAR_TEST_DATA "/../app/chromium_screenshot.py' '" +
                                page.str() + "' '" + shot.str() + "' 8 'document.title + \"|\" + " +
                                "document.querySelectorAll(\"Viewpoint\").length' 2>&1";
    const std::string out = vellomar_x3d_test::Run(command, &code);
    ASSERT_NE(out.find("value: "), std::string::npos) << out;
    EXPECT_NE(out.find("value: 3D - Vellomar|"), std::string::npos) << out;
    EXPECT_EQ(out.find("the name ran"), std::string::npos) << out;
    EXPECT_EQ(out.find("value: 3D - Vellomar|0"), std::string::npos) << "the scene did not reach the page\n" << out;
}
