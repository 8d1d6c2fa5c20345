#include "GraphicsTestHost.h"

#include "graphics/UtilsColors.h"
#include "foundation/UtilsWindow.h"
#include "graphics/Materials.h"
#include "graphics/PicBuf.h"
#include "platform/DrawingQt.h"

#include <QFile>
#include <QImage>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>
#include <utime.h>

namespace {

// The desktop's byte order (red and blue exchanged), on a device that may be
// touch-only.
class SwapHost : public CHmGraphicsTestHost
{
public:
    // Read at the time of the call, so a test can switch the kind of device halfway through.
    bool IsTouchOnlyDevice() override { return touchOnly; }
    bool touchOnly = false;
};

class ColorFreqTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CHmQtDC::InstallPlatformServices();
        g_listColors.clear();
        g_vecTetureColors.clear();
    }
    // The lists and the scale factor are process-wide, and anything left in them would change the
    // result of later tests.
    void TearDown() override
    {
        g_listColors.clear();
        g_vecTetureColors.clear();
        CHmUtils::SetHighDPIScaleFactor(1.0);
    }
    // As a member it exists before SetUp and until after TearDown. Each test gets a new fixture,
    // so touchOnly starts out false again.
    SwapHost host;
};

unsigned Colour(const CHmMaterialList& list, int i)
{
    return list[i].m_Appearance.m_Material1.m_nColor;
}

} // namespace

TEST_F(ColorFreqTest, CountsStartAtOneAndGrowOnlyWhenCounted)
{
    // Moves the clock off zero, because a last use of 0 stands for a colour that was never
    // stamped.
    host.AdvanceClock(1000);
    // Of the two flags the first stamps the time and the second raises the count. A new entry
    // starts at one in any case, so this call leaves 1, and the next, matching by colour and not
    // by name, makes it 2.
    CHmUtils::AddIncColor(0x0000FFu, 0, "red", false, true);
    CHmUtils::AddIncColor(0x0000FFu, 0, "other name, same colour", false, true);
    CHmUtils::AddIncColor(0x00FF00u, 0, "", false, false);
    CHmUtils::AddIncColor(0x00FF00u, 0, "", true, false); // stamped, not counted
    CHmUtils::AddIncColor(0xEF0000FFu, 0, "no colour", true, true);
    CHmMaterial textured(0x0000FFu, 0, "/tex/a.png");
    CHmUtils::AddIncColor(&textured, false, true); // another texture: another entry
    // Red, green and the textured red. The value 0xEF0000FF was refused although both flags were
    // set.
    ASSERT_EQ(g_listColors.size(), 3u);
    EXPECT_EQ(g_listColors[0].m_nUseCount, 2u);
    EXPECT_EQ(g_listColors[1].m_nUseCount, 1u);
    EXPECT_EQ(g_listColors[0].m_nLastUse, 0u);
    EXPECT_GT(g_listColors[1].m_nLastUse, 0u);

    // Clears the counts but keeps the time stamps.
    CHmUtils::ColorResetAllFreq();
    EXPECT_EQ(g_listColors[0].m_nUseCount, 0u);
    EXPECT_GT(g_listColors[1].m_nLastUse, 0u);
}

TEST_F(ColorFreqTest, UsedColoursTakeRecentThenFrequent)
{
    const unsigned red = 0x0000FF, blue = 0xFF0000, green = 0x00FF00, grey = 0x808080;
    // Reading the clock must not move it, or the stamps would drift away from the ticks listed
    // below.
    host.SetTickStep(0);
    struct Use { unsigned colour; unsigned tick; int count; };
    for (const Use& u : {Use{red, 1000, 5}, Use{blue, 2000, 1}, Use{green, 3000, 1}}) {
        // Moves the clock by the difference to the wanted tick, so the ticks in the list have to
        // ascend.
        host.AdvanceClock(u.tick - host.Ticks());
        // The stamped call creates the entry with a count of one, so the loop adds count - 1 more:
        // four for red, which ends at 5.
        CHmUtils::AddIncColor(u.colour, 0, "", true, false);
        for (int i = 1; i < u.count; ++i)
            CHmUtils::AddIncColor(u.colour, 0, "", false, true);
    }
    CHmUtils::AddIncColor(grey, 0, "", false, true); // never stamped
    host.AdvanceClock(500);

    CHmMaterialList list;
    list.push_back(CHmMaterial(0x123456, 0, CHmString())); // replaced
    CHmUtils::GetMRUColors(&list, 4);
    ASSERT_EQ(list.size(), 4);
    // Two recent ones, then by count: red (5) and the unstamped grey; blue
    // and green were taken already.
    EXPECT_EQ(Colour(list, 0), green);
    EXPECT_EQ(Colour(list, 1), blue);
    EXPECT_EQ(Colour(list, 2), red);
    EXPECT_EQ(Colour(list, 3), grey);

    g_listColors.clear();
    // Asking for more colours than exist is allowed. The old contents of the list go even when
    // nothing replaces them.
    CHmUtils::GetMRUColors(&list, 20);
    EXPECT_EQ(list.size(), 0);
}

