// The floor's index of objects must find, for any repainted area, every
// object that the plan's walk over all objects could draw there (the walk's
// tests before it measures anything), after every kind of edit; and it must
// follow moves without being rebuilt, so that a drag step stays cheap.

#include "app/AppTestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "document/PartGrid.h"
#include "support/RecordingDC.h"

namespace
{

class PartGridTest : public AppCoreTest
{
public:
    using AppCoreTest::AddPart;

protected:
    PartGridTest()
    {
        m_pProject->m_dWidth = 2400;
        m_pProject->m_dHeight = 1600;
        Floor()->m_Layers.AddLayer("Second");
        FillFloor();
        m_pCore->m_dZoom = 1.0;
        m_pCore->RebuildRoom();
    }

    // Rectangles, doors (whose swing reaches past their rectangles), thick
    // lines, labels and measure lines with captions, small boxes whose
    // caption does not fit, objects with their own font and with links.
    void FillFloor()
    {
        const int types[] = {0, HM_PT_DOOR, HM_PT_LINE, HM_PT_LABEL, HM_PT_MEASLINE, HM_PT_CIRCLE, HM_PT_ANGLE};
        for (int i = 0; i < 400; ++i)
        {
            CHmPart* p = AddPart(40.0 + (i % 25) * 90.0, 40.0 + (i / 25) * 95.0, types[i % 7]);
            p->m_dWidth = 20.0 + (i * 37) % 70;
            p->m_dHeight = 10.0 + (i * 53) % 80;
            p->m_dRotation = (i * 29) % 360;
            if (i % 3 == 0)
                p->m_sCaption = i % 2 ? "A caption that runs well past a small box" : "Desk";
            // Turned labels whose lines are measured otherwise than their box.
            if (i % 70 == 3)
                p->m_sCaption = "A tab\tinside";
            if (i % 11 == 0)
                p->m_dThickness = 6.0;
            if (i % 17 == 0)
                p->m_sFileLink = "https://example.org/";
            if (i % 13 == 0)
            {
                p->m_pFont = new CHmFont();
                p->m_pFont->m_dSize = 30.0;
            }
            p->m_nLayer = i % 2;
            p->InvalidateCache();
        }
    }

    int Ox() const { return m_pCore->m_nLeftMarginPix; }
    int Oy() const { return m_pCore->m_nTopMarginPix; }

    // The walk's own tests: the drawing rectangle grown by 10 pixels, or for
    // an object that may draw beyond it, that rectangle grown by its reach
    // (for a turned label also by where its lines may start); a group and a
    // label whose lines may start anywhere are always measured.
    std::set<int> Walk(const HmRECT& area)
    {
        std::set<int> slots;
        const double z = m_pCore->m_dZoom;
        const double cf = m_pProject->m_CaptionFont.m_dSize;
        for (int i = 0; i < Floor()->GetPartCount(); ++i)
        {
            CHmPart* part = Floor()->SafeGetPart(i);
            if (!part->m_bUsed)
                continue;
            HmRECT r;
            part->GetCachedDrawingRect(&r, Ox(), Oy(), z);
            HmRECT grown = r, meet;
            HmInflateRect(&grown, 10, 10);
            bool in = HmIntersectRect(&meet, &grown, &area);
            if (!in && part->MayDrawBeyondRect(r, cf))
            {
                const double own = part->m_pFont ? part->m_pFont->m_dSize : cf;
                const double start = std::max(0.0, part->GetTextStartSpread()) *
                                     ((r.right - r.left) + (r.bottom - r.top));
                const int reach =
                    static_cast<int>(std::ceil(start) + HM_PartReachPixels(part->m_sCaption.Length(), own, cf, z));
                HmRECT bound = r;
                HmInflateRect(&bound, reach, reach);
                const bool measured = part->m_nType == HM_PT_COMPLEX || part->GetTextStartSpread() < 0.0;
                in = measured || HmIntersectRect(&meet, &bound, &area);
            }
            if (in)
                slots.insert(i);
        }
        return slots;
    }

    std::set<int> Found(const HmRECT& area, bool* rebuilt = nullptr)
    {
        std::vector<int> slots;
        Floor()->GetPartGrid(rebuilt)->Query(area, Ox(), Oy(), m_pCore->m_dZoom, m_pProject->m_CaptionFont.m_dSize,
                                             slots);
        return std::set<int>(slots.begin(), slots.end());
    }

