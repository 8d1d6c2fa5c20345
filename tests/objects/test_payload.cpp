// Payload text forms, the registry and deep copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/TraceLog.h"
#include "objects/PartPayload.h"
#include "objects/PartPayloadStairs.h"
#include "objects/PartPayloadWardrobe.h"
#include "objects/Parts.h"
#include "support/TestHost.h"

namespace
{
using PayloadPtr = std::unique_ptr<CHmPartPayload>;

// The payload registry is global and outlives each test, so a class that one test registers is
// still there for the next. Registering the built-ins before every test works because a name
// already taken adds no entry.
class PayloadTest : public ::testing::Test
{
protected:
    void SetUp() override { CHmPartPayload::RegisterBuiltinClasses(); }
};

// Reads a text into a payload and writes it out again. Rejected text comes back as "<null>", so
// accepted and refused inputs can share one table of plain string comparisons.
std::string SerializedOrNull(const CHmString& text)
{
    PayloadPtr p(CHmPartPayload::CreateFromString(text));
    return p ? std::string(p->Serialize().c_str()) : std::string("<null>");
}

// A class that keeps the base LoadFromString.
class CBarePayload : public CHmPartPayload
{
public:
    static CHmPartPayload* Create() { return new CBarePayload(); }
    CHmString GetClassName() const override { return "TestBarePayload"; }
    CHmPartPayload* Duplicate() const override { return new CBarePayload(*this); }
};
} // namespace

// Two things must agree for each class: the text of a freshly created object and the text got by
// reading that same string back. The wardrobe line holds doors, segments per door and interiors,
// so "2|1|2;9|" means two doors, one segment each, with interiors 2 and 9.
TEST_F(PayloadTest, DefaultsSerializeAndReadBackUnchanged)
{
    struct Case
    {
        int libId;
        const char* text;
    } cases[] = {
        {65, "StairsPayload:10|"},
        {162, "BanisterStairsPayload:5|0.642857|"},
        {1101, "MorvekWardrobe:2|1|2;9|"},
    };
    for (const Case& c : cases)
    {
        PayloadPtr fresh(CHmPartPayload::CreateNew(c.libId));
        ASSERT_TRUE(fresh) << c.libId;
        EXPECT_STREQ(fresh->Serialize().c_str(), c.text);
        EXPECT_EQ(SerializedOrNull(c.text), c.text);
    }
}

// Fields fall back one at a time: a number that can't be read takes its class default and the
// fields after it are still read. For "x|0.25|" the banister gets 5 steps but keeps the ratio
// 0.25. Missing fields are filled the same way, and surplus ones are gone when the text is written
// again.
TEST_F(PayloadTest, TextFormsReadAsTheirClassesDefine)
{
    // Interiors are matched to doors by position. The list is padded with 2 or cut until it has
    // one entry per door: three doors with "4" give 4;2;2, and two doors with "4;5;3;1" give 4;5.
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        // The name alone and the name with an empty data part give the defaults.
        {"StairsPayload", "StairsPayload:10|"},
        {"StairsPayload:", "StairsPayload:10|"},
        {"StairsPayload:12|", "StairsPayload:12|"},
        {"StairsPayload:abc|", "StairsPayload:10|"},
        {"StairsPayload:7|99|extra", "StairsPayload:7|"},
        {"BanisterStairsPayload:7|", "BanisterStairsPayload:7|0.642857|"},
        {"BanisterStairsPayload:8|0.5|", "BanisterStairsPayload:8|0.5|"},
        {"BanisterStairsPayload:x|0.25|", "BanisterStairsPayload:5|0.25|"},
        // Interiors not allowed at their door become 2; 7 suits the only door.
        {"MorvekWardrobe:3|2|1;6;9|", "MorvekWardrobe:3|2|1;2;9|"},
        {"MorvekWardrobe:1|1|7|", "MorvekWardrobe:1|1|7|"},
        {"MorvekWardrobe:2|1|0;8|", "MorvekWardrobe:2|1|2;2|"},
        {"MorvekWardrobe:3|1|4|", "MorvekWardrobe:3|1|4;2;2|"},
        {"MorvekWardrobe:2|1|4;5;3;1|", "MorvekWardrobe:2|1|4;5|"},
        {"MorvekWardrobe:x|y|z;3|", "MorvekWardrobe:2|1|2;3|"},
        // Only the first colon splits: the rest is the wardrobe's own data.
        {"MorvekWardrobe:3|1|2;4;9|:x:y", "MorvekWardrobe:3|1|2;4;9|"},
        // Names are compared exactly.
        {"stairspayload:5|", "<null>"},
        {"StairsPayload :5|", "<null>"},
        {"", "<null>"},
        {":5|", "<null>"},
        {"NoSuchPayload:1|", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerializedOrNull(c.in), c.out) << c.in;
}

