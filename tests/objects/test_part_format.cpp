// The section text form of objects: what is written, how old texts read back.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/MyIniFile.h"
#include "foundation/Options.h"
#include "objects/Parts.h"
#include "support/TestHost.h"

namespace
{
using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Sections of a written text in order, each with its keys in order.
std::vector<std::pair<std::string, KeyValues>> ParseSections(const std::string& text)
{
    // Both levels are vectors of pairs, not maps, so tests can compare the written order of
    // sections and keys, and a key written twice stays visible.
    std::vector<std::pair<std::string, KeyValues>> sections;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty())
            continue;
        if (line[0] == '[')
        {
            // For "[Part5.1]" the bracket is found at index 8, so 7 characters from index 1 give
            // "Part5.1".
            sections.emplace_back(line.substr(1, line.find(']') - 1), KeyValues{});
            continue;
        }
        // The split is at the first '=', so a value may itself contain '='. Lines with no '=' and
        // lines before the first section header are dropped.
        const size_t eq = line.find('=');
        if (!sections.empty() && eq != std::string::npos)
            sections.back().second.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    // The clipboard header is not an object. Removing it makes index 0 the saved object itself,
    // which the tests rely on when they write sections[0].
    if (!sections.empty() && sections.front().first == "Vellomar Clipboard")
        sections.erase(sections.begin());
    return sections;
}

// The text is returned even when SaveToFile reports failure, so a test can inspect what was
// written up to that point. The success flag is passed out only when the caller supplies ok.
std::string Save(CHmPart& part, const char* section = "Part1", bool libraryMode = false,
                 const CHmPart* parent = nullptr, bool* ok = nullptr)
{
    CHmStringWriter writer;
    const bool written = part.SaveToFile(&writer, CHmString(section), libraryMode, parent);
    if (ok)
        *ok = written;
    return writer.GetString().str();
}

std::vector<std::string> Keys(const KeyValues& kv)
{
    std::vector<std::string> keys;
    for (const auto& [k, v] : kv)
        keys.push_back(k);
    return keys;
}

std::string ValueOf(const KeyValues& kv, const std::string& key)
{
    // The first match wins. The marker returned at the end keeps a missing key apart from a key
    // written with an empty value, which both occur in the model key tests.
    for (const auto& [k, v] : kv)
        if (k == key)
            return v;
    return "<absent>";
}

// Reads one object section from text; version 0 unless told.
CHmPart Load(const std::string& sectionBody, int version = 1100, unsigned loadFlags = 0)
{
    // The section header is added here, so sectionBody holds key lines only. Version and flags
    // must be set before LoadFromSection, because they decide which conversions and defaults it
    // applies.
    CHmStringReader reader(CHmString(("[Part1]\n" + sectionBody).c_str()));
    reader.m_nFileVersion = version;
    reader.m_nLoadFlags = loadFlags;
    // A gtest ASSERT macro can't be used here, since it returns without a value and this function
    // returns an object. A failed start is therefore recorded and the load still runs.
    EXPECT_TRUE(reader.Start());
    CHmPart part;
    // Sub-objects are not attached here. An announced count stays in m_nPendingSubParts, where the
    // test for an oversized count reads it.
    part.LoadFromSection(&reader);
    return part;
}

