// The project browser, the autosave list and the library panel show these
// pictures at sizes the window chooses, so the cases pin the scale and
// placement rules (longer side decides, fit to objects with a tenth around,
// small objects enlarged only half way), what a project thumbnail leaves out,
// that a cancel flag stops the drawing, the 3D preview cell, the thumbnail a
// save writes, and that thumbnails of files can be drawn on several threads
// while the GUI thread works on the library.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

#include "app/AppTestSupport.h"
#include "graphics/PicBuf.h"
#include "platform/AppHelperQt.h"
#include "platform/DrawingQt.h"
#include "support/RecordingDC.h"
#include "walls/PartTypeNames.h"

namespace
{

struct SBox
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool Empty() const { return left > right; }
};

// The extent of every polygon and rectangle drawn.
SBox ShapeExtent(const CHmRecordingDC& dc)
{
    SBox box;
    for (const SHmDCCall& call : dc.m_vecCalls)
    {
        if (call.name != "Polygon" && call.name != "Rectangle" && call.name != "Ellipse")
            continue;
        for (size_t i = 0; i + 1 < call.args.size(); i += 2)
        {
            box.left = std::min(box.left, static_cast<int>(call.args[i]));
            box.right = std::max(box.right, static_cast<int>(call.args[i]));
            box.top = std::min(box.top, static_cast<int>(call.args[i + 1]));
            box.bottom = std::max(box.bottom, static_cast<int>(call.args[i + 1]));
        }
    }
    return box;
}

// A used, unturned object with a fill, a caption and no caption colour.
CHmPart MakeShape(double x, double y, double w, double h, int type = HM_PT_RECTANGLE)
{
    CHmPart part;
    part.m_bUsed = true;
    part.m_nType = static_cast<int16_t>(type);
    part.m_dPosX = x;
    part.m_dPosY = y;
    part.m_dWidth = w;
    part.m_dHeight = h;
    part.m_dRotation = 0.0;
    part.m_clLineColor = 0x202020;
    part.SetFillColor(0x3366CC);
    part.m_clTextColor = HM_COLOR_NONE_MASK;
    part.m_sCaption = "visible caption";
    return part;
}

CHmPart* AddShape(CHmProject& project, double x, double y, double w, double h, int type = HM_PT_RECTANGLE)
{
    CHmPart* part = project.GetFloor()->GetNewObject(nullptr, true);
    *part = MakeShape(x, y, w, h, type);
    return part;
}

void SetPlainArea(CHmProject& project, double w, double h)
{
    project.m_dWidth = w;
    project.m_dHeight = h;
    project.m_Margins = CHmDRect(0.0, 0.0, 0.0, 0.0);
    project.GetFloor()->m_Walls.m_Walls.clear();
}

// Sets the cancel flag once the given number of polygons has been drawn.
class CHmCancellingDC : public CHmRecordingDC
{
public:
    void Polygon(const HmPOINT* points, int count) override
    {
        CHmRecordingDC::Polygon(points, count);
        if (++m_nPolygons == m_nCancelAfter)
            std::atomic_ref<bool>(m_bCancel).store(true);
    }
    int m_nCancelAfter = 1;
    int m_nPolygons = 0;
    bool m_bCancel = false;
};

} // namespace

class CoreThumbnails : public AppCoreTest
{
};

TEST_F(CoreThumbnails, TheLongerSideOfTheProjectDecidesTheScaleAndThePlanIsCentred)
{
    struct SCase
    {
        double areaW, areaH;
        int w, h;
        SBox expected; // the object covering the whole plan
    } cases[] = {
        // 10 x 4 into a square: 10 pixels per unit, centred vertically.
        {10, 4, 100, 100, {0, 30, 100, 70}},
        // 10 x 9 into 100 x 50: still 10 pixels per unit, overflowing above and below.
        {10, 9, 100, 50, {0, -20, 100, 70}},
    };
    for (const SCase& c : cases)
    {
        CHmProject project;
        SetPlainArea(project, c.areaW, c.areaH);
        AddShape(project, 0, 0, c.areaW, c.areaH);
        CHmRecordingDC dc;
        bool cancel = false;
        EXPECT_TRUE(CHmAppCore::DrawProjectThumb(&dc, project, c.w, c.h, false, &cancel));
        const SBox box = ShapeExtent(dc);
        EXPECT_NEAR(box.left, c.expected.left, 1) << c.areaW << "x" << c.areaH;
        EXPECT_NEAR(box.top, c.expected.top, 1) << c.areaW << "x" << c.areaH;
        EXPECT_NEAR(box.right, c.expected.right, 1) << c.areaW << "x" << c.areaH;
        EXPECT_NEAR(box.bottom, c.expected.bottom, 1) << c.areaW << "x" << c.areaH;
    }
}

