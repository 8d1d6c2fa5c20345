// The object record: defaults, copies, moves and the hand-down of a group's
// colours to its sub-objects.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "foundation/Options.h"
#include "graphics/PicBuf.h"
#include "objects/PartPayloadStairs.h"
#include "objects/Parts.h"
#include "support/TestHost.h"

namespace
{
// Checks the object record as a value type: what a new one takes from the global options, what a
// copy duplicates or shares by reference count, what a move hands over, and how
// SetPropertiesToSubParts decides which sub-objects follow their group. The fixture resets the
// options before and after each case, because a new object reads its colours and line ends from
// them and a changed option would leak into the next case. The host supplies files and records
// launched targets for the link case.
class PartRecord : public ::testing::Test
{
protected:
    void SetUp() override { HM_ResetOptions(); }
    void TearDown() override { HM_ResetOptions(); }
    CHmTestHost m_host;
};

// Runs the hand-down once before returning, so both sub-objects start in step with the group at
// 0x111111. A later change to a sub-object then stands out as its own choice.
CHmPart MakeGroup()
{
    CHmPart group;
    group.m_nType = HM_PT_COMPLEX;
    group.m_nGroupID = 3;
    group.m_clLineColor = 0x111111;
    group.m_SubParts.resize(2);
    group.SetPropertiesToSubParts();
    return group;
}
} // namespace

TEST_F(PartRecord, FreshObjectHasTheDefaults)
{
    HM_GetOptions()->nDefLineColor = 0x010101;
    HM_GetOptions()->nDefFillColor = 0x00C0FF;
    HM_GetOptions()->nDefMeasLineEnds = 2;
    const CHmPart p;
    EXPECT_EQ(p.m_dPosX, 100.0);
    EXPECT_EQ(p.m_dWidth, 100.0);
    EXPECT_EQ(p.m_dZHeight, 100.0);
    EXPECT_EQ(p.m_dAngle, 90.0);
    EXPECT_EQ(p.m_nHandleType, 1);
    EXPECT_TRUE(p.m_bOpened);
    EXPECT_EQ(p.m_nLib3DImgIdx, -1);
    EXPECT_EQ(p.m_nAttachedWall, -1);
    EXPECT_EQ(p.m_nSnapRegion, -1);
    EXPECT_EQ(p.m_nMatShininess, 20);
    EXPECT_EQ(p.m_fLineThick, 1.0f);
    EXPECT_TRUE(p.m_bWrlUseModelMaterial);
    EXPECT_FALSE(p.m_bUsed);
    EXPECT_EQ(p.m_clLineColor, 0x010101u);
    EXPECT_EQ(p.m_nLineEnds, 2);
    EXPECT_EQ(p.GetFillColor(), 0x00C0FFu);
    // The front colour is "none" but remembers the fill colour.
    EXPECT_EQ(p.GetFrontColor(), 0xEF00C0FFu);
    // The remembered hand-down values start equal to the current ones, so a fresh sub-object
    // counts as untouched and takes its group's colours at the first hand-down.
    EXPECT_EQ(p.m_clPropagatedLineColor, 0x010101u);
    EXPECT_TRUE(p.m_PropagatedFill == p.m_AppearFill);
}

TEST_F(PartRecord, ResetDropsEverythingOwned)
{
    CHmPart p;
    p.m_pFont = new CHmFont();
    p.m_pPayload = CHmStairsPayload::Create();
    p.m_SubParts.resize(3);
    p.m_sCaption = "x";
    p.m_WrlTextureFiles.push_back("/t.png");
    p.m_Polygon.m_Points.push_back({1, 2});
    p.m_dCachedZoom = 2.0;
    p.Reset();
    EXPECT_EQ(p.m_pFont, nullptr);
    EXPECT_EQ(p.m_pPayload, nullptr);
    EXPECT_TRUE(p.m_SubParts.empty());
    EXPECT_TRUE(p.m_sCaption.IsEmpty());
    EXPECT_TRUE(p.m_WrlTextureFiles.empty());
    EXPECT_TRUE(p.m_Polygon.m_Points.empty());
    EXPECT_EQ(p.m_dCachedZoom, 0.0);
}

TEST_F(PartRecord, CopyOwnsItsFontPayloadAndSharesPictures)
{
    // The creator's single reference passes to source below. The count then runs 1, 2 with copy, 3
    // with other, 2 once other is overwritten, 1 when copy ends, 2 by the explicit AddRef and 1
    // when source ends; the final Release gives up the last one.
    CHmPicBuf* picture = CHmPicBuf::CreateNew();
    ASSERT_NE(picture, nullptr);
    {
        CHmPart source;
        source.m_pFont = new CHmFont();
        source.m_pFont->m_dSize = 20;
        source.m_pPayload = CHmStairsPayload::Create();
        source.m_pPicture = picture; // the object's reference
        source.m_SubParts.resize(2);
        source.m_bSelected = true;
        source.m_nAttachedWall = 0x5A0003;
        {
            CHmPart copy(source);
            EXPECT_NE(copy.m_pFont, source.m_pFont);
            EXPECT_EQ(copy.m_pFont->m_dSize, 20.0);
            ASSERT_NE(copy.m_pPayload, source.m_pPayload);
            // Setting 3 steps in the copy while the source keeps 10 shows that the payload itself
            // was cloned.
            static_cast<CHmStairsPayload*>(copy.m_pPayload)->m_nSteps = 3;
            EXPECT_EQ(static_cast<CHmStairsPayload*>(source.m_pPayload)->m_nSteps, 10);
            EXPECT_EQ(copy.m_pPicture, picture);
            EXPECT_EQ(picture->m_nRefCount, 2);
            EXPECT_EQ(copy.m_SubParts.size(), 2u);
            EXPECT_TRUE(copy.m_bSelected);
            EXPECT_EQ(copy.m_nAttachedWall, 0x5A0003);

            // Assignment reuses the font object and drops a font the source lacks.
            CHmPart other;
            other = source;
            EXPECT_EQ(picture->m_nRefCount, 3);
            other = CHmPart();
            EXPECT_EQ(other.m_pFont, nullptr);
            EXPECT_EQ(picture->m_nRefCount, 2);
        }
        EXPECT_EQ(picture->m_nRefCount, 1);
        EXPECT_EQ(source.m_pPicture, picture);
        picture->AddRef(); // keep it alive for the check below
    }
    EXPECT_EQ(picture->m_nRefCount, 1);
    picture->Release();
}

