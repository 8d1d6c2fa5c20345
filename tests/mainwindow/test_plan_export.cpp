// Plan pictures: the export zoom must keep a picture within its limits and
// hit the side limit exactly; the picture must have the plan's size, leave the
// view's zoom as it was, and be cleared first (the plan's separately truncated
// margins can stop the drawing a pixel short of the edge, which used to keep
// whatever the memory held); and the files must load back with the sizes the
// user expects, by their extension, never replacing a file with nothing.

#include "app/AppTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStringDecoder>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <memory>

#include "foundation/Options.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowExport.h"
#include "platform/DrawingQt.h"

namespace {

// Fixture that exports the core's own project without building a main window: the constructor sets
// the ready flag itself, and the destructor clears it before the base class goes.
class PlanExportTest : public AppCoreTest
{
protected:
    PlanExportTest()
    {
        CHmQtDC::InstallPlatformServices();
        // The zoom goes in before RebuildRoom, which works out pixel values such as the left
        // margin from it; a test that changes the zoom later has to rebuild again.
        m_pCore->m_dZoom = 1.0;
        m_pCore->m_bMainWndReady = true;
        m_pCore->RebuildRoom();
    }
    ~PlanExportTest() override { m_pCore->m_bMainWndReady = false; }

    CHmString Path(const char* name) const { return m_Host.DataPath(name); }
};

} // namespace

TEST(PlanExportZoom, ASmallPlanExportsAtItsZoom)
{
    // 10 m x 5 m in centimetres with margins of 60 at 1 px/cm.
    EXPECT_DOUBLE_EQ(HM_SafeExportZoom(1120, 620, 1.0, 1.0, HM_ExportLimits(true)), 1.0);
    EXPECT_DOUBLE_EQ(HM_SafeExportZoom(1120, 620, 1.0, 1.0, HM_ExportLimits(false)), 1.0);
}

TEST(PlanExportZoom, TheLongerSideMeetsTheSideLimitExactly)
{
    // Each row is a width, a height and the zoom passed as the fourth argument. The third row is
    // taller than wide, so the height must be able to set the limit too.
    const double sizes[][3] = {{8000, 2000, 1.0}, {7777.7, 1234.5, 1.0287}, {333.3, 1999.9, 13.7}, {6001, 6001, 1}};
    for (const auto& s : sizes)
        for (const bool file : {true, false})
        {
            const SHmExportLimits limits = HM_ExportLimits(file);
            const double zoom = HM_SafeExportZoom(s[0], s[1], 1.0, s[2], limits);
            // Cut to whole pixels as a picture's size is. A zoom of side / longer can multiply
            // back to a hair under the whole number, and the cut would then lose a pixel, which
            // the exact comparison catches.
            const long long longer = static_cast<long long>(std::max(s[0], s[1]) * zoom);
            EXPECT_EQ(longer, limits.side) << s[0] << " x " << s[1] << (file ? " to a file" : " to the clipboard");
        }
}

TEST(PlanExportZoom, TooManyPixelsDropToAPresetThenBelowTheSmallestOne)
{
    // Limits smaller than the real ones show the steps the real ones never
    // need (their side limit keeps the pixels within bounds already).
    EXPECT_DOUBLE_EQ(HM_SafeExportZoom(4000, 4000, 1.0, 1.0, {4000, 1000000, 3000000}), 0.25);
    // At 0.025 the plan is still 100 x 100 = 10000 pixels against a limit of 100. Five divisions
    // by 1.5 leave about 13.2 a side, some 173 pixels; the sixth leaves about 8.8 a side, some 77,
    // and fits.
    double expected = 0.025;
    for (int i = 0; i < 6; ++i)
        expected /= 1.5;
    EXPECT_DOUBLE_EQ(HM_SafeExportZoom(4000, 4000, 1.0, 1.0, {4000, 100, 300}), expected);
}

TEST_F(PlanExportTest, TheDefaultZoomIsTheBaseZoomWhenExportingAt100Percent)
{
    // A view zoom other than 1 tells the two defaults apart: -1.0 stands for no zoom given and
    // yields 1.0 or the view's 3.0 by the option, while a given 2.0 is used as it is.
    m_pCore->m_dZoom = 3.0;
    HM_GetOptions()->bExpIn100 = true;
    EXPECT_DOUBLE_EQ(HM_SafeExportZoom(true, -1.0), 1.0);
    HM_GetOptions()->bExpIn100 = false;
    EXPECT_DOUBLE_EQ(HM_SafeExportZoom(true, -1.0), 3.0);
    EXPECT_DOUBLE_EQ(HM_SafeExportZoom(true, 2.0), 2.0);
}