TEST_F(CoreThumbnails, LabelsLogosAndDimensionLinesAreNeverDrawnInAProjectThumbnail)
{
    CHmProject plain;
    SetPlainArea(plain, 400, 300);
    AddShape(plain, 50, 50, 100, 80);
    CHmProject annotated;
    SetPlainArea(annotated, 400, 300);
    AddShape(annotated, 200, 10, 150, 20, HM_PT_LABEL);
    AddShape(annotated, 50, 50, 100, 80);
    AddShape(annotated, 10, 200, 60, 60, HM_PT_LOGO);
    AddShape(annotated, 10, 280, 300, 10, HM_PT_MEASLINE);

    CHmRecordingDC expected;
    CHmRecordingDC drawn;
    bool cancel = false;
    ASSERT_TRUE(CHmAppCore::DrawProjectThumb(&expected, plain, 200, 200, false, &cancel));
    ASSERT_TRUE(CHmAppCore::DrawProjectThumb(&drawn, annotated, 200, 200, false, &cancel));
    EXPECT_GT(expected.Count("Polygon") + expected.Count("Rectangle"), 0);
    EXPECT_EQ(drawn.Strings(), expected.Strings());
    // Objects carry no captions in a thumbnail either.
    EXPECT_EQ(drawn.Count("DrawText") + drawn.Count("TextOut"), 0);
}

TEST_F(CoreThumbnails, ACancelFlagSetDuringTheDrawingStopsItAndAnswersFalse)
{
    CHmProject project;
    SetPlainArea(project, 400, 300);
    AddShape(project, 10, 10, 50, 50);
    AddShape(project, 100, 10, 50, 50);
    AddShape(project, 200, 10, 50, 50);
    CHmRecordingDC all;
    bool never = false;
    ASSERT_TRUE(CHmAppCore::DrawProjectThumb(&all, project, 200, 200, false, &never));
    const int polygonsPerObject = all.Count("Polygon") / 3;
    ASSERT_GT(polygonsPerObject, 0);

    CHmCancellingDC dc;
    dc.m_nCancelAfter = polygonsPerObject; // while the first object is drawn
    EXPECT_FALSE(CHmAppCore::DrawProjectThumb(&dc, project, 200, 200, false, &dc.m_bCancel));
    EXPECT_EQ(dc.Count("Polygon"), polygonsPerObject);

    // A flag set before the drawing draws no wall and no object.
    project.GetFloor()->m_Walls.SetAsBasicRect(400, 300, 10, 250);
    CHmRecordingDC none;
    bool set = true;
    EXPECT_FALSE(CHmAppCore::DrawProjectThumb(&none, project, 200, 200, false, &set));
    // Only the rooms come before the walls' brush; nothing is drawn after it.
    const std::vector<std::string> calls = none.Strings();
    const auto wallBrush = std::find(calls.begin(), calls.end(), "SelectBrush_int(0,8421504,0,255)");
    ASSERT_NE(wallBrush, calls.end());
    for (auto it = wallBrush; it != calls.end(); ++it)
        EXPECT_EQ(it->rfind("Select", 0), 0u) << *it;
}