// A number that can be read but lies out of range is moved to the nearest limit, not replaced by
// the default: 0 steps become 1, whereas "abc" gives 10. A banister may have 0 steps, and a ratio
// of nan or inf is treated like an unreadable one and becomes 0.642857.
TEST_F(PayloadTest, HostileNumbersStayWithinSoundRanges)
{
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"StairsPayload:0|", "StairsPayload:1|"},
        {"StairsPayload:-20|", "StairsPayload:1|"},
        {"StairsPayload:2147483647|", "StairsPayload:1000|"},
        {"BanisterStairsPayload:0|0.5|", "BanisterStairsPayload:0|0.5|"},
        {"BanisterStairsPayload:-3|nan|", "BanisterStairsPayload:0|0.642857|"},
        {"BanisterStairsPayload:4|inf|", "BanisterStairsPayload:4|0.642857|"},
        {"MorvekWardrobe:0|0||", "MorvekWardrobe:1|1|2|"},
        {"MorvekWardrobe:-5|-7|3|", "MorvekWardrobe:1|1|3|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerializedOrNull(c.in), c.out) << c.in;

    // Counts that would ask for billions of segment appearances.
    PayloadPtr p(CHmPartPayload::CreateFromString("MorvekWardrobe:2000000000|2000000000|1;1|"));
    ASSERT_TRUE(p);
    auto* w = dynamic_cast<CHmMorvekWardrobePayload*>(p.get());
    ASSERT_TRUE(w);
    // The counts must be limited before the vectors are sized from them, since 2000000000 times
    // 2000000000 would not even fit an int.
    EXPECT_EQ(w->m_nDoors, CHmMorvekWardrobePayload::kMaxDoors);
    EXPECT_EQ(w->m_Interiors.size(), static_cast<size_t>(CHmMorvekWardrobePayload::kMaxDoors));
    // One appearance belongs to each segment of each door. The cast comes before the
    // multiplication, so the product is formed in size_t.
    EXPECT_EQ(w->m_SegmentAppearances.size(),
              static_cast<size_t>(CHmMorvekWardrobePayload::kMaxDoors) * CHmMorvekWardrobePayload::kMaxSegments);
}

TEST_F(PayloadTest, RejectedTextIsTracedAndNotACrash)
{
    CHmTestHost host;
    CHmLogFile::SetLogFile(host.DataPath("veerrlog.txt"));
    EXPECT_EQ(CHmPartPayload::CreateFromString("BogusPayload:1|2|"), nullptr);
    // A very long name is cut in the log line.
    EXPECT_EQ(CHmPartPayload::CreateFromString(CHmString(std::string(5000, 'Q')) + ":1"), nullptr);
    CHmLogFile::CloseLogFile();
    const std::string log = CHmTestHost::ReadFile(host.DataPath("veerrlog.txt"));
    EXPECT_NE(log.find("unknown class \"BogusPayload\""), std::string::npos) << log;
    // No run of 65 letters means that at most 64 of the 5000 appear in one piece.
    EXPECT_EQ(log.find(std::string(65, 'Q')), std::string::npos);
}

TEST_F(PayloadTest, RegistryFindsClassesInRegistrationOrder)
{
    struct Case
    {
        int libId;
        const char* name;
    } cases[] = {{65, "StairsPayload"}, {162, "BanisterStairsPayload"}, {1101, "MorvekWardrobe"}};
    for (const Case& c : cases)
    {
        PayloadPtr p(CHmPartPayload::CreateNew(c.libId));
        ASSERT_TRUE(p) << c.libId;
        EXPECT_STREQ(p->GetClassName().c_str(), c.name);
    }
    for (int id : {0, 64, 66, 1100, -1})
        EXPECT_EQ(CHmPartPayload::CreateNew(id), nullptr) << id;

    // A second class under a taken name is ignored; a second class with a
    // taken id is kept but the first registration still wins for that id.
    const size_t before = g_lstPayloadCreators.size();
    CHmPartPayload::RegisterClass("StairsPayload", 4242, &CHmMorvekWardrobePayload::Create);
    EXPECT_EQ(g_lstPayloadCreators.size(), before);
    EXPECT_EQ(CHmPartPayload::CreateNew(4242), nullptr);
    // With the wardrobe's creator under id 65, a wrong winner would show as the class name
    // MorvekWardrobe.
    CHmPartPayload::RegisterClass("TestSameIdPayload", 65, &CHmMorvekWardrobePayload::Create);
    PayloadPtr stairs(CHmPartPayload::CreateNew(65));
    EXPECT_STREQ(stairs->GetClassName().c_str(), "StairsPayload");

    // Registering the built-ins again changes nothing.
    const size_t count = g_lstPayloadCreators.size();
    CHmPartPayload::RegisterBuiltinClasses();
    EXPECT_EQ(g_lstPayloadCreators.size(), count);
}

