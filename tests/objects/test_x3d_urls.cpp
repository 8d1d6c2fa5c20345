// How the scene refers to texture, model and sound files: escaped so that any
// file name gives a well-formed scene, copied beside an export without ever
// overwriting something else, embedded as data, and never published when the
// content is not the picture, model or sound its name claims.

#include "objects/X3dTestSupport.h"
#include "graphics/PicBuf.h"
#include "platform/DrawingQt.h"

#include <QBuffer>
#include <QImage>

using namespace vellomar_x3d_test;

namespace
{
// A real one-pixel picture: with the platform's decoder installed (another
// test of this program may have installed it) only decodable pictures count.
// Bytes after its end keep two copies apart without spoiling it.
std::string MakePng()
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}
const std::string kPng = MakePng();

class X3dUrls : public X3dTest
{
protected:
    void SetUp() override
    {
        X3dTest::SetUp();
        m_sExport = m_Host.RootPath() + "export";
        g_pAppHelper->CreateFolder(m_sExport);
    }
    SHm3DExportPars ExportPars()
    {
        SHm3DExportPars p = MakePars(nullptr);
        p.sExportFolder = m_sExport;
        return p;
    }
    CHmString m_sExport;
};
} // namespace

TEST_F(X3dUrls, WebAddressesGainTheirSchemeAndAreEscaped)
{
    EXPECT_EQ(CHmPart::GetTextureURL("www.example.com/a b.png", nullptr),
              CHmString("http://www.example.com/a%20b.png"));
    EXPECT_EQ(CHmPart::GetTextureURL("https://x.org/p?q=1&r='2'#f", nullptr),
              CHmString("https://x.org/p%3Fq=1&amp;r=%272%27%23f"));
    EXPECT_EQ(CHmPart::GetTextureURL("", nullptr), CHmString());
    EXPECT_EQ(CHmPart::GetTextureURL(m_Host.DataPath("none.png"), nullptr), CHmString());
}

TEST_F(X3dUrls, FileNamesWithMarkupCharactersStayWellFormed)
{
    const CHmString file = m_Host.WriteFile("A&B #1 'x'.png", kPng);
    const CHmString url = CHmPart::GetTextureURL(file, nullptr);
    EXPECT_TRUE(url.EndsWith("A&amp;B%20%231%20%27x%27.png")) << url.c_str();
    EXPECT_FALSE(url.Contains("'"));
    const CHmString percent = m_Host.WriteFile("50%.png", kPng);
    EXPECT_TRUE(CHmPart::GetTextureURL(percent, nullptr).EndsWith("50%25.png"));

    SHm3DExportPars pars = ExportPars();
    EXPECT_EQ(CHmPart::GetTextureURL(file, &pars), CHmString("export/A&amp;B%20%231%20%27x%27.png"));
    EXPECT_TRUE(g_pAppHelper->FileExists(m_sExport + "/A&B #1 'x'.png"));
}

TEST_F(X3dUrls, InlineModeEmbedsTheFileAsUnescapedData)
{
    const CHmString file = m_Host.WriteFile("a#b.png", kPng);
    SHm3DExportPars pars = MakePars(nullptr);
    pars.eUrlMode = HM_X3D_URL_INLINE_BASE64;
    const QByteArray base64 = QByteArray::fromStdString(kPng).toBase64();
    EXPECT_EQ(CHmPart::GetTextureURL(file, &pars), CHmString("data:image/png;base64,") + base64.constData());
}