TEST_F(CoreThumbnails, ASingleObjectFileIsFittedToItsObjectsWithATenthAround)
{
    CHmProject project;
    SetPlainArea(project, 1000, 1000);
    AddShape(project, 200, 300, 100, 50);
    const CHmString single = m_Host.DocsFolder() + "chair.veo";
    const CHmString plan = m_Host.DocsFolder() + "chair.vep";
    ASSERT_TRUE(project.SaveToFile(single, true, nullptr));
    ASSERT_TRUE(project.SaveToFile(plan, true, nullptr));

    // 100 x 50 grown to 120 x 60: 100 / 120 pixels per unit, the object
    // 10 units in and the rows centred.
    CHmRecordingDC fitted;
    bool cancel = false;
    ASSERT_TRUE(CHmAppCore::DrawProjectThumb(&fitted, single, 100, 100, &cancel));
    const SBox box = ShapeExtent(fitted);
    const double s = 100.0 / 120.0;
    // (A pixel of slack for the pen.)
    EXPECT_NEAR(box.left, 10 * s, 1.5);
    EXPECT_NEAR(box.right, 110 * s, 1.5);
    EXPECT_NEAR(box.top, 25 + 5 * s, 1.5);
    EXPECT_NEAR(box.bottom, 25 + 55 * s, 1.5);

    // A plan file shows the whole area: 1000 units in 100 pixels.
    CHmRecordingDC whole;
    ASSERT_TRUE(CHmAppCore::DrawProjectThumb(&whole, plan, 100, 100, &cancel));
    const SBox planBox = ShapeExtent(whole);
    EXPECT_NEAR(planBox.left, 20, 1);
    EXPECT_NEAR(planBox.right, 30, 1);
}

TEST_F(CoreThumbnails, AnEmptyFloorFallsBackToTheWholeArea)
{
    CHmProject project;
    SetPlainArea(project, 100, 50);
    project.GetFloor()->m_Walls.SetAsBasicRect(100, 50, 4, 250);
    CHmRecordingDC fitted;
    CHmRecordingDC whole;
    bool cancel = false;
    ASSERT_TRUE(CHmAppCore::DrawProjectThumb(&fitted, project, 200, 200, true, &cancel));
    ASSERT_TRUE(CHmAppCore::DrawProjectThumb(&whole, project, 200, 200, false, &cancel));
    EXPECT_FALSE(whole.m_vecCalls.empty());
    EXPECT_EQ(fitted.Strings(), whole.Strings());
}

TEST_F(CoreThumbnails, LibraryThumbnailsFitTheCellAndEnlargeSmallObjectsOnlyHalfWay)
{
    struct SCase
    {
        double w, h;
        double scale;
    } cases[] = {{160, 40, 0.5}, {10, 10, 4.5}};
    for (const SCase& c : cases)
    {
        CHmPart part = MakeShape(500, 700, c.w, c.h);
        part.m_bSnapToWall = true;
        CHmRecordingDC dc;
        m_pCore->LibDrawObjectThumb(&dc, &part, false, 100, 200, 84, 84);
        const SBox box = ShapeExtent(dc);
        ASSERT_FALSE(box.Empty());
        EXPECT_NEAR(box.right - box.left, c.w * c.scale, 1.01) << c.w << "x" << c.h;
        EXPECT_NEAR(box.bottom - box.top, c.h * c.scale, 1.01) << c.w << "x" << c.h;
        // Centred in the cell at (100, 200).
        EXPECT_NEAR(box.left, 100 + (84 - c.w * c.scale) / 2, 1.01);
        EXPECT_NEAR(box.top, 200 + (84 - c.h * c.scale) / 2, 1.01);
        // The snapped flag is only cleared for the drawing.
        EXPECT_TRUE(part.m_bSnapToWall);
    }
}