    // Areas of a drag step's size all over the plan and beyond it, and the
    // whole plan.
    std::vector<HmRECT> Areas() const
    {
        std::vector<HmRECT> areas;
        const int w = static_cast<int>(2600 * m_pCore->m_dZoom), h = static_cast<int>(1800 * m_pCore->m_dZoom);
        for (int y = -40; y < h; y += 97)
            for (int x = -40; x < w; x += 131)
                areas.push_back(HmRectMake(x, y, x + 60, y + 45));
        areas.push_back(HmRectMake(0, 0, w, h));
        return areas;
    }

    void ExpectFoundCoversWalk(const std::string& after)
    {
        for (const HmRECT& area : Areas())
        {
            const std::set<int> walk = Walk(area);
            const std::set<int> found = Found(area);
            for (int slot : walk)
                ASSERT_TRUE(found.count(slot)) << "after " << after << ": object " << slot << " missed in area ("
                                               << area.left << ", " << area.top << ")";
        }
    }
};

struct SEdit
{
    const char* name;
    std::function<void(PartGridTest&, CHmAppCore*, CHmFloor*)> apply;
    bool followedWithoutRebuild;
};

} // namespace

TEST_F(PartGridTest, AfterEveryKindOfEditTheIndexFindsEveryObjectTheWalkCouldDrawAndFollowsMovesInPlace)
{
    const SEdit edits[] = {
        {"a move of one object far across the plan",
         [](PartGridTest&, CHmAppCore*, CHmFloor* f) {
             f->SafeGetPart(17)->m_dPosX -= 1500;
             f->SafeGetPart(17)->InvalidateCache();
         },
         true},
        {"a drag step of a selection of twenty",
         [](PartGridTest&, CHmAppCore* core, CHmFloor*) {
             core->ClearSelection(false);
             for (int i = 100; i < 120; ++i)
                 core->AddToSelection(i, false);
             HmRECT dirty = HmRectMake(0, 0, 0, 0);
             core->MoveSelection(-333, 210, &dirty);
         },
         true},
        {"a resize and a turn",
         [](PartGridTest&, CHmAppCore*, CHmFloor* f) {
             f->SafeGetPart(33)->m_dWidth *= 6;
             f->SafeGetPart(34)->m_dRotation += 45;
             f->SafeGetPart(33)->InvalidateCache();
             f->SafeGetPart(34)->InvalidateCache();
         },
         true},
        {"a caption made long",
         [](PartGridTest&, CHmAppCore*, CHmFloor* f) {
             f->SafeGetPart(40)->m_sCaption =
                 "A caption long enough to run across several of its neighbours to the right of it";
             f->SafeGetPart(40)->InvalidateCache();
         },
         true},
        {"an object turned into a group",
         [](PartGridTest&, CHmAppCore*, CHmFloor* f) {
             CHmPart* p = f->SafeGetPart(41);
             p->m_nType = HM_PT_COMPLEX;
             p->m_SubParts.emplace_back();
             p->m_SubParts.back().m_bUsed = true;
             p->InvalidateCache();
         },
         true},
        {"a deletion",
         [](PartGridTest&, CHmAppCore*, CHmFloor* f) { f->SafeGetPart(50)->m_bUsed = false; }, true},
        {"an object added into a free slot",
         [](PartGridTest& t, CHmAppCore*, CHmFloor* f) {
             f->SafeGetPart(60)->m_bUsed = false;
             int slot = -1;
             CHmPart* p = f->GetNewObject(&slot, false);
             p->m_bUsed = true;
             p->m_dPosX = 2100;
             p->m_dPosY = 1500;
             p->m_sCaption = "New";
             EXPECT_EQ(slot, 50) << "the first free slot is taken";
             (void)t;
         },
         true},
        {"an object appended",
         [](PartGridTest& t, CHmAppCore*, CHmFloor*) { t.AddPart(1200, 30, HM_PT_LABEL)->m_sCaption = "Appended"; },
         false},
        {"a layer change",
         [](PartGridTest&, CHmAppCore*, CHmFloor* f) { f->SafeGetPart(70)->m_nLayer = 1 - f->SafeGetPart(70)->m_nLayer; },
         true},
        {"an undone move",
         [](PartGridTest&, CHmAppCore* core, CHmFloor*) {
             core->CatchUndoRoom(true);
             CHmPart* p = core->m_pProject->GetFloor()->SafeGetPart(80);
             p->m_dPosY += 900;
             p->InvalidateCache();
             core->CatchUndoRoom(true);
             core->MakeUndo();
         },
         false},
        {"the objects ordered by layers",
         [](PartGridTest&, CHmAppCore*, CHmFloor* f) { f->OrderPartsByLayers(); }, false},
    };
    ExpectFoundCoversWalk("the start");
    for (const SEdit& edit : edits)
    {
        Found(HmRectMake(0, 0, 1, 1));
        edit.apply(*this, m_pCore, Floor());
        bool rebuilt = true;
        Found(HmRectMake(0, 0, 1, 1), &rebuilt);
        if (edit.followedWithoutRebuild)
            EXPECT_FALSE(rebuilt) << edit.name << " rebuilt the index";
        ExpectFoundCoversWalk(edit.name);
    }
    // The same at a zoom where the captions reach over many objects.
    m_pCore->m_dZoom = 0.3;
    m_pCore->RebuildRoom();
    ExpectFoundCoversWalk("zooming out");
}