TEST_F(ColorFreqTest, MeanTextureColourSamplesEveryFourthRowAndCaches)
{
    // 1 x 5 picture: rows 0 and 4 are counted, the others are not.
    QImage image(1, 5, QImage::Format_RGB888);
    image.fill(qRgb(255, 255, 255));
    // The two sampled rows average to (10 + 30) / 2 = 20, 30 and 40, packed with red lowest. The
    // white rows between them would raise the mean if they were read.
    image.setPixel(0, 0, qRgb(10, 20, 30));
    image.setPixel(0, 4, qRgb(30, 40, 50));
    const CHmString path = host.DataPath("mean.png");
    ASSERT_TRUE(image.save(QString(path)));
    unsigned colour = 0;
    ASSERT_TRUE(CHmUtils::GetMeanTextureColor(path, colour));
    EXPECT_EQ(colour, 20u + 256u * 30u + 65536u * 40u);

    // Same path and time: the cached mean, even though the content changed.
    struct stat st{};
    // The times are read before the file is overwritten, since saving changes them and they must
    // be restored exactly for the cached entry to match.
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    QImage other(1, 1, QImage::Format_RGB888);
    other.fill(qRgb(0, 0, 0));
    ASSERT_TRUE(other.save(QString(path)));
    utimbuf times{st.st_atime, st.st_mtime};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    unsigned again = 0;
    ASSERT_TRUE(CHmUtils::GetMeanTextureColor(path, again));
    EXPECT_EQ(again, colour);

    // A new time recomputes the entry in place.
    utimbuf later{st.st_atime + 10, st.st_mtime + 10};
    ASSERT_EQ(utime(path.c_str(), &later), 0);
    ASSERT_TRUE(CHmUtils::GetMeanTextureColor(path, again));
    EXPECT_EQ(again, 0u);
    // The entry for this path was updated, not joined by a second one.
    EXPECT_EQ(g_vecTetureColors.size(), 1u);
}

TEST_F(ColorFreqTest, MeanTextureColourFailures)
{
    unsigned colour = 0xABCDEF;
    EXPECT_FALSE(CHmUtils::GetMeanTextureColor("", colour));
    // An empty path returns before the colour is touched, while a missing or unreadable file sets
    // the fallback grey 0x646464.
    EXPECT_EQ(colour, 0xABCDEFu);
    EXPECT_FALSE(CHmUtils::GetMeanTextureColor(host.DataPath("missing.png"), colour));
    EXPECT_EQ(colour, 0x646464u);
    const CHmString junk = host.WriteFile("junk.png", "not a picture");
    // Cleared so that the grey from the previous call can't pass for this one's result.
    colour = 0;
    EXPECT_FALSE(CHmUtils::GetMeanTextureColor(junk, colour));
    EXPECT_EQ(colour, 0x646464u);
    // Failures are not remembered, so a file that appears later can still be read.
    EXPECT_TRUE(g_vecTetureColors.empty());
}

TEST_F(ColorFreqTest, HighDpiScale)
{
    struct Case { double factor; int result; };
    // A factor of 1.1 would make 11 but leaves 10, so a factor this close to one is not applied.
    // 1.25 gives 12.5, rounded up to 13.
    for (const Case& c : {Case{1.0, 10}, Case{1.1, 10}, Case{1.5, 15}, Case{1.25, 13}}) {
        CHmUtils::SetHighDPIScaleFactor(c.factor);
        EXPECT_EQ(CHmUtils::ScaleToHighDPI(10), c.result) << c.factor;
    }
}

TEST_F(ColorFreqTest, RotationProducts)
{
    const float pi = 3.14159265f;
    struct Case { char a1; float g1; char a2; float g2; float x, y, z, angle; };
    // Two quarter turns about x and y make a third of a turn about a diagonal, each axis part
    // being 1 / sqrt(3). The negative z shows the order: the first rotation is applied first, and
    // the reverse would give a positive one.
    const float k = 1.0f / std::sqrt(3.0f);
    const Case cases[] = {
        {'x', pi / 2, 'y', 0, 1, 0, 0, pi / 2},
        {'x', pi / 2, 'y', pi / 2, k, k, -k, 2 * pi / 3},
        {'z', pi / 2, 'z', pi / 2, 0, 0, 1, pi},
    };
    for (const Case& c : cases) {
        // Filled with 9 so that an output left unwritten fails the checks.
        float axis[3] = {9, 9, 9}, angle = 9;
        CHmUtils::MultiplyVRMLRotation(axis, &angle, c.a1, c.g1, c.a2, c.g2);
        EXPECT_NEAR(axis[0], c.x, 1e-5) << c.a1 << c.g1 << c.a2 << c.g2;
        EXPECT_NEAR(axis[1], c.y, 1e-5);
        EXPECT_NEAR(axis[2], c.z, 1e-5);
        EXPECT_NEAR(angle, c.angle, 1e-4);
    }
}