TEST_F(CoreThumbnails, TheThreeDPreviewCellIsUsedWhenAskedForAndPresent)
{
    // A sheet of two cells side by side; the object shows the second.
    CHmPicBuf* picture = CHmPicBuf::CreateNew();
    ASSERT_TRUE(picture->LocalAlloc(CHmPicBuf::FormatRGB32, 112, 56));
    m_pCore->m_Library3DImages.emplace_back("sheet.png", picture);
    CHmPart part = MakeShape(100, 100, 60, 40);
    part.m_nLib3DImgIdx = 2;
    part.m_sLib3DImgPng = "sheet.png";
    ASSERT_TRUE(part.HasCap(HM_CAP_SHOWN_IN_3D));

    struct SCase
    {
        bool sheetLoaded;
        bool want3D;
        int cellIndex;
        bool picture;
    } cases[] = {
        {true, true, 2, true},
        {true, false, 2, false},  // not asked for
        {false, true, 2, false},  // the library's main sheet is missing
        {true, true, 3, false},   // the sheet has no third cell
    };
    for (const SCase& c : cases)
    {
        m_pCore->m_bLib3DPreviewsAvailable = c.sheetLoaded;
        part.m_nLib3DImgIdx = c.cellIndex;
        CHmRecordingDC dc;
        m_pCore->LibDrawObjectThumb(&dc, &part, c.want3D, 10, 20, 84, 84);
        if (c.picture)
        {
            ASSERT_EQ(dc.Count("DrawPicture"), 1);
            const SHmDCCall& call = dc.m_vecCalls[static_cast<size_t>(dc.Find("DrawPicture"))];
            EXPECT_EQ(call.args[0], 10);
            EXPECT_EQ(call.args[1], 20);
            EXPECT_EQ(call.args[2], 84);
            EXPECT_EQ(call.args[3], 84);
            EXPECT_EQ(call.args[5], 56); // one cell of the sheet
            EXPECT_TRUE(ShapeExtent(dc).Empty());
        }
        else
        {
            EXPECT_EQ(dc.Count("DrawPicture"), 0) << c.sheetLoaded << c.want3D << c.cellIndex;
            EXPECT_FALSE(ShapeExtent(dc).Empty());
        }
    }
}

TEST_F(CoreThumbnails, AnObjectPreviewNeverExceedsTwiceTheBaseZoomAndMarksTheOrigin)
{
    m_pProject->m_dBaseZoom = 1.5;
    CHmPart part = MakeShape(300, 400, 4, 2);
    CHmRecordingDC dc;
    m_pCore->DrawObjectPreview(&dc, &part, 400, 300);
    EXPECT_EQ(part.m_dPosX, 0.0);
    EXPECT_EQ(part.m_dPosY, 0.0);
    const SBox box = ShapeExtent(dc);
    EXPECT_NEAR(box.right - box.left, 4 * 3.0, 1.01);
    EXPECT_NEAR(box.bottom - box.top, 2 * 3.0, 1.01);
    // The red cross at the origin, the object's top-left corner.
    const std::vector<std::string> lines = dc.Strings({"Line"});
    ASSERT_GE(lines.size(), 2u);
    const int x0 = (400 - 12) / 2;
    const int y0 = (300 - 6) / 2;
    EXPECT_EQ(lines[lines.size() - 2], "Line(" + std::to_string(x0 - 3) + "," + std::to_string(y0) + "," +
                                           std::to_string(x0 + 3) + "," + std::to_string(y0) + ")");
}

TEST_F(CoreThumbnails, TheRotationHintLaysOutItsLegsAngleAndTextsFromTheTextHeight)
{
    CHmPart part;
    part.m_clLineColor = 0x111111;
    part.SetFillColor(0x22AA22);
    CHmFont font;
    CHmRecordingDC dc; // text 16 high: m = 32, d = 32 + (200 - 100) / 2 = 82
    CHmAppCore::DrawObject3DRotationHint(&dc, &part, 200, 100, font, 0x0000AA);
    EXPECT_EQ(dc.Strings({"Polygon"}), std::vector<std::string>{"Polygon(82,32,118,68,123,63,87,27)"});
    const std::vector<std::string> lines = dc.Strings({"Line"});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Line(82,32,118,32)");
    EXPECT_EQ(lines[1], "Line(118,68,118,32)");
    EXPECT_EQ(lines[2], "Line(79,32,85,32)");
    EXPECT_EQ(dc.Strings({"Arc"}), std::vector<std::string>{"Arc(50,0,114,64,0,45)"});
    const std::vector<std::string> texts = dc.Strings({"DrawText"});
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(dc.Find("DrawText"))].text, "dXY");
    EXPECT_NE(texts[2].find("0,50,100,100"), std::string::npos) << texts[2];
}