TEST_F(PlanExportTest, ThePictureHasThePlansSizeAndTheViewKeepsItsZoom)
{
    // Neither 1.0 nor the export's 2.0, so a zoom left behind by the export or reset to the base
    // would show.
    m_pCore->m_dZoom = 0.5;
    m_pCore->RebuildRoom();
    // The picture comes back as a bare pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<QImage> image(HM_CreatePlanExportImage(2.0, true));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(static_cast<int>(m_pProject->GetTotalWidth() * 2.0),
                                   static_cast<int>(m_pProject->GetTotalHeight() * 2.0)));
    EXPECT_DOUBLE_EQ(m_pCore->m_dZoom, 0.5);
    // Putting the zoom back is not enough: the pixel margins must be worked out again for it, or
    // the view would go on with margins made for 2.0.
    EXPECT_EQ(m_pCore->m_nLeftMarginPix, static_cast<int>(m_pProject->m_Margins.left * 0.5));
}

TEST_F(PlanExportTest, TheEdgesTheDrawingMissesAreWhiteNotStaleMemory)
{
    // The height works like the width: 80.5 + 21 = 101.5 gives 101 rows, while the drawing covers
    // 80 + 10 + 10 = 100, so row 100 is the one it misses.
    m_pProject->m_dWidth = 100.5;
    m_pProject->m_dHeight = 80.5;
    m_pProject->m_Margins = CHmDRect(10.5, 10.5, 10.5, 10.5);
    for (int round = 0; round < 3; ++round)  // fresh allocations each time
    {
        std::unique_ptr<QImage> image(HM_CreatePlanExportImage(1.0, false));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width(), 121);  // 121.5, while the plan draws 100 + 10 + 10
        // Column 120 is the last one, just past the 120 columns drawn. ASSERT stops at the first
        // bad pixel instead of reporting each.
        for (int y = 0; y < image->height(); ++y)
            ASSERT_EQ(qAlpha(image->pixel(120, y)), 255) << "row " << y;
        for (int x = 0; x < image->width(); ++x)
            ASSERT_EQ(qAlpha(image->pixel(x, image->height() - 1)), 255) << "column " << x;
        // Opaque is not yet white, so one pixel of the missed column is compared by colour as
        // well.
        EXPECT_EQ(image->pixel(120, 40), qRgb(255, 255, 255));
    }
}

TEST_F(PlanExportTest, TheCaptionNamesAnUntitledProjectAndToday)
{
    // The expected day is fixed, so this holds only while the clock the caption reads gives that
    // day.
    EXPECT_STREQ(HM_PlanExportCaption().c_str(), "Project: untitled (500x300 cm), created: 2026-03-14");
    // The folder and only the last extension are dropped; cutting at the first dot would leave
    // "Flat 2".
    m_pCore->m_sProjectPath = "/home/someone/plans/Flat 2.b.vep";
    EXPECT_STREQ(HM_PlanExportCaption().c_str(), "Project: Flat 2.b (500x300 cm), created: 2026-03-14");
}

TEST_F(PlanExportTest, PngAndJpegLoadBackWithThePlansSize)
{
    // At 100 percent the picture's size is the plan's total size cut to whole pixels, whatever the
    // view's zoom.
    HM_GetOptions()->bExpIn100 = true;
    const QSize size(static_cast<int>(m_pProject->GetTotalWidth()), static_cast<int>(m_pProject->GetTotalHeight()));
    for (const char* name : {"plan.png", "plan.jpg", "plan.JPEG", "plan.bmp"})
    {
        const CHmString path = Path(name);
        ASSERT_TRUE(HM_ExportPlanToFile(path)) << name;
        QImage back;
        ASSERT_TRUE(back.load(QString(path))) << name;
        EXPECT_EQ(back.size(), size) << name;
        // qGray gives 255 only when red, green and blue are all 255, so this spot must stay pure
        // white even through JPEG's lossy coding.
        EXPECT_EQ(qGray(back.pixel(size.width() / 2 + 7, size.height() / 2 + 7)), 255) << name;
    }
}

TEST_F(PlanExportTest, AnSvgDrawingFollowsTheViewsZoomInAnyCaseOfItsExtension)
{
    for (const double zoom : {1.0, 2.5})
    {
        m_pCore->m_dZoom = zoom;
        m_pCore->RebuildRoom();
        // A second name keeps the second round from reading the first round's file.
        const CHmString path = Path(zoom == 1.0 ? "plan.svg" : "plan2.SVG");
        ASSERT_TRUE(HM_ExportPlanToFile(path));
        const int w = static_cast<int>(m_pProject->GetTotalWidth() * zoom);
        const int h = static_cast<int>(m_pProject->GetTotalHeight() * zoom);
        // Braces, because with round brackets this line would declare a function taking a QString
        // named path.
        QSvgRenderer svg{QString(path)};
        ASSERT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBox(), QRect(0, 0, w, h));
        QFile file{QString(path)};
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The view box counts pixels and the outer size is in millimetres at 96 pixels to the
        // inch: 620 pixels read 164.042mm, as arg writes six significant digits.
        EXPECT_TRUE(text.contains(QStringLiteral("width=\"%1mm\"").arg(w * 25.4 / 96.0).toLatin1())) << w;
        EXPECT_TRUE(text.contains(QStringLiteral("height=\"%1mm\"").arg(h * 25.4 / 96.0).toLatin1())) << h;
    }
}

