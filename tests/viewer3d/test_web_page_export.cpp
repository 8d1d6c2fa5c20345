// The web page export: its settings survive as one option string, the page
// carries whatever was typed only in a safe form (escaped texts, colours
// only as #RRGGBB, a font only from the list, numbers without the locale),
// the folder holds what the page refers to, a failure keeps the dialog
// open, a page, picture or scene that cannot be written whole (a full disk)
// keeps the old one and says so, names planted in the folder are never
// written through, and the page shows the scene offline in headless
// Chromium.

#include "app/AppTestSupport.h"

#include <QElapsedTimer>
#include "objects/X3dTestSupport.h"
#include "support/FullDiskScope.h"
#include "support/ReaderlessPipe.h"
#include "support/ShippedLanguage.h"
#include "support/WebPageShot.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <clocale>
#include <map>
#include <random>
#include <unistd.h>
#include <zlib.h>

#include "foundation/Options.h"
#include "viewer3d/ExportHtml3DDlg.h"

namespace
{
// Unpacks gzip data in memory and returns an empty string on failure, so callers can test for
// emptiness alone. Data that is cut short or empty makes inflate() report an error before the end
// of the stream, and whatever was unpacked until then is dropped.
std::string Gunzip(const QByteArray& in)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer, so a bare zlib
    // stream is refused.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return std::string();
    std::string out;
    // The cast is needed because next_in is not declared const; inflate() does not write to its
    // input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    char buf[65536];
    int rc = Z_OK;
    // Z_OK means there may be more to come. The output buffer is offered afresh in each round, so
    // the unpacked size has no fixed limit.
    while (rc == Z_OK)
    {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof(buf);
        rc = inflate(&z, Z_NO_FLUSH);
        // avail_out is what inflate() left unused: with 65536 offered and 536 left, 65000 bytes
        // are appended.
        out.append(buf, sizeof(buf) - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

// The Base64 text of the page's script, decoded.
QByteArray EmbeddedBytes(const std::string& page)
{
    // The search text includes the opening quote, so the data starts right behind it. The next
    // quote must be its end, because the Base64 alphabet has no quote.
    const std::string start = "const compressedBase64 = \"";
    const size_t at = page.find(start);
    if (at == std::string::npos)
        return QByteArray();
    const size_t end = page.find('"', at + start.size());
    // With this flag one bad character gives an empty array instead of being skipped, so a damaged
    // text cannot pass as a slightly different scene.
    return QByteArray::fromBase64(QByteArray::fromStdString(page.substr(at + start.size(), end - at - start.size())),
                                  QByteArray::AbortOnBase64DecodingErrors);
}

// Lists plain files in order of name, which lets a test compare the whole list at once. Subfolders
// and hidden files are left out, so they need checks of their own.
QStringList TopLevelFiles(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    return files;
}

// Fixture for exports into folders below the test host's root. The dialog gets its plan picture
// from a lambda, and a page it would open is only noted in m_Opened. Message boxes are recorded by
// the host, so a test can count them and queue the answers.
class WebPageExport : public AppCoreTest
{
protected:
    WebPageExport()
    {
        m_pCore->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
        // Without margins the plan's ratio is exactly 1250 to 500, or 2.5. The expected picture
        // sizes rest on it: a width of 600 gives a height of 240.
        m_pProject->m_Margins.left = m_pProject->m_Margins.right = 0;
        m_pProject->m_Margins.top = m_pProject->m_Margins.bottom = 0;
        m_pProject->m_dWidth = 1250;
        m_pProject->m_dHeight = 500;
    }
    QString Folder(const char* name) const { return QString(m_Host.RootPath()) + name; }
    SHmExportHtml3DServices Services(bool picture = true)
    {
        SHmExportHtml3DServices s;
        s.planImage = [picture]() -> QImage*
        {
            // A null picture stands for a plan that cannot be drawn; the export must then succeed
            // without an image.
            if (!picture)
                return nullptr;
            auto* image = new QImage(50, 20, QImage::Format_RGB32);
            image->fill(Qt::white);
            return image;
        };
        // The lambda holds the fixture's address. That works because the dialogs are locals of the
        // test body and are gone before the fixture.
        s.openPage = [this](const QString& page) { m_Opened << page; };
        return s;
    }
    // A plan picture whose PNG is far larger than a few bytes and differs
    // from one seed to the next.
    SHmExportHtml3DServices NoisyPictureServices(unsigned seed)
    {
        // Starts from the ordinary services, so opened pages are still recorded, and replaces just
        // the picture.
        SHmExportHtml3DServices s = Services();
        s.planImage = [seed]() -> QImage*
        {
            auto* image = new QImage(120, 120, QImage::Format_RGB32);
            // The generator is created inside the lambda, so a seed gives the same picture however
            // often it is asked for. Noise hardly compresses: 120 by 120 pixels of three bytes are
            // 43200 bytes, which keeps the PNG well above the 8192 the full disk test asks for.
            std::mt19937 random(seed);
            for (int y = 0; y < image->height(); ++y)
                for (int x = 0; x < image->width(); ++x)
                    image->setPixel(x, y, static_cast<QRgb>(random()) | 0xff000000u);
            return image;
        };
        return s;
    }
    // Every file of the folder with its bytes.
    static std::map<QString, std::string> Contents(const QString& folder)
    {
        std::map<QString, std::string> files;
        // System and Hidden bring in dot files, pipes and dangling links too, so an unfinished
        // file cannot go unnoticed under such a name.
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden))
            files[name] = CHmTestHost::ReadFile(CHmString(folder + "/" + name));
        return files;
    }
    static void PressOk(CHmExportHtml3DDlg& dialog)
    {
        // Clicks the real button, so the connection from the button box to the dialog's handler is
        // tested as well.
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    }
    QStringList m_Opened;
};
} // namespace

