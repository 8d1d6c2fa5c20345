// The recording context shows what the thumbnails ask for; this case shows
// that the real painter turns a project thumbnail and a row of library
// thumbnails into the right pixels. They are drawn offscreen through the Qt
// drawing context and compared with a committed reference, tolerating the
// odd pixel another Qt rasteriser may set.
//
// Run with VELLOMAR_UPDATE_REFERENCE=1 to write the reference anew after an
// intended change of the drawings (then look at it before committing).

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "app/AppTestSupport.h"
#include "objects/PartPayloadStairs.h"
#include "platform/DrawingQt.h"
#include "support/ReferencePicture.h"
#include "walls/PartTypeNames.h"

namespace
{
const char* const kReference = VELLOMAR_TEST_DATA "/thumbnails-reference.png";

CHmPart Shape(int type, double x, double y, double w, double h, unsigned fill, double rotation = 0.0)
{
    CHmPart p;
    p.m_bUsed = true;
    p.m_nType = static_cast<int16_t>(type);
    p.m_dPosX = x;
    p.m_dPosY = y;
    p.m_dWidth = w;
    p.m_dHeight = h;
    p.m_dRotation = rotation;
    p.m_clLineColor = 0x202020;
    p.SetFillColor(fill);
    p.m_clTextColor = HM_COLOR_NONE_MASK;
    return p;
}

// A room of 400 x 240 with a table, two chairs' worth of circles and a label
// (which a thumbnail leaves out), beside four library objects in 64 x 64 cells.
QImage DrawThumbnails(CHmAppCore* core)
{
    CHmProject project;
    project.m_dWidth = 400;
    project.m_dHeight = 240;
    project.m_Margins = CHmDRect(20, 20, 20, 20);
    CHmFloor* floor = project.GetFloor();
    floor->m_Walls.SetAsBasicRect(400, 240, 12, 250);
    floor->m_nWallsColor = 0x606060;
    floor->m_nWallsContour = 0x000000;
    const CHmPart parts[] = {
        Shape(HM_PT_RECTANGLE, 150, 110, 100, 70, 0x3366CC),
        Shape(HM_PT_CIRCLE, 110, 125, 35, 35, 0x33CC66),
        Shape(HM_PT_CIRCLE, 255, 125, 35, 35, 0x33CC66),
        Shape(HM_PT_HEXAGON, 30, 30, 60, 40, 0xCC3366, 20),
        Shape(HM_PT_LABEL, 200, 190, 120, 30, 0xFF0000),
    };
    for (const CHmPart& p : parts)
        *floor->GetNewObject(nullptr, true) = p;

    QImage image(192 + 2 * 64, 128, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, false, false);
    dc.EnableSmoothing(false);
    bool cancel = false;
    CHmAppCore::DrawProjectThumb(&dc, project, 192, 128, false, &cancel);

    CHmPart library[] = {
        Shape(HM_PT_RECTANGLE, 0, 0, 160, 40, 0xE0A030),
        Shape(HM_PT_CIRCLE, 0, 0, 10, 10, 0x3030E0),
        Shape(HM_PT_ARROW, 0, 0, 30, 60, 0x00A0FF),
        Shape(HM_PT_LIBRARYOBJECT, 0, 0, 70, 30, 0xE0E0E0),
    };
    library[3].m_nLibObjID = 65;
    library[3].m_pPayload = new CHmStairsPayload();
    for (int i = 0; i < 4; ++i)
        core->LibDrawObjectThumb(&dc, &library[i], false, 192 + (i % 2) * 64, (i / 2) * 64, 64, 64);
    painter.end();
    return image;
}
} // namespace

class ThumbnailPicture : public AppCoreTest
{
protected:
    void SetUp() override { CHmQtDC::InstallPlatformServices(); }
};

TEST_F(ThumbnailPicture, ProjectAndLibraryThumbnailsDrawnThroughTheQtContextMatchTheReference)
{
    const QImage image = DrawThumbnails(m_pCore);
    HmExpectPictureMatchesReference(image, kReference);
}