// Reads a written tree of sections back the way the floor loader groups
// them: every section that follows an object with pending sub-objects
// becomes its next sub-object.
CHmPart LoadTree(const std::string& text)
{
    CHmStringReader reader(CHmString(text.c_str()));
    reader.m_nFileVersion = 1100;
    EXPECT_TRUE(reader.Start());
    // Step over the header section, or it would be loaded as the root object and shift every
    // following section by one.
    if (reader.m_sSectionName == CHmString("Vellomar Clipboard"))
        reader.ReadSection(nullptr);
    std::vector<CHmPart> loaded;
    // LoadFromSection has to leave the reader on the next section, since nothing else in the loop
    // advances it. An empty section name marks the end of the text.
    while (!reader.m_sSectionName.IsEmpty())
    {
        loaded.emplace_back();
        loaded.back().LoadFromSection(&reader);
    }
    size_t next = 0;
    // Rebuilds the tree from the counts alone; section names are not looked at. With counts 3, 2,
    // 0, 0, 0, 0 for Part5, Part5.1, Part5.1.1, Part5.1.2, Part5.2 and Part5.3, the root takes
    // index 1, which takes 2 and 3 for itself, and then the root takes 4 and 5. If a count
    // announces more sections than were loaded, at() throws instead of reading past the end. A
    // std::function is used because the lambda calls itself by name.
    std::function<CHmPart()> take = [&]() {
        CHmPart part = loaded.at(next++);
        const int count = part.m_nPendingSubParts;
        for (int i = 0; i < count; ++i)
            part.m_SubParts.push_back(take());
        part.m_nPendingSubParts = 0;
        // This must wait until the sub-objects are attached. A member whose colour was left out
        // because it equals the group's gets it back from the group here. Inner groups are
        // completed first, as take() returns them before the outer one gets this far.
        if (part.m_nType == HM_PT_COMPLEX)
            part.SetPropertiesToSubParts();
        return part;
    };
    // Only the first tree is returned. Sections after it are loaded but not used.
    return take();
}

// The options are global to the process, and several tests change the default colours and fill
// style. Resetting them both before and after each test keeps such a change from leaking into
// another test.
class PartFormat : public ::testing::Test
{
protected:
    void SetUp() override { HM_ResetOptions(); }
    void TearDown() override { HM_ResetOptions(); }
    CHmTestHost m_host;
};
} // namespace

TEST_F(PartFormat, DefaultObjectWritesExactlyTheAlwaysKeys)
{
    // With these at zero, the object's line colour, text colour and fill style equal the fixed
    // defaults, so their keys are left out. The options are set before the object is created.
    HM_GetOptions()->nDefLineColor = 0;
    HM_GetOptions()->nDefTextColor = 0;
    HM_GetOptions()->nDefFillStyle = 0;
    CHmPart part;
    const auto sections = ParseSections(Save(part));
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].first, "Part1");
    // The whole list is compared, so an added, missing or reordered key fails the test, not just a
    // wrong value.
    const std::vector<std::string> expected = {"Type", "Width", "Height", "ZHeight", "PosX",
                                               "PosY", "Rotation", "PosZ", "AppearFill"};
    EXPECT_EQ(Keys(sections[0].second), expected);
    EXPECT_EQ(ValueOf(sections[0].second, "Type"), "Rectangle");
    EXPECT_EQ(ValueOf(sections[0].second, "Width"), "100");
    EXPECT_EQ(ValueOf(sections[0].second, "PosZ"), "0");

    // Settings that differ from the fixed defaults show up, in their places.
    HM_GetOptions()->nDefLineColor = 0x112233;
    HM_GetOptions()->nDefTextColor = 0x0000FF;
    HM_GetOptions()->nDefFillStyle = 3;
    CHmPart styled;
    const auto withSettings = ParseSections(Save(styled));
    const std::vector<std::string> expectedStyled = {"Type", "Width", "Height", "ZHeight", "PosX", "PosY",
                                                     "Rotation", "PosZ", "LineColor", "FillStyle", "TextColor",
                                                     "AppearFill"};
    EXPECT_EQ(Keys(withSettings[0].second), expectedStyled);
    // Colours are written as 0x and six hex digits with leading zeros, so 0xFF appears as
    // 0x0000FF.
    EXPECT_EQ(ValueOf(withSettings[0].second, "LineColor"), "0x112233");
    EXPECT_EQ(ValueOf(withSettings[0].second, "TextColor"), "0x0000FF");
}

