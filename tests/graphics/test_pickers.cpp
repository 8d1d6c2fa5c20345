/*
 * Draws the picker faces, swatches, previews and small icons and checks the outcome in one of two
 * ways. A recording context keeps the drawing calls as text, for exact coordinates and pens; a
 * real canvas is painted and its pixels are read back. The fixture gives every test fresh
 * singletons and a known unit, and removes the tile cache files afterwards. Tests with a recording
 * context mostly end by checking that the pen, brush and font stacks are empty again. Colours are
 * words with red in the low byte, so toolkit pixels are converted before they are compared.
 */
#include "GraphicsTestHost.h"

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Utils.h"
#include "graphics/AppearanceTiles.h"
#include "graphics/ColorModels.h"
#include "graphics/GdiMinusPickers.h"
#include "graphics/PicBuf.h"
#include "support/RecordingDC.h"

#include <QPainter>

#include <memory>

namespace {

// A dark desktop: window background black.
class DarkHost : public CHmGraphicsTestHost
{
public:
    unsigned GetGuiSysColor(int index) override { return index == 5 ? 0x101010 : 0; }
    bool IsGuiDarkMode() override { return true; }
};

// Keeps the state that the drawing routines share, singletons and global path, from leaking
// between tests.
class PickersTest : public GraphicsFileTest
{
protected:
    void SetUp() override
    {
        GraphicsFileTest::SetUp();
        m_Fresh = std::make_unique<CHmScopedFreshSingletons>();
        g_sAutoSavePath = CHmString();
        // Set last, so that it reaches the project in use once the singletons are fresh. Tile
        // sizes such as the 10 in the blend preview depend on a fixed unit.
        HM_GetCore()->m_pProject->m_nUnit = 1;
    }
    void TearDown() override
    {
        // The cache files go first, while the singletons of this test still exist; resetting
        // m_Fresh ends their life.
        CHmAppearanceTileGenCache::DeleteCacheFiles();
        g_sAutoSavePath = CHmString();
        m_Fresh.reset();
    }
    // Every routine leaves the selections as it found them.
    static void ExpectBalanced(const CHmRecordingDC& dc)
    {
        // A recording context starts with empty stacks, so anything left on them was selected by
        // the routine and not restored.
        EXPECT_TRUE(dc.PenStack().empty());
        EXPECT_TRUE(dc.BrushStack().empty());
        EXPECT_TRUE(dc.FontStack().empty());
    }
    std::unique_ptr<CHmScopedFreshSingletons> m_Fresh;
};

// Widths of the pens selected, in order.
std::vector<int> PenWidths(const CHmRecordingDC& dc)
{
    std::vector<int> widths;
    for (const SHmDCCall& c : dc.m_vecCalls)
        if (c.name == "SelectPen_int")
            widths.push_back((int)c.args[1]);
    return widths;
}

// Transparent, with the context's own smoothing.
struct Canvas : CHmTestCanvas
{
    // The transparent ground lets a test tell a pixel that was never painted (alpha 0) from one
    // painted white.
    Canvas(int w, int h) : CHmTestCanvas(w, h, QImage::Format_ARGB32, Qt::transparent, false) {}
};

// The program's colour word of a toolkit pixel.
unsigned Word(QRgb p)
{
    // QRgb has red in the high byte and the program in the low one: opaque red, 0xFFFF0000,
    // becomes 0x0000FF. The alpha is dropped and needs its own check.
    return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

} // namespace

TEST_F(PickersTest, LineStyleFaceLineWidthFromThickness)
{
    struct Case { double thickness; int width; };
    // The two large negative values are markers, not lengths, and get the same width 2 as a
    // thickness of 1.0. Zero stays 0, the thinnest pen.
    const Case cases[] = {{-19182, 2}, {-19181, 2}, {2.5, 4}, {1.0, 2}, {0.0, 0}};
    for (const Case& c : cases) {
        CHmRecordingDC dc;
        GMDrawLineStylePicker(dc, 60, 20, 0x123456, HmLineDashDot, c.thickness);
        const std::vector<int> widths = PenWidths(dc);
        ASSERT_GE(widths.size(), 2u);
        // The second pen selected is the one whose width follows the thickness.
        EXPECT_EQ(widths[1], c.width) << c.thickness;
        // The line runs at half the height, y = 10 of 20, whatever its width.
        EXPECT_EQ(dc.Strings({"Line"}), std::vector<std::string>{"Line(3,10,56,10)"});
        ExpectBalanced(dc);
    }
}

TEST_F(PickersTest, GenericSwatchOutlineStandsOutAgainstTheWindow)
{
    struct Case { bool dark; unsigned colour; unsigned outline; };
    // Only a swatch that would vanish gets another outline: white on the light window turns to
    // 0xE6E6E6, black on the dark one to 0x787878. In the other two cases the outline is the
    // colour itself.
    const Case cases[] = {{false, 0xFFFFFF, 0xE6E6E6}, {true, 0x000000, 0x787878}, {false, 0x000000, 0x000000},
                          {true, 0xFFFFFF, 0xFFFFFF}};
    for (const Case& c : cases) {
        // Declared inside the loop so that the dark desktop ends with its round; the third case
        // needs the light one again.
        std::unique_ptr<DarkHost> dark;
        if (c.dark)
            dark = std::make_unique<DarkHost>();
        CHmRecordingDC dc;
        CHmAppearance a;
        a.m_Material1.m_nColor = c.colour;
        GMDrawGenericPicker(dc, HmRECT{0, 0, 30, 20}, a, HmFillSolid, 0xFFFFFF);
        const int pen = dc.Find("SelectPen_int");
        ASSERT_GE(pen, 0);
        EXPECT_EQ((unsigned)dc.m_vecCalls[pen].args[2], c.outline) << std::hex << c.colour << " dark " << c.dark;
        // The 30 by 20 box is inset by 3 on each side: 30 - 3 = 27 and 20 - 3 = 17.
        EXPECT_EQ(dc.Strings({"Rectangle"}), std::vector<std::string>{"Rectangle(3,3,27,17)"});
        ExpectBalanced(dc);
    }
}

TEST_F(PickersTest, ColourFaceIsDrawnInTheColourInsideAGreyFrame)
{
    Canvas canvas(40, 20);
    GMDrawColorPicker(*canvas.dc, 40, 20, 0x0000FF); // red
    const QImage& img = canvas.Finish();
    EXPECT_EQ(Word(img.pixel(20, 10)), 0x0000FFu);
    EXPECT_EQ(Word(img.pixel(0, 10)), HM_PICKER_FRAME_GREY);
    EXPECT_EQ(Word(img.pixel(1, 10)), 0xFFFFFFu); // window background between frame and swatch
}

TEST_F(PickersTest, PresetGridShowsAtMostFiftyAndRingsTheSelectedOne)
{
    CHmMaterialList list;
    // Multiplying by 0x010101 puts the index into all three channels, which gives 60 different
    // greys.
    for (int i = 0; i < 60; ++i)
        list.push_back(CHmMaterial(0x010101u * (unsigned)i, 0, CHmString()));
    CHmRecordingDC dc;
    GMDrawColorPickerPreset(dc, 200, 100, &list, -1);
    // Fifty cells and one rectangle more. The ten items past the fiftieth are not drawn, and index
    // -1 selects nothing, so no ring appears.
    EXPECT_EQ(dc.Count("Rectangle"), 1 + 50);
    EXPECT_EQ(dc.Count("Ellipse"), 0);
    ExpectBalanced(dc);

    dc.Clear();
    GMDrawColorPickerPreset(dc, 200, 100, &list, 12); // row 1, column 2, cells of 20
    // 200 pixels over ten columns make cells of 20. Item 12 starts at x = 2 * 20 = 40 and y = 1 *
    // 20 = 20, and the ring is inset by 4, to 44 and 24.
    EXPECT_EQ(dc.Strings({"Ellipse"}),
              (std::vector<std::string>{"Ellipse(44,24,57,37)", "Ellipse(44,24,57,37)"}));
    ExpectBalanced(dc);
}

TEST_F(PickersTest, HueRingPixelsAndMarkers)
{
    // Starts as null; the first call fills it, and the last line of the test gives the reference
    // back.
    CHmPicBuf* cache = nullptr;
    double outer = 0, inner = 0;
    {
        Canvas canvas(200, 200);
        GMDrawColorPickerHueRing(*canvas.dc, 200, 200, 0xFFFFFF, false, 0, 100, 50, cache, outer, inner);
        const QImage& img = canvas.Finish();
        EXPECT_DOUBLE_EQ(outer, 100);
        EXPECT_DOUBLE_EQ(inner, 75);
        struct Probe { int x, y; unsigned hue; };
        // The ring lies between the radii 75 and 100, so points 88 from the centre (100, 100) fall
        // near its middle. Hue 0 is at the top and the angle grows clockwise.
        for (const Probe& p : {Probe{100, 12, 0}, Probe{188, 100, 90}, Probe{100, 188, 180}, Probe{12, 100, 270}}) {
            const QRgb px = img.pixel(p.x, p.y);
            EXPECT_EQ(Word(px), HM_HSLtoRGB(p.hue, 100, 50)) << p.x << "," << p.y;
            EXPECT_EQ(qAlpha(px), 255);
        }
        // This point is 70 above the centre: inside the inner radius of 75, but still short of the
        // diamond's corner.
        EXPECT_EQ(qAlpha(img.pixel(100, 30)), 0); // between ring and diamond
        // The diamond: white at its top corner, black towards the bottom.
        EXPECT_EQ(Word(img.pixel(100, 36)), 0xFFFFFFu);
        EXPECT_LT(GMGetIntensity(Word(img.pixel(100, 164))), 8);
    }
    ASSERT_NE(cache, nullptr);

    // Later calls reuse the cache; the hue marker for 90 sits at x = 187.
    CHmRecordingDC dc;
    // Copies, so that the second call gets the radii that belong to the cached picture.
    double o2 = outer, i2 = inner;
    GMDrawColorPickerHueRing(dc, 200, 200, 0xFFFFFF, true, 90, 100, 50, cache, o2, i2);
    const std::vector<std::string> ellipses = dc.Strings({"Ellipse"});
    ASSERT_EQ(ellipses.size(), 6u);
    EXPECT_EQ(ellipses[0], "Ellipse(0,0,201,201)");
    // The inner edge runs from 100 - 75 = 25 to 100 + 75 + 1 = 176, as right and bottom are
    // exclusive.
    EXPECT_EQ(ellipses[1], "Ellipse(25,25,176,176)");
    // The hue marker has a radius of 6 around x = 187, in the middle of the ring: 100 + (75 + 100)
    // / 2 = 187.5, cut to 187.
    EXPECT_EQ(ellipses[4], "Ellipse(181,94,193,106)");
    ExpectBalanced(dc);
    cache->Release();
}

TEST_F(PickersTest, SliderPointersAndValueBar)
{
    HmRECT box{0, 0, 109, 20}; // x0 = 5, n = 100
    CHmRecordingDC dc;
    GMDrawColorPickerSlider(dc, box, HmSliderValueBar, 0x00FF00, -1, 100, 0);
    EXPECT_EQ(dc.Count("Polygon"), 0);
    // A value of -1 means none: the bar has no width, its left and right edge both being 5, and no
    // pointers are drawn.
    EXPECT_EQ(dc.Strings({"Rectangle"})[1], "Rectangle(5,1,5,20)");
    ExpectBalanced(dc);

    dc.Clear();
    GMDrawColorPickerSlider(dc, box, HmSliderValueBar, 0x00FF00, 100, 100, 0);
    EXPECT_EQ(dc.Strings({"Rectangle"})[1], "Rectangle(5,1,106,20)");
    // Two triangles with their tips at x = 103 point at the bar from both edges, down to y = 5 and
    // up to y = 14.
    EXPECT_EQ(dc.Strings({"Polygon"}),
              (std::vector<std::string>{"Polygon(99,0,107,0,103,5)", "Polygon(99,19,107,19,103,14)"}));
    ExpectBalanced(dc);

    dc.Clear();
    GMDrawColorPickerSlider(dc, box, HmSliderHueRainbow, 0, -1, 100, 0);
    // One line for each of the 100 positions, and no pointers are needed for a rainbow without a
    // value.
    EXPECT_EQ(dc.Count("Line"), 100);
    ExpectBalanced(dc);
}

TEST_F(PickersTest, TexturePreviewWithoutPictureNamesTheReason)
{
    struct Case { const char* name; const char* text; };
    // The picture is null in all three cases, so the name alone decides the text: "?" for
    // differing textures, empty for none chosen, a path for one that could not be shown.
    const Case cases[] = {{"?", "differ."}, {"", "Click to select texture"}, {"/gone.png", "Error"}};
    for (const Case& c : cases) {
        CHmRecordingDC dc;
        HmRECT box{0, 0, 100, 80}, shown{};
        GMDrawColorPickerTexturePreview(dc, box, nullptr, 0, 0, c.name, CHmFont(), shown);
        const int text = dc.Find("DrawText");
        ASSERT_GE(text, 0);
        EXPECT_EQ(dc.m_vecCalls[text].text, c.text);
        ExpectBalanced(dc);
    }
}

TEST_F(PickersTest, BlendPreviewShowsTheTileAndForgetsItsFile)
{
    CHmAppearance a;
    a.m_Material1.m_nColor = 0xFF0000; // blue
    a.m_nTiling = 1;
    a.m_dTileWidth = a.m_dTileHeight = 10;
    Canvas canvas(60, 60);
    HmRECT box{0, 0, 60, 60};
    GMDrawColorPickerBlendPreview(*canvas.dc, box, &a, true);
    const QImage& img = canvas.Finish();
    EXPECT_EQ(Word(img.pixel(30, 30)), 0xFF0000u);
    // The preview works on the caller's own appearance, so the tile file it needed must not stay
    // recorded there.
    EXPECT_TRUE(a.m_sTilePictureFile.IsEmpty());
}

TEST_F(PickersTest, SegmentIcons)
{
    struct Case { int index; int width; };
    // The indexes 0 to 3 give the widths 1, 2, 4 and 7; an index outside the table, such as 9,
    // falls back to 1.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 7}, Case{9, 1}}) {
        CHmRecordingDC dc;
        GMDrawSegmentLineThick(dc, HmRECT{0, 0, 24, 18}, c.index, 0x303030);
        EXPECT_EQ(PenWidths(dc).front(), c.width) << c.index;
        EXPECT_EQ(dc.Strings({"Line"}), std::vector<std::string>{"Line(0,9,24,9)"});
        ExpectBalanced(dc);
    }
    CHmRecordingDC ends;
    GMDrawSegmentLineEnds(ends, HmRECT{0, 0, 24, 24}, 3, 0x303030);
    EXPECT_EQ(ends.Strings({"Ellipse"}), std::vector<std::string>{"Ellipse(14,10,19,15)"});
    ExpectBalanced(ends);