namespace
{
// A host that writes the save thumbnail as the desktop host does.
class CHmThumbnailHost : public CHmTestHost
{
public:
    bool SaveProjectThumbnailImageToFile(CHmProject* project, const CHmString& file, int width, int height) override
    {
        CHmTestHost::SaveProjectThumbnailImageToFile(project, file, width, height);
        return CHmAppHelperQt::WriteProjectThumbnail(project, file, width, height);
    }
};

class CoreSaveThumbnail : public testing::Test
{
protected:
    CHmThumbnailHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
};
} // namespace

TEST_F(CoreSaveThumbnail, SavingAProjectWritesAReadablePictureOfThePlan)
{
    CHmAppCore* core = HM_GetCore();
    core->StartNewProject(800, 400, 1, false);
    CHmProject* project = core->m_pProject;
    project->GetFloor()->m_nWallsColor = 0x0000FF; // red walls, to find in the picture
    ASSERT_TRUE(core->SaveMainProjectToFile(m_Host.DocsFolder() + "plan.vep"));
    ASSERT_EQ(m_Host.ThumbnailCalls().size(), 1u);
    const CHmString file = project->m_sThumbnailPath;
    ASSERT_FALSE(file.IsEmpty());
    QImage image(QString::fromUtf8(file.c_str()));
    ASSERT_FALSE(image.isNull()) << file.c_str();
    EXPECT_EQ(image.width(), m_Host.ThumbnailCalls()[0].width);
    EXPECT_EQ(image.height(), m_Host.ThumbnailCalls()[0].height);
    EXPECT_EQ(std::max(image.width(), image.height()), 512);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80)
                ++red;
        }
    // The four walls of the new room show as red bands.
    EXPECT_GT(red, 4 * 100);
}

TEST_F(CoreThumbnails, ThumbnailsOfFilesDrawnOnSeveralThreadsLeaveTheCoreLibraryAlone)
{
    CHmProject project;
    SetPlainArea(project, 400, 300);
    project.GetFloor()->m_Walls.SetAsBasicRect(400, 300, 10, 250);
    for (int i = 0; i < 6; ++i)
        AddShape(project, 20 + 60 * i, 40, 40, 40);
    // A logo, whose picture every load takes from the shared picture repository.
    CHmQtDC::InstallPlatformServices();
    const CHmString logoFile = m_Host.DocsFolder() + "logo.png";
    QImage logoPicture(32, 16, QImage::Format_RGB32);
    logoPicture.fill(Qt::red);
    ASSERT_TRUE(logoPicture.save(QString::fromUtf8(logoFile.c_str())));
    AddShape(project, 20, 200, 64, 32, HM_PT_LOGO)->m_AppearFill.m_Material1.m_sTexture = logoFile;
    const CHmString path = m_Host.DocsFolder() + "browsed.vep";
    ASSERT_TRUE(project.SaveToFile(path, false, nullptr));
    // Every object names a library page of its own, as objects taken from
    // another user's library do.
    std::string text = CHmTestHost::ReadFile(path);
    int named = 0;
    for (size_t at = text.find("\n[Part"); at != std::string::npos; at = text.find("\n[Part", at + 1))
    {
        const size_t end = text.find('\n', at + 1);
        ASSERT_NE(end, std::string::npos);
        text.insert(end + 1, "Library=page-named-by-the-file-" + std::to_string(named++) + "\n");
    }
    ASSERT_EQ(named, 7);
    m_Host.WriteFile("documents/Vellomar/browsed.vep", text);
    const size_t pages = m_pCore->m_LibraryPages.size();

    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    std::atomic<int> drawn{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < 3; ++round)
            {
                CHmRecordingDC dc;
                bool cancel = false;
                if (CHmAppCore::DrawProjectThumb(&dc, path, 64, 64, &cancel) && dc.Count("Polygon") > 0)
                    ++drawn;
            }
        });
    // Meanwhile the GUI thread keeps working on the page list and takes the
    // same picture.
    for (int i = 0; i < 200; ++i)
    {
        m_pCore->FindOrAddLibraryPage(CHmString("gui-page-") + CHmString(i % 7), nullptr);
        CHmPicBuf* picture = CHmPicBuf::CreateFromFile(logoFile, CHmPicBuf::LoadQualityNormal);
        ASSERT_NE(picture, nullptr);
        picture->AddRef();
        picture->Release();
        picture->Release();
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(drawn.load(), kThreads * 3);
    // Only the GUI thread's seven pages were added; the files' names were looked up only.
    EXPECT_EQ(m_pCore->m_LibraryPages.size(), pages + 7);

    // The same file read on the GUI thread does add its pages.
    CHmProject opened;
    opened.LoadFromFile(path, nullptr, nullptr, false, 3);
    opened.RemoveTempFiles();
    EXPECT_EQ(m_pCore->m_LibraryPages.size(), pages + 7 + 7);
    const CHmPart* logo = opened.GetFloor()->SafeGetPart(6);
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->m_pPicture, nullptr);
    EXPECT_EQ(logo->m_pPicture->m_nWidth, 32);
}