TEST_F(PartGridTest, EachFloorHasItsOwnIndexAndAFloorSwitchFindsTheObjectsOfTheFloorShown)
{
    const std::set<int> first = Found(HmRectMake(0, 0, 4000, 4000));
    m_pCore->AddNewFloor();
    ASSERT_TRUE(m_pCore->GoToFloor(1));
    AddPart(500, 500, HM_PT_LABEL)->m_sCaption = "Upstairs";
    EXPECT_EQ(Found(HmRectMake(0, 0, 4000, 4000)).size(), Walk(HmRectMake(0, 0, 4000, 4000)).size());
    ExpectFoundCoversWalk("switching to the new floor");
    ASSERT_TRUE(m_pCore->GoToFloor(0));
    EXPECT_EQ(Found(HmRectMake(0, 0, 4000, 4000)), first);
    ExpectFoundCoversWalk("switching back");
}

TEST_F(PartGridTest, ASmallAreaVisitsFewObjectsAndARedrawLeavesTheIndexAsItWas)
{
    const HmRECT small = HmRectMake(700, 500, 760, 545);
    // Turned labels among them: their lines start near them.
    EXPECT_LT(Found(small).size(), 60u) << "of 400 objects";
    CHmRecordingDC dc;
    m_pCore->DrawProject(&dc, 0, 0, HmRectMake(0, 0, 2600, 1800), m_pCore->GetPartDrawFlagsFromOptions());
    bool rebuilt = true;
    Found(small, &rebuilt);
    EXPECT_FALSE(rebuilt) << "a redraw changed nothing, yet the index was rebuilt";
}

// The object under the pointer is looked up by a point: every object the
// point lies on (within a handle's reach of its rectangle, as the hit test
// over every object finds it) is among the slots found, at every zoom and
// after a move, a turn and a group made; and an object only its caption or
// its pens could reach is not, so that a point on a plan of many captioned
// objects tries a few of them and not thousands.
TEST_F(PartGridTest, APointFindsEveryObjectItLiesOnAndNotThoseOnlyTheirCaptionsReach)
{
    const auto pointSlots = [&](int x, int y) {
        const double z = m_pCore->m_dZoom;
        std::vector<int> slots;
        Floor()->GetPartGrid()->QueryPoint(x / z, y / z, HM_PointHitReach(z), slots);
        return std::set<int>(slots.begin(), slots.end());
    };
    size_t mostFound = 0;
    for (const int round : {0, 1})
    {
        if (round == 1)
        {
            // Moved across the plan, turned, and one made a group.
            Floor()->SafeGetPart(17)->m_dPosX -= 1500;
            Floor()->SafeGetPart(34)->m_dRotation += 45;
            CHmPart* group = Floor()->SafeGetPart(41);
            group->m_nType = HM_PT_COMPLEX;
            group->m_SubParts.emplace_back();
            group->m_SubParts.back().m_bUsed = true;
            for (const int i : {17, 34, 41})
                Floor()->SafeGetPart(i)->InvalidateCache();
        }
        for (const double zoom : {0.3, 1.0, 3.0})
        {
            m_pCore->m_dZoom = zoom;
            m_pCore->RebuildRoom();
            const int step = std::max(9, static_cast<int>(31 * zoom));
            for (int y = -15; y < static_cast<int>(1650 * zoom); y += step)
                for (int x = -15; x < static_cast<int>(2450 * zoom); x += step)
                {
                    const std::set<int> found = pointSlots(x, y);
                    mostFound = std::max(mostFound, found.size());
                    for (int i = 0; i < Floor()->GetPartCount(); ++i)
                    {
                        CHmPart* part = Floor()->SafeGetPart(i);
                        if (part->m_bUsed && part->PtInPart(x, y, zoom, false, -1))
                            ASSERT_TRUE(found.count(i)) << "round " << round << ", zoom " << zoom << ": object " << i
                                                        << " under " << x << "," << y << " missed";
                    }
                }
        }
    }
    // The captions of a third of the 400 objects reach across many others.
    EXPECT_LT(mostFound, 20u);
}