TEST(WebPageOptions, TheNineteenFieldsComeBackAsTheyWereWritten)
{
    SHmWebPageOptions o;
    o.title = "Küche";
    o.subtitle = "Plan & Ansicht";
    o.include2D = false;
    o.width2D = "640";
    o.height2D = "256";
    o.label2D = "Grundriss";
    o.include3D = false;
    o.warning = 0;
    o.width3D = "800";
    o.height3D = "600";
    o.label3D = "Modell";
    o.font = "Georgia";
    o.fontSize = 3;
    o.bgColor = "#102030";
    o.textColor = "#405060";
    o.linksColor = "#708090";
    o.visitedColor = "#A0B0C0";
    o.activeColor = "#D0E0F0";
    o.outputFolder = "/home/u/Export";
    const QString text = HM_WebPageOptionsToString(o);
    // Each field is closed by a tilde, the last one included, so nineteen fields give nineteen
    // tildes and not eighteen.
    EXPECT_EQ(text.count('~'), 19);
    EXPECT_TRUE(text.endsWith('~'));
    SHmWebPageOptions back;
    HM_WebPageOptionsFromString(text, back, 2);
    // Comparing the text written again covers all the fields in one check; a field that was lost
    // or read into the wrong place would change it.
    EXPECT_EQ(HM_WebPageOptionsToString(back), text);
}

TEST(WebPageOptions, ATildeTypedIntoATextDoesNotShiftTheFieldsAfterIt)
{
    SHmWebPageOptions o;
    o.title = "a~b";
    SHmWebPageOptions back;
    // Set to something other than the expected 1, so the check below proves that the value was
    // read from the string and is not the default.
    back.fontSize = 0;
    HM_WebPageOptionsFromString(HM_WebPageOptionsToString(o), back, 2);
    // The separator is replaced on writing, as the format has no way to escape it. A raw "a~b"
    // would count as two fields and push the font size and the folder one place along.
    EXPECT_EQ(back.title, "a-b");
    EXPECT_EQ(back.fontSize, 1);
    EXPECT_EQ(back.outputFolder, o.outputFolder);
}

TEST(WebPageOptions, AShortStringAnIndexNotOfferedAndAnUnknownFontKeepWhatWasThere)
{
    SHmWebPageOptions o;
    // Two fields are too few, so nothing is taken over, not even the title that could be read.
    HM_WebPageOptionsFromString("abc~1~", o, 2);
    EXPECT_EQ(o.title, "");
    // This string is complete, so its good fields are used and the bad ones are passed over one by
    // one. Warning 2 is outside the two choices 0 and 1 given by the last argument, font size 7 is
    // not offered and the font is not in the list; all three keep their earlier values.
    HM_WebPageOptionsFromString("T~S~1~600~240~~1~2~600~450~~Wingdings~7~#FFFFFF~#000000~#0000FF~#0000FF~#FF0000~/x~",
                                o, 2);
    EXPECT_EQ(o.title, "T");
    EXPECT_EQ(o.warning, 1);
    EXPECT_EQ(o.fontSize, 1);
    EXPECT_EQ(o.font, "Arial");
}

