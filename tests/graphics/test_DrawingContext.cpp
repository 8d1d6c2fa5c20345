/*
 * Checks how the drawing context turns pen and brush selections into device calls. The recording
 * context logs each such call as text, with colours in decimal and red in the lowest byte, so 255
 * is pure red. A selection is converted to the colour mode, sent to the device and pushed on a
 * stack; undoing it pops the stack and selects the outer one again. Clearing the log leaves the
 * stacks alone, which lets a test look at the undo calls by themselves.
 */
#include "support/RecordingDC.h"

#include <gtest/gtest.h>

TEST(DrawingContext, ColourModesConvertEveryColourTheSameWay)
{
    struct Case { int mode; unsigned in, out; };
    // Grey is the plain average of the three channels: 0xFF alone gives 255 / 3 = 85, or 0x55, and
    // 0x12, 0x34, 0x56 give 156 / 3 = 52, or 0x34. Fading squeezes the range, lifting black to
    // 0xA0 and lowering white to 0xDF.
    const Case cases[] = {
        {CHmDC::ColorModeNormal, 0xEF123456, 0x123456}, // the marker byte never reaches the device
        {CHmDC::ColorModeGray, 0x0000FF, 0x555555},
        {CHmDC::ColorModeGray, 0x123456, 0x343434},
        {CHmDC::ColorModeFaded, 0xFFFFFF, 0xDFDFDF},
        {CHmDC::ColorModeFaded, 0x000000, 0xA0A0A0},
    };
    for (const Case& c : cases)
    {
        CHmRecordingDC dc;
        dc.m_nColorMode = c.mode;
        EXPECT_EQ(dc.C2G(c.in), c.out) << std::hex << c.in;
        dc.SelectPen(0, 1, c.in);
        EXPECT_EQ(dc.Strings(), (std::vector<std::string>{"SelectPen_int(0,1," + std::to_string(c.out) + ",255)"}));
    }
}

TEST(DrawingContext, PoppingReselectsTheOuterSelection)
{
    CHmRecordingDC dc;
    // With nothing selected, the current pen counts as black and the current brush as white.
    EXPECT_EQ(dc.GetCurrentPenColor(), 0u);
    EXPECT_EQ(dc.GetCurrentBrushColor(), 0xFFFFFFu);
    dc.SelectPen(0, 1, 0x0000FF);
    dc.SelectPen(1, 3, 0x00FF00, 100);
    dc.SelectBrush(0, 0x111111);
    dc.SelectBrush(2, 0x222222, 3);
    EXPECT_TRUE(dc.IsPenNeeded());
    // Drops the log of the four selections; the two pens and two brushes stay on their stacks for
    // the pops below.
    dc.Clear();
    dc.SelectOldBrush();
    dc.SelectOldPen();
    dc.SelectOldBrush(); // last brush: solid white, not pushed
    dc.SelectOldPen();   // last pen: nothing reselected
    dc.SelectOldPen();   // empty: nothing at all
    EXPECT_EQ(dc.Strings(), (std::vector<std::string>{"SelectBrush_int(0,1118481,0,255)",
                                                      "SelectPen_int(0,1,255,255)",
                                                      "SelectBrush_int(0,16777215,0,255)"}));
    EXPECT_TRUE(dc.PenStack().empty());
    EXPECT_TRUE(dc.BrushStack().empty());
    EXPECT_FALSE(dc.IsBrushNeeded());

    CHmFont font;
    // Without a selected font there is no default to hand out, and the call returns false.
    EXPECT_FALSE(dc.GetCurrentFont(font));
}

TEST(DrawingContext, KeepSameAlphaCarriesTheFirstTransparency)
{
    CHmRecordingDC dc;
    dc.SetKeepSameAlpha(true);
    dc.SelectBrush(0, 0x10, 0, 128);
    // Asks for 255 but is sent with the 128 of the brush before it.
    dc.SelectBrush(0, 0x20, 0, 255);
    dc.SelectPen(0, 1, 0x30, 255); // pens remember their own alpha
    // The setter returns the previous state, so a caller can restore it; from here on the
    // requested alpha counts again.
    EXPECT_TRUE(dc.SetKeepSameAlpha(false));
    dc.SelectBrush(0, 0x40, 0, 255);
    EXPECT_EQ(dc.Strings(), (std::vector<std::string>{"SelectBrush_int(0,16,0,128)", "SelectBrush_int(0,32,0,128)",
                                                      "SelectPen_int(0,1,48,255)", "SelectBrush_int(0,64,0,255)"}));
}

TEST(DrawingContext, HatchBrushesFromFillStyles)
{
    struct Case { unsigned colour; int style; unsigned background; std::vector<std::string> calls; };
    // Style 0 gives a solid brush and style 1 a hollow one. With a real background the roles are
    // swapped: the fill colour becomes the device background, painted opaquely, and the lines are
    // drawn in the background colour. The value 0xEEFFFFFE causes no background calls, and a
    // colour with 0xEF in its top byte gives a hollow brush whatever the hatch style.
    const Case cases[] = {
        {0x0000FF, 4, 0xEEFFFFFE, {"SelectBrush_int(2,255,2,255)"}},
        {0x00FF00, 6, 0x000000, {"SetBkColor(65280,255)", "SetBkMode(2)", "SelectBrush_int(2,0,4,255)"}},
        {0xEF0000FF, 4, 0xEEFFFFFE, {"SelectBrush_int(1,255,0,255)"}},
        {0x0000FF, 1, 0xEEFFFFFE, {"SelectBrush_int(1,255,0,255)"}},
        {0x0000FF, 9, 0xEEFFFFFE, {"SelectBrush_int(2,255,5,255)"}},
        {0x0000FF, 0, 0x000000, {"SelectBrush_int(0,255,0,255)"}},
    };
    for (const Case& c : cases)
    {
        CHmRecordingDC dc;
        dc.SelectHatchBrush(c.colour, (EHmFillStyle)c.style, 255, c.background);
        EXPECT_EQ(dc.Strings(), c.calls) << "style " << c.style;
        // One push however many device calls were made, so a single SelectOldBrush undoes it.
        EXPECT_EQ(dc.BrushStack().size(), 1u);
    }
}

TEST(DrawingContext, GradientAndTextureRecordsArePoppedLikeBrushes)
{
    CHmRecordingDC dc;
    dc.m_nColorMode = CHmDC::ColorModeGray;
    HmRECT box{0, 0, 10, 10};
    dc.SelectGradientBrush(0x0000FF, 0x00FF00, 0, box);
    ASSERT_EQ(dc.BrushStack().size(), 1u);
    EXPECT_EQ(dc.GetCurrentBrushColor(), 0x555555u); // average of the two greys
    dc.SelectTextureBrush(1, 0, 0, 0, nullptr);
    // A texture has no single colour, so a light grey stands for it.
    EXPECT_EQ(dc.GetCurrentBrushColor(), 0xC0C0C0u);
    dc.SelectOldBrush();
    dc.SelectOldBrush();
    EXPECT_TRUE(dc.BrushStack().empty());
}