TEST_F(PlanExportTest, AFormatTheToolkitCannotWriteLeavesTheFileAlone)
{
    // Known contents show that a refused export neither empties nor replaces a file already there.
    const CHmString path = m_Host.WriteFile("data/keep.xyz", "mine");
    EXPECT_FALSE(HM_ExportPlanToFile(path));
    EXPECT_EQ(CHmTestHost::ReadFile(path), "mine");
    EXPECT_FALSE(HM_ExportPlanToFile(Path("no extension")));
    EXPECT_FALSE(QFileInfo::exists(QString(Path("no extension"))));
    // Here the extension is a good one and the folder is what is lacking; the failure must still
    // be returned.
    EXPECT_FALSE(HM_ExportPlanToFile(Path("missing/folder/plan.png")));
}

TEST_F(PlanExportTest, LabelTextsAreEscapedInTheSvgDrawing)
{
    CHmPart* label = Floor()->GetNewObject(nullptr, true);
    label->m_bUsed = true;
    label->m_nType = HM_PT_LABEL;
    label->m_dPosX = 100;
    label->m_dPosY = 100;
    label->m_dWidth = label->m_dHeight = 100;
    // Written out raw, this would end the text element and open a script element, or break the XML
    // at the first bare sign.
    label->m_sCaption = "a<b & \"c\"></text><script>x</script>";
    const CHmString path = Path("label.svg");
    ASSERT_TRUE(HM_ExportPlanToFile(path));
    QFile file{QString(path)};
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString texts;
    bool script = false;
    // atEnd is also true after a parse error, so the loop ends on broken XML too and hasError has
    // to be asked afterwards.
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("script"))
            script = true;
        if (xml.isCharacters())
            texts += xml.text();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_FALSE(script);
    // The reader hands entities back decoded, so the caption's own characters are expected. Only
    // its start is looked for, leaving the rest free.
    EXPECT_TRUE(texts.contains(QStringLiteral("a<b & \"c\">"))) << texts.toStdString();
}

TEST_F(PlanExportTest, HostileLabelTextsAndFontNamesStillGiveWellFormedUtf8Xml)
{
    // Names another person's project may carry: markup, control characters,
    // broken UTF-8, the UTF-8 form of a lone surrogate and a lone UTF-16
    // surrogate from the toolkit's own strings.
    const CHmString captions[] = {
        "quote \" apostrophe ' end",
        "a<b & c></text><script>x</script>",
        "bell\x01\x07 vt\x0b ff\x0c esc\x1b us\x1f del\x7f",
        "bad \xff\xfe bytes \xc3",
        "cesu \xed\xa0\x80 surrogate",
        CHmString(QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" high ") + QChar(0xDC00) + QStringLiteral(" low")),
        "tab\tand\nnew line",
    };
    // The seven labels start at 20 to 230 in steps of 35, more than their height of 30, so they do
    // not overlap.
    int y = 20;
    for (const CHmString& caption : captions)
    {
        CHmPart* label = Floor()->GetNewObject(nullptr, true);
        label->m_bUsed = true;
        label->m_nType = HM_PT_LABEL;
        label->m_dPosX = 150;
        label->m_dPosY = y;
        label->m_dWidth = 200;
        label->m_dHeight = 30;
        label->m_sCaption = caption;
        label->m_pFont = new CHmFont;
        // The first label alone has y at 20. Its font name tries to close the attribute it is
        // written into and add an onload attribute; the others carry markup and a control
        // character.
        label->m_pFont->m_sFace = y == 20 ? "Sans\" onload=\"alert(1)" : "Sans<&>\x01";
        y += 35;
    }
    const CHmString path = Path("hostile.svg");
    ASSERT_TRUE(HM_ExportPlanToFile(path));

    // A second parser, independent of Qt's, judges the file; its exit code means something only
    // once it has finished.
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QString(path)});
    ASSERT_TRUE(lint.waitForStarted()) << "xmllint (libxml2-utils) is needed: scripts/deps.sh";
    ASSERT_TRUE(lint.waitForFinished());
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    QFile file{QString(path)};
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Stateless makes a sequence cut off at the end of the data an error; otherwise the decoder
    // would hold it back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs on conversion to QString, so hasError must come after this line.
    const QString decoded = utf8(bytes);
    EXPECT_FALSE(utf8.hasError());
    // U+FFFE is valid UTF-8 but not allowed in XML, so the decoder's check would let it pass.
    EXPECT_FALSE(decoded.contains(QChar(0xFFFE)));
    QXmlStreamReader xml(bytes);
    QString texts;
    bool foreignAttribute = false;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
            for (const QXmlStreamAttribute& a : xml.attributes())
                foreignAttribute = foreignAttribute || a.name() == QLatin1String("onload");
        if (xml.isCharacters())
            texts += xml.text();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_FALSE(foreignAttribute);
    // Pieces around the control characters and broken bytes, not whole captions: how those are
    // dropped or replaced is left open, but the readable text beside them must survive.
    for (const char* kept : {"quote \" apostrophe ' end", "a<b & c>", "bell", " vt", " us", "bad ", " bytes ", " high ", " low"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(kept))) << kept << " in " << texts.toStdString();
}