    CHmRecordingDC wall;
    GMDrawSegmentWallAlign(wall, HmRECT{0, 0, 35, 19}, 3, 0x303030);
    EXPECT_EQ(wall.Count("TextOut"), 2);
    ExpectBalanced(wall);
}

TEST_F(PickersTest, PartMarkerAlignsAtTheCornerAndIgnoresUnknownTypes)
{
    // The folder has to exist before the picture is written into it.
    QDir().mkpath(QString(Path("data/textures")));
    WritePicture("data/textures/mk_soundclip.png", 12, 10, qRgb(0, 0, 0));
    const CHmString folder = Path("data/");
    CHmRecordingDC dc;
    GMDrawPartMarker(dc, 100, 50, 2 /* not a marker */, (EHmMarkerType)2, folder);
    // An unknown type returns before anything is selected or drawn.
    EXPECT_TRUE(dc.m_vecCalls.empty());
    GMDrawPartMarker(dc, 100, 50, 0x44, HmMarkerSoundClip, folder);
    const int draw = dc.Find("DrawPicture");
    ASSERT_GE(draw, 0);
    // The picture is 12 by 10 and its lower right corner lies on the given point: 100 - 12 = 88
    // and 50 - 10 = 40.
    EXPECT_EQ(dc.m_vecCalls[draw].args[0], 88);
    EXPECT_EQ(dc.m_vecCalls[draw].args[1], 40);
}
