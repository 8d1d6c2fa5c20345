// The wall editor over two rooms as the real painter draws it: walls, their
// centre lines, the dash-dot mark of a selected wall and the vertex handles,
// compared with a committed reference (tolerating the odd pixel another Qt
// rasteriser may set) and kept as an artefact.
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
#include "support/ReferencePicture.h"

namespace
{
const char* const kReference = VELLOMAR_TEST_DATA "/wall-editor-two-rooms-reference.png";

class WallEditorPicture : public WallEditorTest
{
protected:
    void SetUp() override { CHmQtDC::InstallPlatformServices(); }
};

TEST_F(WallEditorPicture, TwoRoomsWithASelectedWallMatchTheReference)
{
    HM_GetOptions()->bShowGrid = false;
    AddWall(0, 0, 400, 0);
    AddWall(400, 0, 400, 250);
    AddWall(0, 250, 400, 250);
    AddWall(0, 0, 0, 250);
    AddWall(200, 0, 200, 250);
    m_pProject->m_Margins = CHmDRect(20, 20, 20, 20);
    m_pProject->m_dWidth = 400;
    m_pProject->m_dHeight = 250;
    m_pCore->RebuildRoom();
    Open();
    Editor()->SetTouchSelection(CHmWallEditor::rtWall, WallAt(0).m_dAngle == 0.0 ? 0 : 1, 0);

    QImage image(440, 290, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CHmQtDC dc(&painter, false, false);
        m_pCore->DrawProject(&dc, 0, 0, HmRECT{0, 0, 440, 290}, 0);
    }
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    image.save(QString(VELLOMAR_ARTEFACTS) + "/wall-editor-two-rooms.png");
    HmExpectPictureMatchesReference(image, kReference);
}
} // namespace
