// The recording context shows what the symbols ask for; these sheets show
// what they look like. Every built-in plan symbol (in id order, row by row)
// and every elevation code (1 to 212, row by row) is drawn through the Qt
// drawing context into an offscreen picture and compared, cell by cell, with
// a committed reference, so a symbol that breaks is caught by its own cell
// and a person can look at the whole catalogue in one picture.
//
// Run with VELLOMAR_UPDATE_REFERENCE=1 to write the references anew after an
// intended change of the drawings (then look at them before committing).

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>
#include <string>

#include "libraries/LibraryPart.h"
#include "libraries/LibrarySymbolKit.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "support/ReferencePicture.h"

namespace
{
constexpr int kCell = 72;

bool InWall(int id)
{
    return id == 93 || id == 106 || (id >= 195 && id <= 200) || (id >= 263 && id <= 266) || id == 272 ||
           id == 273 || (id >= 280 && id <= 283) || (id >= 308 && id <= 312);
}

CHmPart SheetPart(int id)
{
    CHmPart part;
    part.m_nType = HM_PT_LIBRARYOBJECT;
    part.m_nLibObjID = id;
    part.m_dPosX = 8;
    part.m_dPosY = 10;
    part.m_dWidth = 56;
    part.m_dHeight = 48;
    part.m_dZHeight = 56;
    if (InWall(id))
    {
        part.m_dPosY = 34;
        part.m_dHeight = 10;
    }
    // Objects drawn on a grid of their own get its proportions.
    switch (id)
    {
    case 286: part.m_dHeight = 21; part.m_dPosY = 24; break;
    case 291: part.m_dWidth = 25; part.m_dHeight = 56; part.m_dPosX = 23; part.m_dPosY = 8; break;
    case 301: part.m_dWidth = 17; part.m_dHeight = 56; part.m_dPosX = 27; part.m_dPosY = 8; break;
    case 307: part.m_dWidth = 19; part.m_dHeight = 56; part.m_dPosX = 26; part.m_dPosY = 8; break;
    case 288: part.m_dWidth = 21; part.m_dHeight = 56; part.m_dPosX = 25; part.m_dPosY = 8; break;
    default: break;
    }
    part.m_clLineColor = 0x202020;
    part.m_AppearFill.m_Material1.m_nColor = 0xE8E0D8;
    part.m_bFrontColorEnable = true;
    part.SetFrontColor(0xC08040);
    part.m_dActiveWidth = part.m_dWidth / 3;
    part.m_dThickness = 3;
    part.m_bDoorframe = true;
    part.m_nSubType = id == 313 || id == 314 ? 0x0302 : 0;
    return part;
}

struct SSheet
{
    QImage image;
    std::vector<int> labels; // what each cell shows, row by row
};

SSheet DrawSheet(const std::vector<int>& items, int columns, const std::function<void(CHmDC&, int, int, int)>& draw)
{
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    SSheet sheet{QImage(columns * kCell, rows * kCell, QImage::Format_RGB32), items};
    sheet.image.fill(Qt::white);
    QPainter painter(&sheet.image);
    CHmQtDC dc(&painter, true, false);
    for (size_t i = 0; i < items.size(); ++i)
    {
        const int x = static_cast<int>(i) % columns * kCell, y = static_cast<int>(i) / columns * kCell;
        dc.SelectPen(0, 1, 0x202020);
        dc.SelectBrush(0, 0xE8E0D8);
        draw(dc, items[i], x, y);
        dc.SelectOldBrush();
        dc.SelectOldPen();
    }
    painter.end();
    return sheet;
}

void CompareWithReference(const SSheet& sheet, int columns, const char* file, const char* what)
{
    const std::string path = std::string(VELLOMAR_TEST_DATA "/") + file;
    if (std::getenv("VELLOMAR_UPDATE_REFERENCE"))
    {
        ASSERT_TRUE(sheet.image.save(path.c_str()));
        GTEST_SKIP() << "reference written to " << path;
    }
    QImage reference(path.c_str());
    ASSERT_FALSE(reference.isNull()) << path;
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), sheet.image.size()) << path;
    for (size_t i = 0; i < sheet.labels.size(); ++i)
    {
        const int x0 = static_cast<int>(i) % columns * kCell, y0 = static_cast<int>(i) / columns * kCell;
        const SHmPictureDiff diff = HmComparePictures(sheet.image, reference, QRect(x0, y0, kCell, kCell));
        const int differing = diff.differing, inked = diff.inked;
        // A cell may differ in a few edge pixels a different rasteriser sets.
        EXPECT_GT(inked, 20) << what << " " << sheet.labels[i] << " draws nothing";
        EXPECT_LE(differing, kCell * kCell / 40) << what << " " << sheet.labels[i] << ": " << differing
                                                 << " pixels differ from " << path;
    }
}
} // namespace

TEST(LibrarySheets, EveryPlanSymbolLooksAsInTheReferenceSheet)
{
    std::vector<int> ids;
    for (int id = 20; id <= 820; ++id)
        if (HM_LibHasPlanSymbol(id))
            ids.push_back(id);
    CHmPicBuf* picture = CHmPicBuf::CreateNew();
    picture->LocalAlloc(CHmPicBuf::FormatRGB24, 8, 8);
    picture->FillRectWithColor(0, 0, 8, 8, 0x40A060, 255);
    picture->FillRectWithColor(2, 2, 4, 4, 0xF0F0F0, 255);
    const int columns = 18;
    const SSheet sheet = DrawSheet(ids, columns, [&](CHmDC& dc, int id, int x, int y) {
        CHmPart part = SheetPart(id);
        if (id == 171)
        {
            picture->AddRef();
            part.m_pPicture = picture;
        }
        part.LibDrawPart(&dc, id, 0, x, y, 1.0, 0);
    });
    picture->Release();
    CompareWithReference(sheet, columns, "library-symbols-sheet.png", "symbol");
}

TEST(LibrarySheets, EveryElevationCodeLooksAsInTheReferenceSheet)
{
    std::vector<int> codes;
    for (int code = 1; code <= 212; ++code)
        codes.push_back(code);
    const int columns = 16;
    const SSheet sheet = DrawSheet(codes, columns, [&](CHmDC& dc, int code, int x, int y) {
        CHmPart part = SheetPart(313);
        part.m_dHeight = 56;
        HmPOINT frame[4] = {{x + 8, y + 8}, {x + 64, y + 8}, {x + 64, y + 64}, {x + 8, y + 64}};
        hm_libsym::CHmSymbolPainter p(&dc, frame, nullptr, &part, true, 1.0);
        hm_libsym::DrawElevationCode(p, code, 1.0, true);
    });
    CompareWithReference(sheet, columns, "library-elevations-sheet.png", "elevation code");
}
