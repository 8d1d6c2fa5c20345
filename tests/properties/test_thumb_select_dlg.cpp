// The thumbnail picker's grid: as square as the variants allow, no tile past
// the last one, and the object keeps its own fields after the drawing.

#include "properties/PropertiesTestSupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "properties/ThumbSelectDlg.h"

namespace
{
using ThumbSelectDlg = PropertiesTest;
}

// The column count is the square root of the variant count rounded up: 20 doors give 5 columns and
// 4 rows, 27 windows 6 columns and 5 rows with three cells empty, 4 compasses 2 by 2.
TEST_F(ThumbSelectDlg, VariantsMakeANearlySquareGridOfHundredPixelTiles)
{
    struct Case
    {
        int type;
        int columns, tiles;
        QSize grid;
    } cases[] = {{HM_PT_DOOR, 5, 20, {500, 400}}, {HM_PT_WINDOW, 6, 27, {600, 500}}, {HM_PT_COMPASS, 2, 4, {200, 200}}};
    for (const Case& c : cases)
    {
        CHmPart* part = AddPart(c.type, 90.0);
        // Variant and turn get values of their own, so that any change the drawing of the tiles
        // leaves behind shows in the checks below.
        part->m_nSubType = 2;
        part->m_dRotation = 30.0;
        CHmThumbSelectDlg picker(nullptr);
        ASSERT_TRUE(picker.PrepareForSubTypes(part, part->m_nSubType, CHmThumbSelectDlg::eSubTypes));
        EXPECT_EQ(picker.Columns(), c.columns) << c.type;
        EXPECT_EQ(picker.TileCount(), c.tiles) << c.type;
        EXPECT_EQ(picker.ThumbImage()->size(), c.grid) << c.type;
        // Tiles are counted from 1 and variants from 0, so variant 2 is tile 3.
        EXPECT_EQ(picker.Selection(), 3);
        EXPECT_EQ(part->m_nSubType, 2) << "the object keeps its own variant";
        EXPECT_DOUBLE_EQ(part->m_dRotation, 30.0);
        if (c.type == HM_PT_DOOR)
            Grab(&picker, "thumbnail-picker-door");
    }
}

TEST_F(ThumbSelectDlg, TheEmptyCellsAfterTheLastVariantAreNotClickable)
{
    CHmPart* window = AddPart(HM_PT_WINDOW, 90.0);
    CHmThumbSelectDlg picker(nullptr);
    picker.PrepareForSubTypes(window, 0, CHmThumbSelectDlg::eSubTypes);
    // Row 4, column 2 in 6 columns is 4 * 6 + 2 + 1 = 27.
    picker.ThumbImageMouseMove(250, 450); // tile 27 of 27: row 4, column 2
    // Column 4 of the same row would be tile 29, two past the last.
    picker.ThumbImageMouseMove(450, 450); // beyond the last tile: the hover stays
    // The press lands on the empty cell as well, so the selection read afterwards is the tile
    // hovered before.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(450, 450), QPointF(450, 450), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker.ThumbImage(), &press);
    EXPECT_EQ(picker.Selection(), 27);
}

TEST_F(ThumbSelectDlg, ASheetOfPreviewsShowsItsCellsAndOneLargerThanTheScreenIsShrunkToWholePixelTiles)
{
    // Writes a plain white sheet with 56-pixel cells and returns its path. The picker gets no
    // counts and has to find them from the picture's size. EXPECT is used because ASSERT cannot
    // leave a function that returns a value.
    auto sheetFile = [this](const char* name, int columns, int rows) {
        QImage sheet(56 * columns, 56 * rows, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        const CHmString path = m_Host.DataPath(name);
        EXPECT_TRUE(sheet.save(QString(path)));
        return path;
    };
    CHmThumbSelectDlg small(nullptr);
    // 224 by 112 pixels are 4 by 2 cells. Unlike a variant, the index passed here is already a
    // tile number: 3 in, 3 out.
    ASSERT_TRUE(small.PrepareImage(sheetFile("small-sheet.png", 4, 2), 3));
    EXPECT_EQ(small.Columns(), 4);
    EXPECT_EQ(small.TileCount(), 8);
    EXPECT_EQ(small.Selection(), 3);
    EXPECT_EQ(small.ThumbImage()->size(), QSize(224, 112));

    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Four cells more than fit in each direction, whatever the screen: 800 pixels hold 14, so 18
    // columns make a sheet 1008 wide.
    const int columns = screen.width() / 56 + 4, rows = screen.height() / 56 + 4;
    CHmThumbSelectDlg large(nullptr);
    ASSERT_TRUE(large.PrepareImage(sheetFile("large-sheet.png", columns, rows), 99999));
    EXPECT_EQ(large.Selection(), -1) << "an index past the cells selects nothing";
    const QSize grid = large.ThumbImage()->size();
    EXPECT_LT(grid.width(), 56 * columns);
    // No remainder means that each tile has the same whole width; a fractional one would let the
    // hit test drift from the picture along the row.
    EXPECT_EQ(grid.width() % columns, 0);
    EXPECT_EQ(grid.height() % rows, 0);

    CHmThumbSelectDlg missing(nullptr);
    EXPECT_FALSE(missing.PrepareImage(m_Host.DataPath("no-such-sheet.png"), 1));
}