TEST_F(X3dUrls, TwoTexturesWithOneNameGetTwoNamesInTheExport)
{
    const CHmString a = m_Host.WriteFile("one/wood.png", kPng + "A");
    const CHmString b = m_Host.WriteFile("two/wood.png", kPng + "B");
    SHm3DExportPars pars = ExportPars();
    EXPECT_EQ(CHmPart::GetTextureURL(a, &pars), CHmString("export/wood.png"));
    EXPECT_EQ(CHmPart::GetTextureURL(b, &pars), CHmString("export/wood_2.png"));
    EXPECT_EQ(CHmPart::GetTextureURL(a, &pars), CHmString("export/wood.png"));
    EXPECT_EQ(CHmTestHost::ReadFile(m_sExport + "/wood.png"), kPng + "A");
    EXPECT_EQ(CHmTestHost::ReadFile(m_sExport + "/wood_2.png"), kPng + "B");
}

TEST_F(X3dUrls, ATextureNeverOverwritesWhatTheExportFolderHolds)
{
    const std::string own = kPng + "the export's own picture";
    m_Host.WriteFile("export/Image2D.png", own);
    const CHmString texture = m_Host.WriteFile("tex/Image2D.png", kPng + "texture");
    SHm3DExportPars pars = ExportPars();
    EXPECT_EQ(CHmPart::GetTextureURL(texture, &pars), CHmString("export/Image2D_2.png"));
    EXPECT_EQ(CHmTestHost::ReadFile(m_sExport + "/Image2D.png"), own);

    // The same file from an earlier export is simply used again.
    const CHmString same = m_Host.WriteFile("tex2/Image2D.png", own);
    EXPECT_EQ(CHmPart::GetTextureURL(same, &pars), CHmString("export/Image2D.png"));
}

TEST_F(X3dUrls, AFailedCopyIsReportedAndGivesNoReference)
{
    const CHmString texture = m_Host.WriteFile("tex/wood.png", kPng);
    SHm3DExportPars pars = ExportPars();
    pars.sExportFolder = m_Host.RootPath() + "no/such/folder";
    EXPECT_EQ(CHmPart::GetTextureURL(texture, &pars), CHmString());
    ASSERT_TRUE(CHmWrlProtosGenerator::HasErrors());
    EXPECT_TRUE(CHmWrlProtosGenerator::GetErrors().back().Contains("wood.png"));
}