namespace {

// Stands for a dialog: just what the window operations read and set.
struct FakeWidget
{
    QRect normal{100, 130, 800, 600}, current{100, 130, 800, 600};
    // The corner of the frame, while the rectangles above describe the contents: here the frame
    // adds 5 pixels at the left and 30 at the top.
    QPoint position{95, 100};
    Qt::WindowStates states = Qt::WindowNoState;
    // Tells a window that was never moved from one that was moved to the place it already had.
    int moves = 0;

    QRect normalGeometry() const { return normal; }
    QRect geometry() const { return current; }
    QPoint pos() const { return position; }
    Qt::WindowStates windowState() const { return states; }
    void setWindowState(Qt::WindowStates s) { states = s; }
    int width() const { return current.width(); }
    int height() const { return current.height(); }
    QScreen* screen() const { return QGuiApplication::primaryScreen(); }
    void move(int x, int y)
    {
        ++moves;
        current.moveTopLeft(QPoint(x, y));
    }
    void resize(int w, int h) { current.setSize(QSize(w, h)); }
    void setGeometry(const QRect& r) { current = r; }
};

} // namespace

TEST_F(ColorFreqTest, WindowGeometryTextRoundTrip)
{
    FakeWidget maximized;
    maximized.current = QRect(0, 30, 1920, 1000);
    maximized.position = QPoint(0, 0);
    maximized.states = Qt::WindowMaximized;
    // Restored size and place, frame position of the normal state.
    EXPECT_EQ(CHmUtils::SaveWindowPosAndSize(&maximized), "800|600|100|100|1|");

    FakeWidget w;
    w.current = QRect(0, 0, 500, 400);
    // A position of -1 means there is no place to restore: the window is neither moved nor resized
    // to the stored 800 x 600, but the maximized mark still applies.
    CHmUtils::LoadWindowPosAndSize(&w, "800|600|-1|80|1|");
    EXPECT_EQ(w.moves, 0);
    EXPECT_EQ(w.current, QRect(0, 0, 500, 400));
    EXPECT_TRUE(w.states & Qt::WindowMaximized);

    FakeWidget empty;
    CHmUtils::LoadWindowPosAndSize(&empty, "");
    EXPECT_EQ(empty.moves, 0);
    EXPECT_FALSE(empty.states & Qt::WindowMaximized);

    // Without stored text a window is left as it is, except on a touch-only device, where it is
    // maximized.
    host.touchOnly = true;
    CHmUtils::LoadWindowPosAndSize(&empty, "");
    EXPECT_TRUE(empty.states & Qt::WindowMaximized);
}

TEST_F(ColorFreqTest, RestoredWindowKeepsItsLargerSizeAndStaysOnTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    FakeWidget w;
    w.current = QRect(0, 0, 300, 200);
    CHmString text;
    text.sprintf("%d|%d|%d|%d|0|", 100, 250, area.left() + 10, area.top() + 20);
    CHmUtils::LoadWindowPosAndSize(&w, text);
    // Width and height are decided separately and the larger wins: 300 from the window, 250 from
    // the text.
    EXPECT_EQ(w.current, QRect(area.left() + 10, area.top() + 20, 300, 250));

    // Beyond the right and bottom edges: pulled back so that it ends there.
    text.sprintf("%d|%d|%d|%d|0|", 300, 200, area.right() - 5, area.bottom() - 5);
    CHmUtils::LoadWindowPosAndSize(&w, text);
    // The right edge of a QRect is its last column, so equality means that the window ends exactly
    // at the screen's edge.
    EXPECT_EQ(w.current.right(), area.right());
    EXPECT_EQ(w.current.bottom(), area.bottom());
}

TEST_F(ColorFreqTest, FitRectIntoArea)
{
    const QRect area(0, 0, 1000, 800); // right 999, bottom 799
    struct Case { QRect in, out; };
    // A rectangle that sticks out is shifted before it is cut: 999 - 100 = 899 and 799 - 100 = 699
    // in the third case. Only the last one, 1500 wide in an area of 1000, loses width.
    const Case cases[] = {
        {QRect(10, 10, 100, 100), QRect(10, 10, 100, 100)},
        {QRect(-50, -20, 100, 100), QRect(0, 0, 100, 100)},
        {QRect(950, 750, 100, 100), QRect(899, 699, 100, 100)},
        {QRect(-10, 5, 1500, 100), QRect(0, 5, 1000, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHmUtils::FitRectIntoArea(c.in, area), c.out) << c.in.x() << "," << c.in.y();
}