TEST(WebPageFormat, TypedTextsAreEscapedAndOnlyCheckedColoursAndListedFontsReachThePage)
{
    SHmWebPageOptions o;
    o.title = "<script>alert(1)</script> & Co";
    o.subtitle = "\"quoted\" 'single'";
    o.label2D = "<b>plan</b>";
    o.label3D = "<img src=x onerror=alert(2)>";
    // Would close the CSS rule and start one of its own if it were copied into the page. It is not
    // of the form #RRGGBB, so the default #FFFFFF appears instead.
    o.bgColor = "red;} body { display: none";
    // One digit short, which is enough to fall back to #000000.
    o.textColor = "#12345";
    // A valid colour in small letters, written to the page in capitals.
    o.linksColor = "#abcdef";
    o.font = "Arial; } </style><script>";
    // Head and tail are joined because the typed texts are spread over both, and a text must be
    // escaped wherever it lands.
    const QString page = HM_WebPageHead(o, 2.5, true) + HM_WebPageTail(o, true, QString());
    EXPECT_FALSE(page.contains("<script>alert")) << page.toStdString();
    EXPECT_TRUE(page.contains("<title>&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co</title>"));
    EXPECT_TRUE(page.contains("<div class=subtitle>&quot;quoted&quot; &#39;single&#39;</div>"));
    EXPECT_TRUE(page.contains("&lt;b&gt;plan&lt;/b&gt;"));
    EXPECT_FALSE(page.contains("<img src=x"));
    EXPECT_TRUE(page.contains("body { background-color: #FFFFFF;\n       color: #000000;"));
    EXPECT_TRUE(page.contains("a:link {color: #ABCDEF;}"));
    EXPECT_FALSE(page.contains("</style><script>"));
    EXPECT_TRUE(page.contains("font-family: Arial; font-size: 10pt; }"));
}

TEST(WebPageFormat, TheStyleNumbersAreTheSameInADecimalCommaLocale)
{
    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string because a later setlocale() call may overwrite the text that the
    // returned pointer refers to.
    const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    SHmWebPageOptions o;
    o.fontSize = 2;
    const QString page = HM_WebPageHead(o, 2.5, true);
    SHmWebPageOptions half = o;
    half.width3D = "600,5"; // as a German user types it
    const QString pageHalf = HM_WebPageHead(half, 2.5, true);
    // Both locales belong to the whole process, so they are put back before the checks; otherwise
    // later tests in the same run would inherit the German settings.
    QLocale::setDefault(before);
    std::setlocale(LC_NUMERIC, cBefore.c_str());
    EXPECT_TRUE(page.contains("a:link {color: #0000FF;}"));
    EXPECT_TRUE(page.contains("x3d-canvas {width: 600px; height: 450px;}")) << page.toStdString();
    EXPECT_TRUE(page.contains("font-size: 12pt; }"));
    // The comma is understood on reading, yet the style sheet needs a point: "600,5" becomes
    // 600.5px. With a comma the browser would drop the rule.
    EXPECT_TRUE(pageHalf.contains("x3d-canvas {width: 600.5px;"));
}

// A size is read as the chosen language's locale writes numbers, and what
// is no number is refused with a message in that language: it never
// silently becomes the default size.
TEST_F(WebPageExport, SizesAreReadInTheUsersLocaleAndTextThatIsNoNumberIsRefusedInTheChosenLanguage)
{
    // Language 1033 brings English messages and a decimal point, 1031 German messages and a
    // decimal comma. Blanks around a number are accepted, as " 700 " shows. Zero is a number but
    // no size, so it is refused like a word.
    struct
    {
        int language;
        const char* typed;
        const char* style;   // the page's canvas rule, or "" when refused
        const char* message; // the start of the message, when refused
    } cases[] = {
        {1033, "640.5", "x3d-canvas {width: 640.5px;", ""},
        {1031, "640,5", "x3d-canvas {width: 640.5px;", ""},
        {1031, " 700 ", "x3d-canvas {width: 700px;", ""},
        {1033, "6x0", "", "The size must be a number greater than zero:\n6x0"},
        {1031, "sechshundert", "", "Die Größe muss eine Zahl größer als null sein:\nsechshundert"},
        {1031, "0", "", "Die Größe muss eine Zahl größer als null sein:"},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.typed) + " in language " + std::to_string(c.language));
        CHmShippedLanguage language(c.language);
        ASSERT_TRUE(language.Selected());
        // Each round has its own folder. In a shared one the second export would find a page and
        // ask about overwriting it, which would upset the count of messages.
        const QString folder = Folder(("sizes" + std::to_string(n++)).c_str());
        CHmExportHtml3DDlg dialog(nullptr, Services(false));
        dialog.EdOutputFolder->setText(folder);
        dialog.show();
        dialog.Ed3DWidth->setFocus();
        dialog.Ed3DWidth->selectAll();
        // Unlike setText(), insert() replaces the selection and respects a validator, as typing
        // does.
        dialog.Ed3DWidth->insert(QString::fromUtf8(c.typed)); // typed over the selection
        const size_t before = m_Host.MsgBoxes().size();
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        if (*c.style)
        {
            EXPECT_EQ(m_Host.MsgBoxes().size(), before);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            const std::string page = CHmTestHost::ReadFile(CHmString(folder + "/index.html"));
            EXPECT_NE(page.find(c.style), std::string::npos) << page.substr(0, 1200);
            continue;
        }
        ASSERT_EQ(m_Host.MsgBoxes().size(), before + 1);
        // Searching backwards from position 0 can match just at the start, so this means "begins
        // with". The row for "0" therefore needs no typed text at its end.
        EXPECT_EQ(m_Host.MsgBoxes().back().message.str().rfind(c.message, 0), 0u)
            << m_Host.MsgBoxes().back().message.str();
        EXPECT_TRUE(m_Host.MsgBoxes().back().flags & HM_MB_ICONERROR);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.focusWidget(), dialog.Ed3DWidth);
        // A refused size must stop the export before anything is written, not merely be reported.
        EXPECT_FALSE(QFile::exists(folder + "/index.html"));
    }
    // Three of the six rows are accepted, and each of those opens its page once.
    EXPECT_EQ(m_Opened.size(), 3);
}

