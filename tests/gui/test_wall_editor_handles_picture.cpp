// The wall editor's drawing, pixel for pixel: walls meeting at corners, T
// and cross junctions, a row of short walls whose end handles overlap, a
// curved wall with its control points, walls hatched, dotted and hidden, and
// rectangular, turned, elliptic and polygonal openings, drawn by the real
// painter at three zooms with a vertex, a wall and an opening selected. The
// drawing of many walls and handles takes faster paths than one call per
// shape; whatever path it takes, every pixel must stay the one the committed
// reference holds.
//
// Run with VELLOMAR_UPDATE_REFERENCE=1 to write the reference anew after an
// intended change of the drawing (then look at it before committing).

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "editors/WallEditorTestSupport.h"
#include "foundation/Options.h"
#include "platform/DrawingQt.h"
#include "support/DrawingCaches.h"
#include "support/ReferencePicture.h"

namespace
{
const char* const kReference = VELLOMAR_TEST_DATA "/wall-editor-handles-reference.png";

class WallEditorHandlesPicture : public WallEditorTest
{
protected:
    void SetUp() override { CHmQtDC::InstallPlatformServices(); }

    void AddHole(int type, double x, double y, double w, double h, double angle)
    {
        CHmHoleInFloor hole;
        hole.m_nType = type;
        hole.m_Pos.Set(x, y);
        hole.m_dWidth = w;
        hole.m_dHeight = h;
        hole.m_dAngle = angle;
        Floor()->m_Walls.m_Holes.push_back(hole);
    }

    void BuildFixture()
    {
        HM_GetOptions()->bShowGrid = false;
        // Two rooms with a partition crossed by a middle wall: corners, T
        // junctions and a cross.
        AddWall(0, 0, 300, 0);
        AddWall(300, 0, 300, 200);
        AddWall(0, 200, 300, 200);
        AddWall(0, 0, 0, 200);
        AddWall(150, 0, 150, 200);
        AddWall(0, 100, 300, 100);
        // Short walls 10 apart, as in a long row: their end handles overlap.
        for (int i = 0; i < 8; ++i)
            AddWall(i * 50.0, 250, i * 50.0 + 40.0, 250);
        // Slanted and vertical short walls, and one of zero length.
        AddWall(420, 230, 470, 290);
        AddWall(480, 230, 480, 290);
        AddWall(500, 260, 500, 260);
        // A curved wall with its two control points.
        const int curved = AddWall(350, 40, 550, 40);
        CHmWall& bow = Floor()->m_Walls.m_Walls[static_cast<size_t>(curved)];
        bow.m_bCurved = true;
        bow.m_dBezAngle1 = -30.0;
        bow.m_dBezAngle2 = 210.0;
        bow.RecalculateProperites();
        // Hatched, dotted, dash-dotted and hidden walls.
        const int hatched = AddWall(350, 120, 450, 120);
        const int dotted = AddWall(350, 160, 450, 160);
        const int dashDot = AddWall(350, 190, 450, 190);
        const int hidden = AddWall(470, 120, 470, 200);
        Floor()->m_Walls.m_Walls[static_cast<size_t>(hatched)].m_nFillStyle = 4;
        Floor()->m_Walls.m_Walls[static_cast<size_t>(dotted)].m_nLineStyle = CHmWall::LINE_DOTTED;
        Floor()->m_Walls.m_Walls[static_cast<size_t>(dashDot)].m_nLineStyle = CHmWall::LINE_DASH_DOT;
        Floor()->m_Walls.m_Walls[static_cast<size_t>(hidden)].m_bVisible = false;
        Floor()->m_Walls.RebuildWalls();
        Plan()->CreatePlan(Floor(), m_pProject->m_nUnit);

        AddHole(CHmHoleInFloor::TYPE_RECTANGLE, 30, 30, 60, 40, 0);
        AddHole(CHmHoleInFloor::TYPE_RECTANGLE, 200, 130, 50, 30, 25);
        AddHole(CHmHoleInFloor::TYPE_ELLIPSE, 180, 30, 70, 40, 0);
        CHmHoleInFloor polygon;
        polygon.m_nType = CHmHoleInFloor::TYPE_POLYGON;
        polygon.m_Polygon.m_Points = {CHmDPoint(40, 130), CHmDPoint(110, 140), CHmDPoint(70, 180)};
        Floor()->m_Walls.m_Holes.push_back(polygon);

        m_pProject->m_Margins = CHmDRect(20, 20, 20, 20);
        m_pProject->m_dWidth = 560;
        m_pProject->m_dHeight = 300;
        m_pCore->RebuildRoom();
        Open();
    }