// Without a LoadFromString of its own a class can be made from its name, but data after the colon
// makes the whole read fail. That differs from the stairs, where unreadable data only brings back
// the defaults.
TEST_F(PayloadTest, ClassWithoutTextFormAcceptsOnlyTheBareName)
{
    CHmPartPayload::RegisterClass("TestBarePayload", -77, &CBarePayload::Create);
    PayloadPtr bare(CHmPartPayload::CreateFromString("TestBarePayload"));
    ASSERT_TRUE(bare);
    EXPECT_STREQ(bare->Serialize().c_str(), "TestBarePayload:");
    EXPECT_EQ(CHmPartPayload::CreateFromString("TestBarePayload:anything"), nullptr);
}

TEST_F(PayloadTest, WardrobeSegmentsGetDefaultAppearancesAndDuplicateDeeply)
{
    PayloadPtr p(CHmPartPayload::CreateFromString("MorvekWardrobe:3|2|1;6;9|"));
    auto* w = dynamic_cast<CHmMorvekWardrobePayload*>(p.get());
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_SegmentAppearances.size(), 6u);
    for (const CHmAppearance& a : w->m_SegmentAppearances)
        EXPECT_EQ(a, CHmMorvekWardrobePayload::DefaultSegmentAppearance());
    EXPECT_EQ(w->m_SegmentAppearances[0].m_Material1.m_nColor, 0xEEDEDEu);

    // Segments run across the doors first, so with three doors index 4 is the second row's middle
    // door (1 * 3 + 1).
    w->m_SegmentAppearances[4].m_Material1.m_nColor = 0x123456;
    w->m_SegmentAppearances[4].m_Material1.m_sTexture = "/tmp/oak.png";
    PayloadPtr copy(w->Duplicate());
    auto* wc = dynamic_cast<CHmMorvekWardrobePayload*>(copy.get());
    ASSERT_TRUE(wc);
    EXPECT_EQ(wc->m_SegmentAppearances, w->m_SegmentAppearances);
    EXPECT_EQ(wc->m_Interiors, w->m_Interiors);

    // The original changes only after the copy was made. Had the two shared their vectors, the
    // copy would now show 0x654321 and interior 5.
    w->m_SegmentAppearances[4].m_Material1.m_nColor = 0x654321;
    w->m_Interiors[0] = 5;
    EXPECT_EQ(wc->m_SegmentAppearances[4].m_Material1.m_nColor, 0x123456u);
    EXPECT_EQ(wc->m_Interiors[0], 1);

    // The text form carries recoloured segments: reading it back keeps them.
    PayloadPtr reread(CHmPartPayload::CreateFromString(wc->Serialize()));
    auto* wr = dynamic_cast<CHmMorvekWardrobePayload*>(reread.get());
    ASSERT_TRUE(wr);
    EXPECT_EQ(wr->m_SegmentAppearances, wc->m_SegmentAppearances);
    EXPECT_EQ(wr->m_SegmentAppearances[4].m_Material1.m_nColor, 0x123456u);
}

TEST_F(PayloadTest, StairsDuplicatesAreIndependent)
{
    CHmStairsPayload stairs;
    stairs.m_nSteps = 17;
    PayloadPtr sc(stairs.Duplicate());
    stairs.m_nSteps = 3;
    EXPECT_STREQ(sc->Serialize().c_str(), "StairsPayload:17|");

    CHmBanisterStairsPayload banister;
    banister.m_nSteps = 9;
    banister.m_dRailRatio = 0.25;
    PayloadPtr bc(banister.Duplicate());
    banister.m_dRailRatio = 0.75;
    EXPECT_STREQ(bc->Serialize().c_str(), "BanisterStairsPayload:9|0.25|");
}

TEST_F(PayloadTest, CopiedObjectOwnsItsOwnPayload)
{
    CHmTestHost host;
    CHmPart stairs;
    stairs.m_nType = HM_PT_LIBRARYOBJECT;
    stairs.m_nLibObjID = 65;
    stairs.m_pPayload = CHmPartPayload::CreateFromString("StairsPayload:12|");
    ASSERT_TRUE(stairs.m_pPayload);

    // The copy constructor must duplicate the payload. Copying only the pointer would make a
    // change to one part appear in the other.
    CHmPart copy(stairs);
    ASSERT_TRUE(copy.m_pPayload);
    EXPECT_NE(copy.m_pPayload, stairs.m_pPayload);
    dynamic_cast<CHmStairsPayload*>(copy.m_pPayload)->m_nSteps = 4;
    EXPECT_STREQ(stairs.m_pPayload->Serialize().c_str(), "StairsPayload:12|");
    EXPECT_STREQ(copy.m_pPayload->Serialize().c_str(), "StairsPayload:4|");
}