TEST_F(WebPageExport, ThePlanOf1250By500GetsTheDefaultPictureSize600By240AndTheSidesStayCoupled)
{
    CHmExportHtml3DDlg dialog(nullptr, Services());
    int w = 0, h = 0;
    dialog.Get2DDefImageExportSize(w, h);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(dialog.Ed2DHeight->text(), "240");
    // The ratio 2.5 holds in both directions: width 800 gives height 320, and height 100 gives
    // width 250. A word is no width, so the height stays at 320. setText() does not emit
    // textEdited, so the coupling has to react to changes made by code as well.
    dialog.Ed2DWidth->setText("800");
    EXPECT_EQ(dialog.Ed2DHeight->text(), "320");
    dialog.Ed2DWidth->setText("word");
    EXPECT_EQ(dialog.Ed2DHeight->text(), "320");
    dialog.Ed2DHeight->setText("100");
    EXPECT_EQ(dialog.Ed2DWidth->text(), "250");
}

TEST_F(WebPageExport, AnEmbeddedExportLeavesOnlyThePageAndThePlanPictureAndTheSceneValidates)
{
    CHmExportHtml3DDlg dialog(nullptr, Services());
    dialog.EdOutputFolder->setText(QDir::toNativeSeparators(Folder("site")));
    dialog.EdTitle->setText("Tom & Jerry");
    // The argument decides whether the page is opened afterwards; exports with false leave
    // m_Opened empty.
    ASSERT_TRUE(dialog.DoExport(true));
    // The scene travels inside the page, so no scene file may remain. The viewer's script lies in
    // the x_ite subfolder, which this list does not show.
    EXPECT_EQ(TopLevelFiles(Folder("site")), QStringList({"Image2D.png", "index.html"}));
    EXPECT_FALSE(QDir(Folder("site/textures")).exists());
    EXPECT_EQ(m_Opened, QStringList({Folder("site") + "/index.html"}));
    const std::string page = CHmTestHost::ReadFile(CHmString(Folder("site/index.html")));
    EXPECT_NE(page.find("<img src=\"Image2D.png\" border=0 width=600 height=240>"), std::string::npos);
    EXPECT_NE(page.find("<title>Tom &amp; Jerry</title>"), std::string::npos);
    EXPECT_NE(page.find("<script defer src=\"x_ite/x_ite.min.js\"></script>"), std::string::npos);
    EXPECT_EQ(page.find("src=\"Image3D.x3d\""), std::string::npos);
    EXPECT_EQ(vellomar_web_shot::NetworkAddressesLoaded(page), "") << "the page loads nothing from the network";
    // Undoes the packing of the scene, first Base64 and then gzip, to get back the X3D text. Any
    // failure on the way ends as an empty string.
    const std::string scene = Gunzip(EmbeddedBytes(page));
    ASSERT_FALSE(scene.empty());
    EXPECT_NE(scene.find("version=\"3.3\""), std::string::npos);
    m_Host.WriteFile("scene.x3d", scene);
    // Lets a developer keep the scene by naming a target path in the environment. QFile::copy()
    // does not replace an existing file.
    if (const char* keep = std::getenv("VELLOMAR_KEEP_WEB_SCENE"))
        QFile::copy(QString(m_Host.RootPath()) + "scene.x3d", keep);
    int code = 0;
    // The shell's exit code tells whether xmllint is installed. Without it or the schema file the
    // validation is left out and the rest of the test still counts.
    vellomar_x3d_test::Run("command -v xmllint >/dev/null 2>&1", &code);
    if (code == 0 && QFile::exists(VELLOMAR_X3D_SCHEMA "/x3d-3.3.xsd"))
        EXPECT_EQ(vellomar_x3d_test::SchemaProblems(m_Host.RootPath().str() + "scene.x3d"), "");
}