TEST_F(PartRecord, MoveHandsOverAndSelfAssignmentKeeps)
{
    CHmPart source;
    source.m_pFont = new CHmFont();
    CHmFont* font = source.m_pFont;
    source.m_SubParts.resize(2);
    CHmPart moved(std::move(source));
    EXPECT_EQ(moved.m_pFont, font);
    EXPECT_EQ(source.m_pFont, nullptr);
    EXPECT_EQ(moved.m_SubParts.size(), 2u);

    CHmPart& alias = moved;
    // The same object stands on both sides here and in the move below. An operator that freed its
    // own font or sub-objects before reading the source would lose them.
    moved = alias;
    EXPECT_EQ(moved.m_pFont, font);
    moved = std::move(alias);
    EXPECT_EQ(moved.m_pFont, font);
    EXPECT_EQ(moved.m_SubParts.size(), 2u);
}

TEST_F(PartRecord, PropagationFollowsUnlessTheUserChangedTheValue)
{
    CHmPart group = MakeGroup();
    EXPECT_EQ(group.m_SubParts[0].m_clLineColor, 0x111111u);
    group.m_SubParts[1].m_clLineColor = 0x00FF00; // the user's own choice
    group.m_clLineColor = 0x222222;
    // Sub-object 0 still holds 0x111111, the value last handed down, so it moves on to 0x222222.
    // Sub-object 1 holds 0x00FF00, which differs from that value, and is left alone.
    group.SetPropertiesToSubParts();
    EXPECT_EQ(group.m_SubParts[0].m_clLineColor, 0x222222u);
    EXPECT_EQ(group.m_SubParts[1].m_clLineColor, 0x00FF00u);

    // Unset values, as read from a file without colour keys, follow at once.
    CHmPart& sub = group.m_SubParts[0];
    sub.m_clTextColor = HM_COLOR_UNSET;
    sub.SetFillColor(HM_COLOR_UNSET);
    sub.m_nMatShininess = static_cast<int32_t>(HM_COLOR_UNSET);
    group.m_clTextColor = 0x333333;
    group.SetPropertiesToSubParts();
    EXPECT_EQ(sub.m_clTextColor, 0x333333u);
    EXPECT_EQ(sub.GetFillColor(), group.GetFillColor());
    EXPECT_EQ(sub.m_nMatShininess, 20);

    // Nested groups pass it on.
    CHmPart outer;
    outer.m_nType = HM_PT_COMPLEX;
    outer.m_SubParts.push_back(group);
    outer.m_clLineColor = 0x444444;
    // Both remembered values are set to the inner group's current 0x222222, so that colour counts
    // as inherited and not as a choice. The outer 0x444444 can then replace it and travel one
    // level further down.
    outer.m_SubParts[0].m_clPropagatedLineColor = 0x222222;
    outer.m_clPropagatedLineColor = 0x222222;
    outer.SetPropertiesToSubParts();
    EXPECT_EQ(outer.m_SubParts[0].m_SubParts[0].m_clLineColor, 0x444444u);
}

TEST_F(PartRecord, DeepCopyStopsAtTheCap)
{
    CHmPart root;
    CHmPart* tip = &root;
    for (int i = 0; i < CHmPart::kMaxSubPartDepth + 5; ++i)
    {
        tip->m_SubParts.emplace_back();
        // The pointer stays valid because each list receives just one element, and the next one
        // goes into the new tip's own list, so no earlier level is reallocated.
        tip = &tip->m_SubParts.back();
    }
    const CHmPart copy(root);
    EXPECT_EQ(copy.GetSubPartDepth(), CHmPart::kMaxSubPartDepth);
}

TEST_F(PartRecord, FileLinksOpenOnlyWhenSafe)
{
    const CHmString doc = m_host.WriteFile("docs/manual.pdf", "%PDF");
    const CHmString script = m_host.WriteFile("docs/run.sh", "#!/bin/sh\n");
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    struct Case
    {
        CHmString link;
        bool opens;
    };
    const Case cases[] = {
        {doc, true},
        {"https://example.org/sofa", true},
        {"HTTP://example.org/", true},
        {"", false},
        {m_host.RootPath() + "docs/missing.pdf", false},
        {m_host.RootPath() + "docs", false},           // a folder
        {"docs/manual.pdf", false},                    // relative: no defined base
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"https://", false},
        {"https://a.org/x\n--flag", false},
        {"-rf", false},
        {script, false},                               // the desktop would run it
        {"/bin/sh", false},
    };
    for (const Case& c : cases)
    {
        // Records are cleared for each link, so the count of 1 or 0 below belongs to this link
        // alone and must agree with the returned answer.
        m_host.ClearRecords();
        CHmPart part;
        part.m_sFileLink = c.link;
        EXPECT_EQ(part.FollowFileLink(), c.opens) << c.link.c_str();
        EXPECT_EQ(m_host.ExecutedTargets().size(), c.opens ? 1u : 0u) << c.link.c_str();
    }
}