TEST_F(PartFormat, LibraryModeOmitsPlacementOfTopLevelOnly)
{
    CHmPart group;
    group.m_nType = HM_PT_COMPLEX;
    group.m_SubParts.emplace_back();
    // Library mode drops the position and rotation of the saved object itself. The sub-object
    // still writes its PosX of 100, because its place inside the group would otherwise be lost.
    const auto sections = ParseSections(Save(group, "Part1", true));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(ValueOf(sections[0].second, "PosX"), "<absent>");
    EXPECT_EQ(ValueOf(sections[0].second, "Rotation"), "<absent>");
    EXPECT_EQ(ValueOf(sections[1].second, "PosX"), "100");
}

TEST_F(PartFormat, ComplexObjectWritesSubSectionsDepthFirst)
{
    CHmPart inner;
    inner.m_nType = HM_PT_COMPLEX;
    inner.m_SubParts.resize(2);
    CHmPart outer;
    outer.m_nType = HM_PT_COMPLEX;
    outer.m_nGroupID = 7;
    outer.m_SubParts.push_back(inner);
    outer.m_SubParts.emplace_back();
    outer.m_SubParts.emplace_back();

    const auto sections = ParseSections(Save(outer, "Part5"));
    std::vector<std::string> names;
    for (const auto& s : sections)
        names.push_back(s.first);
    // Each level appends a dot and an index that starts at 1. A group's whole subtree comes before
    // its next sibling, so Part5.1.2 precedes Part5.2, and this is the order LoadTree needs.
    const std::vector<std::string> expected = {"Part5", "Part5.1", "Part5.1.1", "Part5.1.2", "Part5.2", "Part5.3"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(ValueOf(sections[0].second, "SubPartCount"), "3");
    EXPECT_EQ(ValueOf(sections[1].second, "SubPartCount"), "2");
    // Sub-objects carry their group's id.
    EXPECT_EQ(ValueOf(sections[4].second, "GroupID"), "7");

    // An empty group still writes its count as 0 instead of leaving the key out.
    CHmPart empty;
    empty.m_nType = HM_PT_COMPLEX;
    EXPECT_EQ(ValueOf(ParseSections(Save(empty))[0].second, "SubPartCount"), "0");
}

TEST_F(PartFormat, PolygonAndBillboardSurviveWithoutModel)
{
    CHmPart polygon;
    polygon.m_nType = HM_PT_POLYGON;
    polygon.m_Polygon.m_Points = {{0, 0}, {1000, 0}, {500, 1000}};
    // No model file is set on this object, so the flag must be written independently of the model
    // keys. The missing WrlPrototype below confirms that those were left out.
    polygon.m_bWrl3dAsBillboard = true;
    const std::string text = Save(polygon);
    const auto sections = ParseSections(text);
    EXPECT_NE(ValueOf(sections[0].second, "Polygon"), "<absent>");
    EXPECT_EQ(ValueOf(sections[0].second, "Wrl3dAsBillboard"), "1");
    EXPECT_EQ(ValueOf(sections[0].second, "WrlPrototype"), "<absent>");

    const CHmPart back = LoadTree(text);
    // This is an ASSERT because the next check indexes the third point.
    ASSERT_EQ(back.m_Polygon.m_Points.size(), 3u);
    EXPECT_EQ(back.m_Polygon.m_Points[2], CHmDPoint(500, 1000));
    EXPECT_TRUE(back.m_bWrl3dAsBillboard);
}

TEST_F(PartFormat, ModelKeysComeWithTheModel)
{
    CHmPart part;
    part.m_sWrlProto = m_host.RootPath() + "chair.x3d";
    part.m_fWrlProtoWidth = 2.0f;
    const auto kv = ParseSections(Save(part))[0].second;
    // The key is present with an empty value: setting a model file is enough to write it, even
    // without a prototype name. The width is written because it was changed, while the untouched
    // height is left out.
    EXPECT_EQ(ValueOf(kv, "WrlPrototype"), "");
    EXPECT_EQ(ValueOf(kv, "WrlProtoStd"), "0");
    EXPECT_EQ(ValueOf(kv, "WrlUseModelMaterial"), "1");
    EXPECT_EQ(ValueOf(kv, "WrlProtoWidth"), "2");
    EXPECT_EQ(ValueOf(kv, "WrlProtoHeight"), "<absent>");
}

TEST_F(PartFormat, GroupColoursSurviveSaveAndReload)
{
    // Id 0 is the harder case. A member read without a group id gets fixed defaults for its unset
    // colours, so a line colour left out as equal to the group's would come back as 0 instead of
    // 0x0000FF. Both ids must give the same colours after reloading.
    for (int groupId : {5, 0})
    {
        CHmPart group;
        group.m_nType = HM_PT_COMPLEX;
        group.m_nGroupID = groupId;
        group.m_clLineColor = 0x0000FF;
        group.m_clTextColor = 0x00FF00;
        group.m_nFillStyle = 2;
        group.m_SubParts.emplace_back();
        CHmPart& same = group.m_SubParts.back();
        same.m_clLineColor = 0x0000FF;
        same.m_clTextColor = 0x00FF00;
        same.m_nFillStyle = 2;
        // This may reallocate m_SubParts, so the reference named same must not be used from here
        // on.
        group.m_SubParts.emplace_back();
        // This colour differs from the group's, so it must be written and must not be overwritten
        // when the group passes its values down on load.
        group.m_SubParts.back().m_clLineColor = 0x123456;

        const std::string text = Save(group);
        const auto sections = ParseSections(text);
        if (groupId != 0)
        {
            // Equal to the group's: nothing to write.
            EXPECT_EQ(ValueOf(sections[1].second, "LineColor"), "<absent>");
        }
        const CHmPart back = LoadTree(text);
        ASSERT_EQ(back.m_SubParts.size(), 2u) << groupId;
        EXPECT_EQ(back.m_SubParts[0].m_clLineColor, 0x0000FFu) << groupId;
        EXPECT_EQ(back.m_SubParts[0].m_clTextColor, 0x00FF00u) << groupId;
        EXPECT_EQ(back.m_SubParts[0].m_nFillStyle, 2) << groupId;
        EXPECT_EQ(back.m_SubParts[1].m_clLineColor, 0x123456u) << groupId;
    }
}

TEST_F(PartFormat, ValuesRoundTrip)
{
    CHmPart part;
    part.m_nType = HM_PT_TABLE;
    part.m_nSubType = static_cast<int16_t>(200 * 256 + 3); // 200 columns: negative as 16 bits
    part.m_sCaption = "two\nlines";
    part.m_sComment = "note\nhere";
    // The top byte is set as well, so the test fails if the fill colour is cut to 24 bits on the
    // way out or back.
    part.SetFillColor(0xEF123456);
    part.m_nPrice = 1999;
    part.m_pFont = new CHmFont();
    part.m_pFont->m_dSize = 14;
    part.m_WrlTextureFiles.clear();
    // 12.5, 2.5 and 14 are exact in binary, so the checks after reloading can compare for equality
    // without a tolerance.
    part.m_dRotation3D = 12.5;
    part.m_fLineThick = 2.5f;
    const std::string text = Save(part);
    const auto kv = ParseSections(text)[0].second;
    // 200 * 256 + 3 is 51203, which as a signed 16-bit value is 51203 - 65536 = -14333. The text
    // holds the negative number, and reading it must give the same 16 bits.
    EXPECT_EQ(std::stoi(ValueOf(kv, "SubType")), static_cast<int16_t>(200 * 256 + 3));
    EXPECT_LT(std::stoi(ValueOf(kv, "SubType")), 0);
    // A raw line break would end the key's line and cut the caption, so it is written as a
    // backslash followed by n and turned back on load.
    EXPECT_EQ(ValueOf(kv, "Caption"), "two\\nlines");

    const CHmPart back = LoadTree(text);
    EXPECT_EQ(back.m_nSubType, part.m_nSubType);
    EXPECT_EQ(back.m_sCaption, CHmString("two\nlines"));
    EXPECT_EQ(back.m_sComment, CHmString("note\nhere"));
    EXPECT_EQ(back.GetFillColor(), 0xEF123456u);
    EXPECT_EQ(back.m_nPrice, 1999);
    ASSERT_NE(back.m_pFont, nullptr);
    EXPECT_EQ(back.m_pFont->m_dSize, 14.0);
    EXPECT_EQ(back.m_dRotation3D, 12.5);
    EXPECT_EQ(back.m_fLineThick, 2.5f);
    EXPECT_TRUE(back.m_bUsed);
}

// Legacy and broken inputs, each read the way older files need.
TEST_F(PartFormat, LegacyInputsTable)
{
    HM_GetOptions()->nDefFillColor = 0xD9FFFF;
    struct Case
    {
        const char* name;
        const char* body;
        int version;
        std::function<void(const CHmPart&)> check;
    };
    // Pairs of versions pin where a conversion stops: window 106 changes type at 600 but not at
    // 601, the '#' is split at 704 but not at 705, and the door thickness is filled in at 849 but
    // not at 850. Other rows probe the edges of one value. EmissiveColor 300 keeps 300 & 0xFF = 44
    // and -1 gives 255. Transparency 0.25 is read as a fraction and gives 25 percent, while an
    // absurdly large number ends at 100.
    const std::vector<Case> cases = {
        {"unset colours get fixed defaults", "Type=Rectangle\n", 1100,
         [](const CHmPart& p) {
             EXPECT_EQ(p.m_clLineColor, 0u);
             EXPECT_EQ(p.m_clTextColor, 0u);
             EXPECT_EQ(p.GetFillColor(), 0xD9FFFFu);
             EXPECT_EQ(p.m_nMatShininess, 20);
             EXPECT_EQ(p.m_nLineStyle, 0);
             EXPECT_EQ(p.m_nEmissiveColor, 0);
         }},
        {"group member keeps unset marks", "Type=Rectangle\nGroupID=4\n", 1100,
         [](const CHmPart& p) {
             // The group id alone makes the difference to the row above. The marks must survive
             // loading, so that the group can later fill in its own values.
             EXPECT_EQ(p.m_clLineColor, HM_COLOR_UNSET);
             EXPECT_EQ(p.m_nFillStyle, static_cast<int32_t>(HM_COLOR_UNSET));
         }},
        {"door height -1", "Type=Door\nZHeight=-1\nWidth=80\nHeight=3\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_dZHeight, 195.0); }},
        {"window height -1", "Type=Window\nZHeight=-1\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_dZHeight, 130.0); }},
        {"unknown library height -1", "Type=LibraryObject\nLibObjID=12\nZHeight=-1\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_dZHeight, 100.0); }},
        {"square door", "Type=Door\nWidth=80\nHeight=80\n", 1100,
         [](const CHmPart& p) {
             EXPECT_EQ(p.m_dHeight, 3.0);
             EXPECT_EQ(p.GetFillColor(), 0xFDFDFDu);
         }},
        {"huge position clamped", "PosX=200000000000\nZHeight=100000000001\nPosY=99999999999\n", 1100,
         [](const CHmPart& p) {
             // An out-of-range value is replaced by 100, not pulled back to the limit.
             // 200000000000 and 100000000001 are both replaced, while 99999999999 is kept as it
             // is.
             EXPECT_EQ(p.m_dPosX, 100.0);
             EXPECT_EQ(p.m_dZHeight, 100.0);
             EXPECT_EQ(p.m_dPosY, 99999999999.0);
         }},
        {"transparency fraction", "Transparency=0.25\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_AppearFill.m_Material1.m_nTransparency, 25); }},
        {"transparency unreadable keeps percent", "Transparency=abc\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_AppearFill.m_Material1.m_nTransparency, 0); }},
        {"transparency absurd is clamped", "Transparency=99999999999999\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_AppearFill.m_Material1.m_nTransparency, 100); }},
        {"emission keeps low byte", "EmissiveColor=300\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_nEmissiveColor, 300 & 0xFF); }},
        {"negative emission keeps low byte", "EmissiveColor=-1\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_nEmissiveColor, 255); }},
        {"version 600 window 106 becomes library object", "Type=Window\nLibObjID=106\n", 600,
         [](const CHmPart& p) { EXPECT_EQ(p.m_nType, HM_PT_LIBRARYOBJECT); }},
        {"version 601 window 106 stays", "Type=Window\nLibObjID=106\n", 601,
         [](const CHmPart& p) { EXPECT_EQ(p.m_nType, HM_PT_WINDOW); }},
        {"version 700 door handles", "Type=LibraryObject\nLibObjID=196\n", 700,
         [](const CHmPart& p) { EXPECT_EQ(p.m_nHandleType, 4); }},
        {"version 704 prototype split", "WrlProto=/m/chair.wrl#Chair#2\n", 704,
         [](const CHmPart& p) {
             // The split is at the first '#', so the rest, "Chair#2", keeps its own '#'.
             EXPECT_EQ(p.m_sWrlProto, CHmString("/m/chair.wrl"));
             EXPECT_EQ(p.m_sWrlPrototype, CHmString("Chair#2"));
         }},
        {"version 705 keeps hash", "WrlProto=/m/chair.wrl#Chair\n", 705,
         [](const CHmPart& p) { EXPECT_EQ(p.m_sWrlProto, CHmString("/m/chair.wrl#Chair")); }},
        {"version 719 fill colour from FillColor", "FillColor=0x00FF00\nAppearFill=\n", 719,
         [](const CHmPart& p) { EXPECT_EQ(p.GetFillColor(), 0x00FF00u); }},
        {"version 849 door thickness in cm", "Type=Door\nWidth=80\nHeight=3\n", 849,
         [](const CHmPart& p) { EXPECT_EQ(p.m_dThickness, 7.0); }},
        {"version 849 window colours", "Type=Window\nLineColor=0x0000FF\n", 849,
         [](const CHmPart& p) {
             // The old line colour moves to the fill. The line and front colours then become 0,
             // and the front colour is switched on.
             EXPECT_EQ(p.GetFillColor(), 0x0000FFu);
             EXPECT_EQ(p.m_clLineColor, 0u);
             EXPECT_EQ(p.GetFrontColor(), 0u);
             EXPECT_TRUE(p.m_bFrontColorEnable);
         }},
        {"version 850 door thickness kept", "Type=Door\nWidth=80\nHeight=3\n", 850,
         [](const CHmPart& p) { EXPECT_EQ(p.m_dThickness, 0.0); }},
        {"dimension line tag bit 1 cleared", "Type=MeasLine\nAppTag=3\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_nAppTag, 0); }},
        {"unknown type reads as rectangle", "Type=Spaceship\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_nType, HM_PT_RECTANGLE); }},
        {"unparsable number leaves field", "Width=wide\nHeight=12.5\n", 1100,
         [](const CHmPart& p) {
             // The unreadable width keeps the new object's 100, and the keys after it are still
             // read.
             EXPECT_EQ(p.m_dWidth, 100.0);
             EXPECT_EQ(p.m_dHeight, 12.5);
         }},
        {"texture list trailing bar", "WrlTextureFiles=/a.png|/b.png|\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_WrlTextureFiles.size(), 2u); }},
        {"library mask from page names", "Library=Chairs|Tables|\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_nLibraryMask, 1u << 30); }},
        {"empty library mask becomes 1", "Type=Rectangle\n", 1100,
         [](const CHmPart& p) { EXPECT_EQ(p.m_nLibraryMask, 1u); }},
        {"hostile sub-object count", "Type=ComplexObject\nSubPartCount=2000000000\n", 1100,
         [](const CHmPart& p) {
             // The announced 2000000000 is cut to the cap. The capacity check makes sure that the
             // number in the text doesn't drive how much memory is reserved.
             EXPECT_EQ(p.m_nPendingSubParts, CHmPart::kMaxSubPartCount);
             EXPECT_LE(p.m_SubParts.capacity(), 4096u);
         }},
    };
    for (const Case& c : cases)
    {
        // Adds the row's name to any failure inside its check, which runs in a lambda and would
        // otherwise not say which input was loaded.
        SCOPED_TRACE(c.name);
        c.check(Load(c.body, c.version));
    }
}

TEST_F(PartFormat, StandardLibraryTakesUnsetValuesFromSettings)
{
    HM_GetOptions()->nDefLineColor = 0x0A0B0C;
    HM_GetOptions()->nDefTextColor = 0x010203;
    HM_GetOptions()->nDefFillStyle = 4;
    const CHmPart library = Load("Type=Rectangle\n", 1100, HM_LOADFLAG_STANDARD_LIBRARY);
    EXPECT_EQ(library.m_clLineColor, 0x0A0B0Cu);
    EXPECT_EQ(library.m_clTextColor, 0x010203u);
    EXPECT_EQ(library.m_nFillStyle, 4);
    // The same text without the flag ignores the settings and gets 0, so a project's unset values
    // don't change with the user's current options.
    const CHmPart project = Load("Type=Rectangle\n", 1100, 0);
    EXPECT_EQ(project.m_clLineColor, 0u);
    EXPECT_EQ(project.m_nFillStyle, 0);
}

TEST_F(PartFormat, PayloadObjectsGetADefaultPayload)
{
    // The payload text can't be read, yet the library object still gets an object of the class
    // that belongs to its id, so the pointer is not null for it. The rectangle below has the key
    // too but gets no payload.
    const CHmPart stairs = Load("Type=LibraryObject\nLibObjID=65\nPayload=nonsense\n");
    ASSERT_NE(stairs.m_pPayload, nullptr);
    EXPECT_EQ(stairs.m_pPayload->GetClassName(), CHmString("StairsPayload"));
    const CHmPart plain = Load("Type=Rectangle\nPayload=\n");
    EXPECT_EQ(plain.m_pPayload, nullptr);
}

TEST_F(PartFormat, DeepNestingIsCutWithAClearFailure)
{
    // A chain deeper than the cap, built without recursion.
    CHmPart root;
    root.m_nType = HM_PT_COMPLEX;
    CHmPart* tip = &root;
    for (int i = 0; i < CHmPart::kMaxSubPartDepth + 10; ++i)
    {
        // tip stays valid because each m_SubParts receives exactly one element and is not touched
        // again once tip has moved down.
        tip->m_SubParts.emplace_back();
        tip = &tip->m_SubParts.back();
        tip->m_nType = HM_PT_COMPLEX;
    }
    // Starts as true, so the false expected below can only come from SaveToFile. okAfter starts as
    // false for the same reason.
    bool ok = true;
    const std::string text = Save(root, "Part1", false, nullptr, &ok);
    EXPECT_FALSE(ok);
    const auto sections = ParseSections(text);
    // The root plus kMaxSubPartDepth levels below it are written; the remaining ten levels are
    // cut.
    EXPECT_EQ(sections.size(), static_cast<size_t>(CHmPart::kMaxSubPartDepth + 1));
    // The file stays consistent: the last written object announces no sub-objects.
    EXPECT_EQ(ValueOf(sections.back().second, "SubPartCount"), "0");

    EXPECT_GT(root.GetSubPartDepth(), CHmPart::kMaxSubPartDepth);
    // Trimming reports true when it removed something. The depth counts levels below the root, so
    // a tree cut to exactly the cap is one that SaveToFile writes in full, as the second save
    // confirms.
    EXPECT_TRUE(root.TrimSubPartDepth());
    EXPECT_EQ(root.GetSubPartDepth(), CHmPart::kMaxSubPartDepth);
    bool okAfter = false;
    Save(root, "Part1", false, nullptr, &okAfter);
    EXPECT_TRUE(okAfter);
}