// A browser shows the scene's first camera: for a project without viewpoints
// of its own that is the front overview, at every export, and the project
// keeps no made-up start.
TEST_F(WebPageExport, APageOfAProjectWithoutViewpointsOpensAtTheOverviewEveryTime)
{
    ASSERT_TRUE(m_pProject->m_Viewpoints.m_Viewpoints.empty());
    ASSERT_FALSE(m_pProject->IsModified());
    // Two exports are needed because a start viewpoint stored by the first would show up as the
    // first camera of the second.
    for (const char* name : {"first", "second"})
    {
        SCOPED_TRACE(name);
        CHmExportHtml3DDlg dialog(nullptr, Services(false));
        dialog.EdOutputFolder->setText(Folder(name));
        dialog.show();
        PressOk(dialog);
        const std::string scene =
            Gunzip(EmbeddedBytes(CHmTestHost::ReadFile(CHmString(Folder(name) + "/index.html"))));
        ASSERT_FALSE(scene.empty());
        const size_t first = scene.find("<Viewpoint ");
        ASSERT_NE(first, std::string::npos);
        // The expected text is exactly 50 characters long, so the number has to change along with
        // it.
        EXPECT_EQ(scene.substr(first, 50), "<Viewpoint DEF=\"VE_VIEW2\" description=\"Front View\"");
        // Looks no further than 60 characters into the first NavigationInfo, so a match in a later
        // one does not count.
        EXPECT_NE(scene.substr(scene.find("<NavigationInfo "), 60).find("FLY_NAV_STD2"), std::string::npos);
        EXPECT_TRUE(m_pProject->m_Viewpoints.m_Viewpoints.empty());
        EXPECT_FALSE(m_pProject->IsModified());
    }
}

TEST_F(WebPageExport, WithoutXiteTheSceneFileStandsBesideThePageForAPlugIn)
{
    CHmExportHtml3DDlg dialog(nullptr, Services());
    dialog.EdOutputFolder->setText(Folder("plugin"));
    // Switching this off changes two things together: the scene becomes a file of its own, and the
    // page refers to it with an embed tag instead of a canvas.
    dialog.ChkUseXite->setChecked(false);
    ASSERT_TRUE(dialog.DoExport(false));
    EXPECT_TRUE(QFile::exists(Folder("plugin/Image3D.x3d")));
    const std::string page = CHmTestHost::ReadFile(CHmString(Folder("plugin/index.html")));
    EXPECT_NE(page.find("<embed src=\"Image3D.x3d\" border=0 width=600 height=450>"), std::string::npos);
    EXPECT_NE(page.find("VRML browser plugin"), std::string::npos);
    EXPECT_EQ(page.find("x3d-canvas"), std::string::npos);
    EXPECT_TRUE(m_Opened.isEmpty());
}

TEST_F(WebPageExport, WithoutAPlanPictureThePageHasNoImageAndWithout3DNoScene)
{
    CHmExportHtml3DDlg dialog(nullptr, Services(false));
    dialog.EdOutputFolder->setText(Folder("flat"));
    dialog.ChkInclude3D->setChecked(false);
    // The label is expected in the page even though there is no picture above it.
    dialog.Ed2DLabel->setText("Ground floor");
    ASSERT_TRUE(dialog.DoExport(false));
    EXPECT_EQ(TopLevelFiles(Folder("flat")), QStringList({"index.html"}));
    EXPECT_FALSE(QDir(Folder("flat/textures")).exists());
    const std::string page = CHmTestHost::ReadFile(CHmString(Folder("flat/index.html")));
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("Ground floor"), std::string::npos);
    EXPECT_EQ(page.find("<x3d-canvas"), std::string::npos);
}

TEST_F(WebPageExport, AFolderThatCannotBeWrittenOrHasIllegalCharactersIsRefusedAndTheDialogStaysOpen)
{
    m_Host.WriteFile("plain-file", "x");
    struct
    {
        // The first folder would lie below a plain file, which fails whatever rights the user has.
        // The second has a question mark, which Linux would allow in a name, so the dialog itself
        // has to refuse it.
        QString folder;
        const char* message;
    } cases[] = {{Folder("plain-file/sub"), "cannot be created"}, {Folder("what?"), "illegal characters"}};
    for (const auto& c : cases)
    {
        CHmExportHtml3DDlg dialog(nullptr, Services());
        dialog.EdOutputFolder->setText(c.folder);
        const size_t before = m_Host.MsgBoxes().size();
        dialog.show();
        dialog.BtnOKClick();
        ASSERT_EQ(m_Host.MsgBoxes().size(), before + 1);
        EXPECT_NE(m_Host.MsgBoxes().back().message.str().find(c.message), std::string::npos);
        EXPECT_TRUE(dialog.isVisible());
        // 0 is the result of a dialog that has not been accepted, so the refused OK did not finish
        // it.
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_TRUE(m_Opened.isEmpty());
    }
}