TEST_F(X3dUrls, FilesWhoseContentIsNotWhatTheirNameSaysStayAtHome)
{
    const CHmString secret = m_Host.WriteFile("id_rsa.png", "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    const CHmString noExt = m_Host.WriteFile("notes", kPng);
    SHm3DExportPars pars = ExportPars();
    EXPECT_EQ(CHmPart::GetTextureURL(secret, &pars), CHmString());
    EXPECT_EQ(CHmPart::GetTextureURL(noExt, &pars), CHmString());
    EXPECT_FALSE(g_pAppHelper->FileExists(m_sExport + "/id_rsa.png"));
    pars.sExportFolder.Clear();
    pars.eUrlMode = HM_X3D_URL_INLINE_BASE64;
    EXPECT_EQ(CHmPart::GetTextureURL(secret, &pars), CHmString());
    // The program's own viewer reads the file where it is; nothing leaves.
    EXPECT_FALSE(CHmPart::GetTextureURL(secret, nullptr).IsEmpty());
}

TEST(X3dContent, KindsAreRecognisedByTheirContent)
{
    CHmTestHost host;
    // The signature rules, as they hold where no picture decoder is installed.
    IHmPictureFileIO* const decoder = HM_GetPictureFileIO();
    HM_SetPictureFileIO(nullptr);
    struct Case
    {
        const char* name;
        std::string content;
        bool ok;
    } cases[] = {
        {"a.jpg", "\xFF\xD8\xFF\xE0 jfif", true},
        {"a.gif", "GIF89a....", true},
        {"a.webp", std::string("RIFF\0\0\0\0WEBPVP8 ", 16), true},
        {"a.jpg", "plain text", false},
        {"m.x3d", "\xEF\xBB\xBF <?xml version='1.0'?><X3D/>", true},
        {"m.wrl", "#VRML V2.0 utf8\n", true},
        {"m.wrl", "<html>", false},
        {"m.glb", "glTF\x02\0\0\0", true},
        {"m.obj", "v 0 0 0\nv 1 0 0\n", true},
        {"m.obj", std::string("\x7F" "ELF\x02\x01\x01\0", 8), false},
        {"m.stl", "solid cube\nendsolid\n", true},
        {"s.wav", std::string("RIFF\0\0\0\0WAVEfmt ", 16), true},
        {"s.ogg", "OggS\0", true},
        {"s.mp3", "ID3\x03", true},
        {"s.mp3", "#!/bin/sh\n", false},
    };
    for (const Case& c : cases) {
        const CHmString path = host.WriteFile((std::string("k/") + c.name).c_str(), c.content);
        EXPECT_EQ(HmX3d::ContentMatchesExtension(path), c.ok) << c.name << " " << c.content;
    }
    HM_SetPictureFileIO(decoder);
}

TEST(X3dContent, WithTheDecoderOnlyPicturesThatOpenCount)
{
    CHmTestHost host;
    IHmPictureFileIO* const decoder = HM_GetPictureFileIO();
    CHmQtDC::InstallPlatformServices();
    EXPECT_TRUE(HmX3d::ContentMatchesExtension(host.WriteFile("k/real.png", kPng)));
    EXPECT_FALSE(HmX3d::ContentMatchesExtension(
        host.WriteFile("k/fake.png", std::string("\x89PNG\r\n\x1A\n", 8) + "not a picture")));
    HM_SetPictureFileIO(decoder);
}

TEST(X3dLinks, OnlyWebAndMailLinksAreKept)
{
    EXPECT_EQ(HmX3d::SafeLinkUrl("https://x.org/a b?c=1&d=2"), CHmString("https://x.org/a%20b?c=1&amp;d=2"));
    EXPECT_EQ(HmX3d::SafeLinkUrl("mailto:me@x.org"), CHmString("mailto:me@x.org"));
    EXPECT_EQ(HmX3d::SafeLinkUrl("http://x.org/\"onload='x'"), CHmString("http://x.org/%22onload=%27x%27"));
    EXPECT_EQ(HmX3d::SafeLinkUrl("javascript:alert(1)"), CHmString());
    EXPECT_EQ(HmX3d::SafeLinkUrl("file:///etc/passwd"), CHmString());
    EXPECT_EQ(HmX3d::SafeLinkUrl("C:\\dir\\f.pdf"), CHmString());
    EXPECT_EQ(HmX3d::SafeLinkUrl("https://"), CHmString());
    EXPECT_EQ(HmX3d::XmlEscape("<a href=\"x\">'&'</a>"),
              CHmString("&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;"));
}

TEST(X3dLinks, BrokenUtf8AndControlCharactersNeverReachTheXml)
{
    struct Case
    {
        const char* text;
        const char* escaped;
    };
    const Case texts[] = {
        {"K\xC3\xBC" "che \xE2\x82\xAC", "K\xC3\xBC" "che \xE2\x82\xAC"},  // well-formed: kept
        {"a\x01" "b\x1B" "c\x7F" "d", "abc\x7F" "d"},                      // controls dropped
        {"tab\tline\nend\r", "tab\tline\nend\r"},
        {"cut \xC3", "cut \xEF\xBF\xBD"},                                  // a sequence cut short
        {"stray \x80\xBF", "stray \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"not a character \xEF\xBF\xBF", "not a character \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : texts)
        EXPECT_EQ(HmX3d::XmlEscape(c.text), CHmString(c.escaped)) << c.text;
    // Links and file references encode what is not well-formed instead.
    EXPECT_EQ(HmX3d::SafeLinkUrl("https://x.org/K\xC3\xBC\xFF\x01"), CHmString("https://x.org/K\xC3\xBC%FF%01"));
    EXPECT_EQ(HmX3d::EscapeUrl("tex/\xC3\xA4\xC3.png"), CHmString("tex/\xC3\xA4%C3.png"));
}
