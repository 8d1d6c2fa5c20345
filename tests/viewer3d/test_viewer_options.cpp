// The viewer's switches and window frame outlive the session as two settings
// texts. These cases hold the field order and the crash rule (a start that
// died before its first frame must not come back with the heavy effects on),
// texts that are short or damaged, and the frame pulled back onto the screen.

#include <gtest/gtest.h>

#include "viewer3d/Viewer3dOptions.h"

TEST(Viewer3dOptions, SwitchesAreWrittenAsNineFieldsEachClosedByABar)
{
    SHm3dViewerSwitches s;
    s.bMaximized = true;
    s.bEdgeEnhance = true;
    s.bSaveCpu = false;
    EXPECT_EQ(s.Format(), CHmString("1|1|1|1|0|0|1|0|1|"));
}

TEST(Viewer3dOptions, ReadingWhatWasWrittenGivesTheSameSwitches)
{
    SHm3dViewerSwitches written;
    written.bMaximized = true;
    written.bPauseMovie = false;
    written.bWalkingEffect = true;
    written.bToolPane = true;
    SHm3dViewerSwitches read;
    read.Parse(written.Format(), false);
    EXPECT_EQ(read.Format(), written.Format());
}

TEST(Viewer3dOptions, AfterACrashTheHeavyEffectsStayOffWhateverTheTextSays)
{
    SHm3dViewerSwitches s;
    s.Parse("0|1|1|1|1|1|1|1|1|", true);
    EXPECT_FALSE(s.bSoftShadows);
    EXPECT_FALSE(s.bAntiAliasing);
    EXPECT_FALSE(s.bEdgeEnhance);
    // The light switches are still taken from the text.
    EXPECT_TRUE(s.bWalkingEffect);
    EXPECT_TRUE(s.bToolPane);
}

TEST(Viewer3dOptions, AShortTextSetsOnlyTheFieldsItHolds)
{
    SHm3dViewerSwitches s;
    s.Parse("1|0|", false);
    EXPECT_TRUE(s.bMaximized);
    EXPECT_FALSE(s.bPauseMovie);
    SHm3dViewerSwitches defaults;
    EXPECT_EQ(s.bSoftShadows, defaults.bSoftShadows);
    EXPECT_EQ(s.bOcclusionCulling, defaults.bOcclusionCulling);
    // Extra fields beyond the ninth are ignored.
    s.Parse("0|0|0|0|0|0|0|0|0|1|1|", false);
    EXPECT_EQ(s.Format(), CHmString("0|0|0|0|0|0|0|0|0|"));
}

TEST(Viewer3dOptions, AZeroForTheToolPaneLeavesItAsItIs)
{
    SHm3dViewerSwitches s;
    s.bToolPane = true;
    s.Parse("0|1|1|1|0|1|1|0|0|", false);
    EXPECT_TRUE(s.bToolPane);
}

TEST(Viewer3dOptions, TheWindowFrameIsWrittenWithTildesAndReadBack)
{
    const QRect frame(-3, 40, 800, 600);
    EXPECT_EQ(HM_Format3dViewerWndSize(frame), CHmString("-3~40~800~600~"));
    QRect read;
    ASSERT_TRUE(HM_Parse3dViewerWndSize("-3~40~800~600~", read));
    EXPECT_EQ(read, frame);
}

TEST(Viewer3dOptions, AFrameTextWithoutFourNumbersIsRefused)
{
    QRect read(1, 2, 3, 4);
    for (const char* text : {"", "10~20~30~", "a~b~c~d~", "10~20~x~40~"})
    {
        EXPECT_FALSE(HM_Parse3dViewerWndSize(text, read)) << text;
        EXPECT_EQ(read, QRect(1, 2, 3, 4)) << text;
    }
}

TEST(Viewer3dOptions, AStoredFrameIsWidenedAndPulledBackIntoTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    struct Case
    {
        QRect stored;
        QRect expected;
    } cases[] = {
        {QRect(100, 100, 120, 300), QRect(100, 100, kHm3dViewerMinWidth, 300)},
        {QRect(-50, -20, 600, 400), QRect(0, 0, 600, 400)},
        {QRect(1000, 900, 600, 400), QRect(680, 624, 600, 400)},
        // The height is not clamped at the top: a frame taller than the
        // screen ends above it.
        {QRect(0, 0, 600, 1100), QRect(0, -76, 600, 1100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HM_Clamp3dViewerFrame(c.stored, screen), c.expected) << c.stored.x() << "," << c.stored.y();
}

// The window, frame included, lies wholly in the main window's screen: on a
// small screen (1366 x 768 at 150 %, a panel at the top) its default size
// shrinks, a place stored on another screen gives way to the main window's
// middle, and a stored place partly off the screen is moved in.
TEST(Viewer3dOptions, TheViewerOpensWhollyOnTheScreenThatHoldsTheMainWindow)
{
    const QMargins frame(1, 28, 1, 1);
    const QSize defaults(678, 528);
    const QRect large(0, 0, 1280, 1024), small(0, 32, 911, 480), right(1280, 0, 1920, 1080);
    struct Case
    {
        const char* what;
        QRect stored, available, mainFrame, expected;
    } cases[] = {
        {"no place stored: centred on the main window", QRect(), large, QRect(100, 100, 1000, 700),
         QRect(259, 171, 678, 528)},
        {"the small screen: the height shrinks to fit", QRect(), small, QRect(0, 32, 911, 480),
         QRect(115, 32, 678, 451)},
        {"stored on the other screen", QRect(2000, 100, 678, 528), large, QRect(100, 100, 1000, 700),
         QRect(259, 171, 678, 528)},
        {"stored partly off the bottom right", QRect(1000, 800, 678, 528), large, QRect(0, 0, 1280, 1024),
         QRect(600, 467, 678, 528)},
        {"stored and whole: kept", QRect(50, 60, 700, 500), large, QRect(0, 0, 1280, 1024),
         QRect(50, 60, 700, 500)},
        {"the main window on the right screen", QRect(), right, QRect(1500, 100, 1200, 800),
         QRect(1759, 221, 678, 528)},
    };
    for (const Case& c : cases)
    {
        const QRect place = HM_Place3dViewerFrame(c.stored, defaults, frame, c.available, c.mainFrame);
        EXPECT_EQ(place, c.expected) << c.what;
        const QRect outer(place.topLeft(),
                          place.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
        EXPECT_TRUE(c.available.contains(outer)) << c.what;
    }
}