TEST_F(WebPageExport, OkStoresTheSettingsAndTheNextDialogStartsFromThem)
{
    {
        CHmExportHtml3DDlg dialog(nullptr, Services());
        dialog.EdOutputFolder->setText(Folder("again"));
        dialog.EdSubtitle->setText("Stored");
        // Entry 4 of the list is Georgia; the second dialog is checked by name, so a change in the
        // order of fonts shows here.
        dialog.CbFont->setCurrentIndex(4);
        dialog.BtnOKClick();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Built after the block above has destroyed the first dialog, so the values can come from
    // nowhere but the stored settings. They include the folder, which is why OK meets an existing
    // page.
    CHmExportHtml3DDlg next(nullptr, Services());
    EXPECT_EQ(next.EdSubtitle->text(), "Stored");
    EXPECT_EQ(next.CbFont->currentText(), "Georgia");
    // The page is there now: a No keeps it and the dialog open.
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    next.show();
    next.BtnOKClick();
    EXPECT_TRUE(next.isVisible());
    // Still the one page from the first dialog; the export that was declined opened nothing.
    EXPECT_EQ(m_Opened.size(), 1);
#ifdef VELLOMAR_ARTEFACTS
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    next.grab().save(QString(VELLOMAR_ARTEFACTS) + "/ExportHtml3DDlg.png");
#endif
}

TEST_F(WebPageExport, HeadlessChromiumShowsTheExportedSceneFromDiskWithItsDefaultSettings)
{
    const std::string why = vellomar_web_shot::WhyNoShot(VELLOMAR_RESOURCES);
    if (!why.empty())
        GTEST_SKIP() << why;
    // Gives the walls a colour that the white page does not have, so red pixels in the shot can be
    // counted as proof that the scene was drawn.
    vellomar_web_shot::PaintWallsRedOnBlack(m_pProject);
    CHmExportHtml3DDlg dialog(nullptr, Services(false));
    dialog.EdOutputFolder->setText(Folder("shown"));
    dialog.Ed3DWidth->setText("560");
    dialog.Ed3DHeight->setText("400");
    ASSERT_TRUE(dialog.DoExport(false));

    const CHmString shot = m_Host.RootPath() + "shot.png";
    const std::string out = vellomar_web_shot::ShootPage(Folder("shown/index.html").toStdString(), shot.str());
    ASSERT_TRUE(m_Host.FileExists(shot)) << out;
    const QImage img{QString(shot)};
    ASSERT_FALSE(img.isNull());
#ifdef VELLOMAR_ARTEFACTS
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    img.save(QString(VELLOMAR_ARTEFACTS) + "/web_page_export_chromium.png");
#endif
    // The shot's output must be empty too, since a page can show the walls and still report
    // errors.
    EXPECT_EQ(out, "");
    // The canvas holds only part of the page, on white: a tenth is plenty.
    EXPECT_GT(vellomar_web_shot::RedShare(img), 0.1) << "the walls' colour is missing from the canvas\n" << out;
}

// What a person gets after OK: the page the desktop opens from disk, in a
// browser with its default settings, shows the furnished sample, with every
// component of the viewer loaded and nothing in the console.
TEST_F(WebPageExport, ThePageOkOpensShowsTheFurnishedSampleFromDiskInBothBrowsers)
{
    ASSERT_TRUE(m_pCore->OpenMainProject(CHmString(VELLOMAR_RESOURCES) + "/samples/Sample.vep", true));
    CHmExportHtml3DDlg dialog(nullptr, Services(false));
    dialog.EdOutputFolder->setText(Folder("sample"));
    dialog.Ed3DWidth->setText("600");
    dialog.Ed3DHeight->setText("400");
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    // Has to stop the test on failure, because the loop below reads m_Opened[0].
    ASSERT_EQ(m_Opened.size(), 1);
    int shots = 0;
    for (const vellomar_web_shot::SBrowser* browser : {&vellomar_web_shot::kChromium, &vellomar_web_shot::kFirefox})
    {
        SCOPED_TRACE(browser->name);
        // A browser that cannot be used here is passed over, so one usable browser is enough for
        // the test to count. It is reported as skipped when neither could take a shot.
        if (!vellomar_web_shot::WhyNoShot(VELLOMAR_RESOURCES, *browser).empty())
            continue;
        // The canvas stands below the title on the page's white.
        vellomar_web_shot::ExpectFurnishedSampleShown(
            m_Opened[0].toStdString(), *browser, QString(m_Host.RootPath() + "shot.png"),
            QString("web_page_export_sample_%1.png").arg(browser->command), qRgb(255, 255, 255), 0.3, true);
        ++shots;
    }
    if (shots == 0)
        GTEST_SKIP() << vellomar_web_shot::WhyNoShot(VELLOMAR_RESOURCES);
}

TEST_F(WebPageExport, ASceneThatCannotBeEmbeddedIsReferredToBesideThePage)
{
    // Calls the export function without the dialog, because the scene writer has to be replaced by
    // one that reports success and leaves no file.
    SHmWebPageOptions o;
    o.outputFolder = Folder("fallback");
    SHmWebPageServices services;
    services.planAspect = 2.5;
    bool asked = false;
    services.writeScene = [&](const QString&, int lightSet, bool inlineTextures, const QString&)
    {
        asked = true;
        EXPECT_EQ(lightSet, 8);
        EXPECT_TRUE(inlineTextures);
        return true; // but writes nothing: there is no scene to embed
    };
    QString error;
    ASSERT_TRUE(HM_ExportWebPage(o, services, &error)) << error.toStdString();
    EXPECT_TRUE(asked);
    const std::string page = CHmTestHost::ReadFile(CHmString(Folder("fallback/index.html")));
    // With nothing to embed the script must not carry an empty text; the canvas gets a src
    // attribute instead and the export still succeeds.
    EXPECT_EQ(page.find("compressedBase64"), std::string::npos);
    EXPECT_NE(page.find("<x3d-canvas id=\"myX3dCanvas\" contentScale=\"auto\" update=\"auto\" src=\"Image3D.x3d\">"),
              std::string::npos);
    EXPECT_FALSE(QFile::exists(Folder("fallback/Image3D.x3dz")));
    EXPECT_FALSE(QFile::exists(Folder("fallback/index.html.part")));
}

// The second export of a folder meets a full disk: the page, its picture and
// the scene beside it stay byte for byte as the first export left them, no
// unfinished file is left, the user is told which file was kept, and the
// dialog stays open for another folder.
TEST_F(WebPageExport, AnExportOnAFullDiskKeepsTheOldPagePictureAndSceneAndSaysSo)
{
    // The scene is inside the page in one round and a file of its own in the other, so both ways
    // of saving it meet the full disk.
    for (bool xite : {true, false})
    {
        SCOPED_TRACE(xite ? "scene in the page" : "scene beside the page");
        const QString folder = Folder(xite ? "full-xite" : "full-plugin");
        {
            CHmExportHtml3DDlg first(nullptr, NoisyPictureServices(1));
            first.EdOutputFolder->setText(folder);
            first.ChkUseXite->setChecked(xite);
            ASSERT_TRUE(first.DoExport(false));
        }
        const std::map<QString, std::string> before = Contents(folder);
        ASSERT_EQ(before.count("index.html"), 1u);
        // The old files have to be clearly larger than the 4096 allowed below. The new ones are of
        // similar size, so writing them is bound to fail; a small file might still fit and prove
        // nothing.
        ASSERT_GT(before.at("Image2D.png").size(), 8192u);
        if (!xite)
            ASSERT_GT(before.at("Image3D.x3d").size(), 8192u);

        // Another seed and another title make the new content differ from the old, so a file that
        // was replaced after all shows up in the comparison.
        CHmExportHtml3DDlg dialog(nullptr, NoisyPictureServices(2));
        dialog.EdOutputFolder->setText(folder);
        dialog.ChkUseXite->setChecked(xite);
        dialog.EdTitle->setText("A title the old page never had");
        dialog.show();
        m_Host.QueueMsgBoxAnswer(HM_MSG_YES); // the page exists: overwrite it
        const size_t messages = m_Host.MsgBoxes().size();
        {
            // The limit ends with this block, so it does not disturb the reading of the folder
            // afterwards.
            CHmFullDiskScope full(4096);
            PressOk(dialog);
        }
        // Two messages are expected: the question about overwriting, answered with Yes, and the
        // report of the failure.
        ASSERT_EQ(m_Host.MsgBoxes().size(), messages + 2) << m_Host.MsgBoxes().back().message.str();
        const CHmString& report = m_Host.MsgBoxes().back().message;
        EXPECT_GE(report.Find("kept as it was"), 0) << report.str();
        EXPECT_GE(report.Find((folder + "/").toUtf8().constData()), 0) << report.str();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_TRUE(m_Opened.isEmpty());
        // Compares names and bytes together, so a changed file, a lost one and a leftover all fail
        // here.
        EXPECT_TRUE(Contents(folder) == before) << "a file of the first export was changed or one was left over";
    }
}

// The page, its picture or its scene is a pipe that no program reads: the
// export through the dialog ends within a second instead of freezing the
// window, says which file and why, and every other file of the first
// export stays as it was.
TEST_F(WebPageExport, APipeWithoutAReaderInThePlaceOfAnyFileEndsTheExportAtOnceAndKeepsTheOthers)
{
    for (const char* piped : {"index.html", "Image2D.png", "Image3D.x3d"})
    {
        SCOPED_TRACE(piped);
        const QString folder = Folder((std::string("pipe-") + piped).c_str());
        {
            CHmExportHtml3DDlg first(nullptr, NoisyPictureServices(1));
            first.EdOutputFolder->setText(folder);
            // With the scene beside the page all three names exist as files, and each can be
            // swapped for a pipe in turn.
            first.ChkUseXite->setChecked(false);
            ASSERT_TRUE(first.DoExport(false));
        }
        std::map<QString, std::string> before = Contents(folder);
        // The piped name is taken out of the expected contents, as its old bytes are removed on
        // the next line.
        before.erase(piped);
        ASSERT_TRUE(QFile::remove(folder + "/" + piped));
        CHmReaderlessPipe pipe((folder + "/" + piped).toStdString());
        ASSERT_TRUE(pipe.Made());
        // Every file but the pipe, which a reader here would wait on.
        auto others = [&] {
            std::map<QString, std::string> files;
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden))
                if (name != piped)
                    files[name] = CHmTestHost::ReadFile(CHmString(folder + "/" + name));
            return files;
        };

        CHmExportHtml3DDlg dialog(nullptr, NoisyPictureServices(2));
        dialog.EdOutputFolder->setText(folder);
        dialog.ChkUseXite->setChecked(false);
        dialog.show();
        m_Host.QueueMsgBoxAnswer(HM_MSG_YES); // the page exists: overwrite it
        const size_t messages = m_Host.MsgBoxes().size();
        QElapsedTimer clock;
        clock.start();
        PressOk(dialog);
        // Opening a pipe for writing normally blocks until somebody reads from it, so an export
        // that simply opened the file would hang here.
        EXPECT_LT(clock.elapsed(), 1000);
        ASSERT_EQ(m_Host.MsgBoxes().size(), messages + 2);
        const CHmString& report = m_Host.MsgBoxes().back().message;
        EXPECT_GE(report.Find((folder + "/" + piped).toUtf8().constData()), 0) << report.str();
        EXPECT_GE(report.Find("a pipe or a socket that no program reads from"), 0) << report.str();
        EXPECT_TRUE(dialog.isVisible());
        // Files handled before the piped one must also be unchanged, so the export may not replace
        // them and then fail on the pipe.
        EXPECT_TRUE(others() == before) << "a file of the first export was changed or one was left over";
        EXPECT_FALSE(pipe.WriterWaited());
    }
}

