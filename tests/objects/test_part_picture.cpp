// The recording context shows what the drawers ask for; this case shows that
// the real painter turns it into the right pixels. Several objects are drawn
// through the Qt drawing context into an offscreen picture and compared with
// a small committed reference, tolerating the odd pixel that a different Qt
// rasteriser may set, so that a broken painter or drawer is caught.
//
// Run with VELLOMAR_UPDATE_REFERENCE=1 to write the reference anew after an
// intended change of the drawings (then look at it before committing).

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "PartTestSupport.h"
#include "objects/PartPayloadStairs.h"
#include "platform/DrawingQt.h"
#include "support/PictureCompare.h"

using namespace vellomar_part_test;

namespace
{
const char* const kReference = VELLOMAR_TEST_DATA "/objects-plan-reference.png";

CHmPart Shape(int type, double x, double y, double w, double h, unsigned fill, double rotation = 0)
{
    CHmPart p = MakePart(type, x, y, w, h, rotation);
    p.m_clLineColor = 0x202020;
    p.SetFillColor(fill);
    p.m_clTextColor = HM_COLOR_NONE_MASK;
    return p;
}

QImage DrawScene()
{
    std::vector<CHmPart> parts;
    parts.push_back(Shape(HM_PT_RECTANGLE, 5, 5, 40, 30, 0x3366CC));
    parts.push_back(Shape(HM_PT_CIRCLE, 55, 5, 30, 30, 0x33CC66));
    parts.push_back(Shape(HM_PT_HEXAGON, 95, 5, 40, 30, 0xCC3366, 20));
    parts.push_back(Shape(HM_PT_ARROW, 145, 5, 10, 40, 0x00A0FF));
    CHmPart window = Shape(HM_PT_WINDOW, 5, 55, 60, 10, 0xFFFFFF);
    window.m_nSubType = 3;
    parts.push_back(window);
    parts.push_back(Shape(HM_PT_DOOR, 80, 50, 30, 4, 0xFFFFFF));
    CHmPart energy = Shape(HM_PT_ENERGYLABEL, 120, 50, 35, 30, HM_COLOR_NONE_MASK);
    parts.push_back(energy);
    CHmPart stairs = Shape(HM_PT_LIBRARYOBJECT, 5, 80, 70, 30, 0xE0E0E0);
    stairs.m_nLibObjID = 65;
    stairs.m_pPayload = new CHmStairsPayload();
    parts.push_back(stairs);
    CHmPart meas = Shape(HM_PT_MEASLINE, 85, 85, 6, 70, 0, -90);
    meas.m_nLineEnds = 2;
    parts.push_back(meas);

    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, false, false);
    dc.EnableSmoothing(false);
    for (CHmPart& p : parts)
        p.DrawToHdc(&dc, nullptr, 1, 0, 0, 1.0, 0, 0, 1.0);
    painter.end();
    return image;
}
} // namespace

class PartPicture : public NoOpenProjectTest
{
protected:
    void SetUp() override
    {
        NoOpenProjectTest::SetUp();
        CHmQtDC::InstallPlatformServices();
    }
};

TEST_F(PartPicture, ObjectsDrawnThroughTheQtContextMatchTheReference)
{
    const QImage image = DrawScene();
    if (std::getenv("VELLOMAR_UPDATE_REFERENCE"))
    {
        ASSERT_TRUE(image.save(kReference));
        GTEST_SKIP() << "reference written to " << kReference;
    }
    QImage reference(kReference);
    ASSERT_FALSE(reference.isNull()) << kReference;
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), image.size());
    const SHmPictureDiff diff = HmComparePictures(image, reference, image.rect());
    const int differing = diff.differing, inked = diff.inked;
    // The reference holds a real drawing, and at most 2 % of the pixels differ.
    EXPECT_GT(inked, image.width() * image.height() / 10);
    EXPECT_LE(differing, image.width() * image.height() / 50) << differing << " pixels differ";
}