// ---- Wardrobe interior geometry ------------------------------------------------

namespace
{
using SubItem = CHmMorvekWardrobePayload::CHmSubItem;

// Kinds must match exactly, while coordinates may differ by rounding, since a value such as 1.0 -
// x can be reached by different sums.
bool SameItem(const SubItem& a, const SubItem& b)
{
    return a.Kind == b.Kind && std::abs(a.x1 - b.x1) < 1e-12 && std::abs(a.x2 - b.x2) < 1e-12 &&
           std::abs(a.y1 - b.y1) < 1e-12 && std::abs(a.y2 - b.y2) < 1e-12;
}
} // namespace

// Each odd design is the even one before it reflected left to right, with its elements in the same
// order, which lets the test compare them index by index.
TEST_F(PayloadTest, WardrobeOddDesignsMirrorTheEvenOnes)
{
    for (int even : {6, 8, 10, 12, 14})
    {
        std::vector<SubItem> base, mirrored;
        ASSERT_TRUE(CHmMorvekWardrobePayload::GetInteriorSubGeometry(even, base));
        ASSERT_TRUE(CHmMorvekWardrobePayload::GetInteriorSubGeometry(even + 1, mirrored));
        ASSERT_FALSE(base.empty());
        ASSERT_EQ(base.size(), mirrored.size()) << even;
        for (size_t i = 0; i < base.size(); ++i)
        {
            SubItem expected = base[i];
            // Reflection swaps the edges, so x1 comes from the old x2 and stays the smaller: 0 to
            // 0.25 becomes 0.75 to 1.
            expected.x1 = 1.0 - base[i].x2;
            expected.x2 = 1.0 - base[i].x1;
            EXPECT_TRUE(SameItem(mirrored[i], expected)) << even + 1 << " item " << i;
        }
    }
    // Design 0 is valid but has no elements, while 16 and -1 are refused. The list must stay empty
    // through all three calls.
    std::vector<SubItem> items;
    EXPECT_TRUE(CHmMorvekWardrobePayload::GetInteriorSubGeometry(0, items));
    EXPECT_FALSE(CHmMorvekWardrobePayload::GetInteriorSubGeometry(16, items));
    EXPECT_FALSE(CHmMorvekWardrobePayload::GetInteriorSubGeometry(-1, items));
    EXPECT_TRUE(items.empty());
}

// Elements come door by door, left to right, followed by the walls between doors. An x within a
// design is scaled to the width of its door and moved to that door's left edge: in the second of
// two doors, 0.5 becomes 0.5 + 0.5 / 2 = 0.75.
TEST_F(PayloadTest, WardrobeDoorsAreMappedIntoTheirColumns)
{
    CHmMorvekWardrobePayload w; // interiors 2 and 9
    std::vector<SubItem> items;
    ASSERT_TRUE(w.GetSubGeometry(items));
    // Design 2 has 4 elements, design 9 has 11, then one wall between the doors.
    ASSERT_EQ(items.size(), 4u + 11u + 1u);
    // Design 9 in the right half: its rail spans 0.5 to 0.75, its divider stands at 0.75.
    const SubItem& rail = items[4 + 1];
    EXPECT_EQ(rail.Kind, CHmMorvekWardrobePayload::SubItemRail);
    EXPECT_DOUBLE_EQ(rail.x1, 0.5);
    EXPECT_DOUBLE_EQ(rail.x2, 0.75);
    const SubItem& inner = items[4 + 10];
    EXPECT_EQ(inner.Kind, CHmMorvekWardrobePayload::SubItemDivider);
    EXPECT_DOUBLE_EQ(inner.x1, 0.75);
    EXPECT_DOUBLE_EQ(inner.y2, 0.8);
    EXPECT_TRUE(SameItem(items.back(), SubItem{CHmMorvekWardrobePayload::SubItemDivider, 0.5, 0.0, 0.5, 1.0}));

    PayloadPtr four(CHmPartPayload::CreateFromString("MorvekWardrobe:4|1|4;4;4;4|"));
    ASSERT_NE(four, nullptr);
    items.clear();
    ASSERT_TRUE(static_cast<CHmMorvekWardrobePayload*>(four.get())->GetSubGeometry(items));
    ASSERT_EQ(items.size(), 4u * 6u + 3u);
    // Four doors of 6 elements fill indexes 0 to 23, so the walls follow from 24: j = 1 is
    // items[24] at x 0.25 and j = 3 is items[26] at 0.75. The outer edges get none.
    for (int j = 1; j <= 3; ++j)
        EXPECT_TRUE(SameItem(items[24 + j - 1],
                             SubItem{CHmMorvekWardrobePayload::SubItemDivider, j / 4.0, 0.0, j / 4.0, 1.0}));
}