// Links to another file of the user's, planted where an export might put its
// unfinished files, are never written through; a page reached through a
// link replaces the file the link points to, and the link stays.
TEST_F(WebPageExport, NamesPlantedInTheFolderAreNotWrittenThroughAndALinkedPageStaysALink)
{
    const CHmString victim = m_Host.WriteFile("elsewhere/notes.txt", "another file of the user's\n");
    const QString folder = Folder("linked");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The target is relative to the link's folder and does not exist yet. The export has to create
    // real.html through the dangling link, and no question about overwriting is expected.
    ASSERT_EQ(::symlink("real.html", QFile::encodeName(folder + "/index.html").constData()), 0);
    // The export runs in this process, so names built from its own process number are ones a
    // temporary file could really get.
    const QString pid = QString::number(getpid());
    for (const char* planted : {"index.html.part", "real.html.part", "Image3D.x3dz", "Image3D.x3d.part",
                                "Image2D.png.part"})
        ASSERT_EQ(::symlink(victim.c_str(), QFile::encodeName(folder + "/" + planted).constData()), 0) << planted;
    for (const QString& planted : {"real.html.~" + pid + ".tmp", "Image2D.png.~" + pid + ".tmp",
                                   "Image3D.x3d.~" + pid + ".tmp"})
        ASSERT_EQ(::symlink(victim.c_str(), QFile::encodeName(folder + "/" + planted).constData()), 0);

    CHmExportHtml3DDlg dialog(nullptr, Services());
    dialog.EdOutputFolder->setText(folder);
    dialog.show();
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    EXPECT_EQ(CHmTestHost::ReadFile(victim), "another file of the user's\n");
    // Replacing the file under its typed name would have turned the link into a plain file; the
    // page has to arrive in real.html instead.
    EXPECT_TRUE(QFileInfo(folder + "/index.html").isSymLink());
    const std::string page = CHmTestHost::ReadFile(CHmString(folder + "/real.html"));
    EXPECT_NE(page.find("const compressedBase64 = \""), std::string::npos);
    EXPECT_FALSE(Gunzip(EmbeddedBytes(page)).empty());
    EXPECT_TRUE(QImage(folder + "/Image2D.png").width() > 0);
    // exists() follows links and the user's file is still there, so false means that the planted
    // link itself is gone.
    EXPECT_FALSE(QFileInfo::exists(folder + "/Image3D.x3dz"));
}