    // The whole view at one zoom, with the selection the caller set.
    QImage Draw(double zoom, QImage::Format format)
    {
        m_pCore->m_dZoom = zoom;
        m_pCore->RebuildRoom();
        Editor()->OnZoomChanged();
        const int w = static_cast<int>((m_pProject->m_dWidth + 40) * zoom) + 1;
        const int h = static_cast<int>((m_pProject->m_dHeight + 40) * zoom) + 1;
        QImage image(w, h, format);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            CHmQtDC dc(&painter, true, false);
            m_pCore->DrawProject(&dc, 0, 0, HmRECT{0, 0, w, h},
                                 m_pCore->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION);
        }
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(WallEditorHandlesPicture, TheWallsHandlesAndOpeningsAtThreeZoomsMatchTheReferencePixelForPixel)
{
    BuildFixture();
    ASSERT_GT(Editor()->m_WallSelection.m_Symbols.size(), 40u);

    // A vertex chosen by a tap (its touch circle) and two more selected.
    Editor()->SetTouchSelection(CHmWallEditor::rtVertex, 0, 0);
    Editor()->SetTouchSelection(CHmWallEditor::rtVertex, 3, 1);
    Editor()->SetTouchSelection(CHmWallEditor::rtVertex, 7, 1);
    Editor()->m_WallSelection.m_nTouchSymbol = 5;
    const QImage plain = Draw(1.0, QImage::Format_ARGB32_Premultiplied);

    Editor()->m_WallSelection.m_nTouchSymbol = -1;
    Editor()->SetTouchSelection(CHmWallEditor::rtWall, 0, 0);
    Editor()->SetTouchSelection(CHmWallEditor::rtWall, 9, 1);
    const QImage small = Draw(0.36, QImage::Format_ARGB32_Premultiplied);

    Editor()->SetTouchSelection(CHmWallEditor::rtHole, 1, 0);
    const QImage large = Draw(1.7, QImage::Format_RGB32);

    // Side by side, copied pixel for pixel.
    QImage sheet(plain.width() + small.width() + large.width(), std::max({plain.height(), small.height(), large.height()}),
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, plain);
        painter.drawImage(plain.width(), 0, small);
        painter.drawImage(plain.width() + small.width(), 0, large);
    }
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    sheet.save(QString(VELLOMAR_ARTEFACTS) + "/wall-editor-handles.png");
    HmExpectPictureEqualsReference(sheet, kReference, QString(VELLOMAR_ARTEFACTS) + "/wall-editor-handles-diff.png");
}

// Enough equal handles for the context to lay them down as pictures: rows of
// short separate walls (end handles overlapping their neighbours') and rows
// of walls joined end to end, at a zoom of fractions of a pixel.
TEST_F(WallEditorHandlesPicture, ManyEqualHandlesLaidAsPicturesEqualTheHandlesDrawnOneByOne)
{
    HM_GetOptions()->bShowGrid = false;
    for (int i = 0; i < 600; ++i)
    {
        const double x = (i % 60) * 50.0, y = (i / 60) * 40.0;
        Floor()->m_Walls.GetNewWall(nullptr)->Set(x, y, x + 40.0, y, 1, 10, 265, 265, true, false);
    }
    for (int i = 0; i < 600; ++i)
    {
        const double x = (i % 60) * 50.0, y = 420.0 + (i / 60) * 40.0;
        Floor()->m_Walls.GetNewWall(nullptr)->Set(x, y + (i % 2) * 7.0, x + 50.0, y + ((i + 1) % 2) * 7.0, 1, 10, 265,
                                                  265, true, false);
    }
    Floor()->m_Walls.RebuildWalls();
    Plan()->CreatePlan(Floor(), m_pProject->m_nUnit);
    m_pProject->m_dWidth = 3000;
    m_pProject->m_dHeight = 840;
    m_pCore->RebuildRoom();
    Open();
    ASSERT_GT(Editor()->m_WallSelection.m_Symbols.size(), 1200u);
    Editor()->SetTouchSelection(CHmWallEditor::rtWall, 5, 0);

    SHmDrawingCachesRestored restore;
    const QImage fast = Draw(0.36, QImage::Format_ARGB32_Premultiplied);
    CHmQtDC::SetDrawingCachesEnabled(false);
    const QImage plain = Draw(0.36, QImage::Format_ARGB32_Premultiplied);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    plain.save(QString(VELLOMAR_ARTEFACTS) + "/wall-editor-many-handles.png");
    ASSERT_EQ(fast.size(), plain.size());
    int differing = 0;
    for (int y = 0; y < fast.height(); ++y)
        for (int x = 0; x < fast.width(); ++x)
            differing += fast.pixel(x, y) != plain.pixel(x, y);
    EXPECT_EQ(differing, 0);
}
} // namespace