TEST_F(CoreThumbnails, AWindowWithADoorFrameIsPreviewedInFrontViewWithTheFrameAllRound)
{
    struct SCase
    {
        bool frame;
        int left, top, size; // where the opening itself is drawn
    } cases[] = {
        // 120 x 120 with the frame in 136 x 136: 1 pixel per unit, the opening 10 in from the margin.
        {true, 18, 18, 100},
        // 100 x 100 without: 1.2 pixels per unit from the margin.
        {false, 8, 8, 120},
    };
    for (const SCase& c : cases)
    {
        CHmPart window = MakeShape(0, 0, 100, 10, HM_PT_WINDOW);
        window.m_dZHeight = 100;
        window.m_dThickness = 10;
        window.m_bDoorframe = c.frame;
        window.m_clTextColor = HM_COLOR_NONE_MASK;
        ASSERT_TRUE(window.HasCap(HM_CAP_WINDOW_LIKE));
        CHmRecordingDC dc;
        m_pCore->DrawObjectPreview(&dc, &window, 136, 136);
        const SBox box = ShapeExtent(dc);
        ASSERT_FALSE(box.Empty());
        EXPECT_NEAR(box.left, c.left - (c.frame ? 10 : 0), 1.01) << c.frame;
        EXPECT_NEAR(box.top, c.top - (c.frame ? 10 : 0), 1.01) << c.frame;
        EXPECT_NEAR(box.right, c.left + c.size + (c.frame ? 10 : 0), 1.01) << c.frame;
        EXPECT_NEAR(box.bottom, c.top + c.size + (c.frame ? 10 : 0), 1.01) << c.frame;
    }
}

TEST_F(CoreThumbnails, AGroupAskedForIn3DIsDrawnAsItsFrontView)
{
    CHmPart group = MakeShape(100, 100, 200, 50, HM_PT_COMPLEX);
    group.m_dZHeight = 150;
    for (double x : {0.0, 500.0})
    {
        // The group's width is 1000 across both plan axes of its frame.
        CHmPart sub = MakeShape(x, 0, 500, 250);
        sub.m_dZHeight = 1000;
        group.m_SubParts.push_back(sub);
    }
    m_pCore->m_bLib3DPreviewsAvailable = true;
    if (!group.HasCap(HM_CAP_SHOWN_IN_3D))
        GTEST_SKIP() << "groups are not shown in 3D here";
    CHmRecordingDC plan;
    CHmRecordingDC front;
    m_pCore->LibDrawObjectThumb(&plan, &group, false, 0, 0, 84, 84);
    m_pCore->LibDrawObjectThumb(&front, &group, true, 0, 0, 84, 84);
    const SBox planBox = ShapeExtent(plan);
    const SBox frontBox = ShapeExtent(front);
    ASSERT_FALSE(planBox.Empty());
    ASSERT_FALSE(frontBox.Empty());
    // The plan is four times as wide as deep; the front view 200 wide and 150 high.
    EXPECT_GT(planBox.right - planBox.left, 3 * (planBox.bottom - planBox.top));
    EXPECT_LT(frontBox.right - frontBox.left, 2 * (frontBox.bottom - frontBox.top));
    // The group itself is left as it was.
    EXPECT_EQ(group.m_SubParts.size(), 2u);
    EXPECT_DOUBLE_EQ(group.m_dHeight, 50);
}
