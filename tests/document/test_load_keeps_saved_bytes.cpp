// A faster loader must keep every value it reads: a large project whose
// objects differ in which keys they carry (captions, colours, appearances
// with textures, fonts, comments, links, prices, payloads, models, polygons,
// groups and tables) and the committed fixtures are loaded and saved, and the
// bytes are compared with the sizes and hashes recorded from the loader as it
// was before; for the large project, loading that save and saving once more
// must give the same bytes again. Objects that lack a key follow objects that have it, so a loader that
// reused one object's memory for the next and forgot to clear a value shows
// up here. To record the table anew, run with VELLOMAR_RECORD_LOADED_BYTES set
// to the table's path; only do that when a change of what is loaded is meant.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "support/TestHost.h"
#include "support/TextDiff.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

CHmPart MakeVaried(int o)
{
    static const int kinds[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE,  HM_PT_LIBRARYOBJECT, HM_PT_POLYGON,
                                HM_PT_DOOR,      HM_PT_WINDOW,  HM_PT_LABEL,         HM_PT_LINE,
                                HM_PT_MEASLINE,  HM_PT_ANGLE,   HM_PT_POLYLINE,      HM_PT_HEXAGON};
    static const char* const captions[] = {"", "Chair", "Two\nlines", "A much longer caption of a cupboard"};
    CHmPart part;
    part.m_bUsed = true;
    part.m_nType = static_cast<int16_t>(kinds[o % 12]);
    part.m_dPosX = o % 97 * 13.25;
    part.m_dPosY = o / 97 * 21.0 - 300.5;
    part.m_dPosZ = o % 4 == 0 ? 12.5 : 0.0;
    part.m_dWidth = 10 + (o * 7) % 300;
    part.m_dHeight = 5 + (o * 11) % 200 + 0.125;
    part.m_dZHeight = 40 + (o * 13) % 220;
    part.m_dRotation = (o * 37) % 360 + (o % 3) * 0.1;
    part.m_sCaption = captions[o % 4];
    if (part.m_nType == HM_PT_LIBRARYOBJECT)
        part.m_nLibObjID = o % 2 ? 5 : 65; // 65 carries a stairs payload
    if (o % 3 == 0)
        part.SetFillColor(0x102030u * static_cast<unsigned>(1 + o % 7));
    if (o % 5 == 0)
    {
        part.m_AppearFill.m_Material1.m_sTexture = "/nowhere/textures/oak.jpg";
        part.m_AppearFill.m_nTiling = 1;
        part.m_AppearFill.m_dTileWidth = 40 + o % 9;
        part.m_AppearFill.m_nLayoutAngle = o % 90;
        part.m_AppearFill.m_sTextureName = "Oak";
    }
    if (o % 6 == 1)
    {
        part.m_bFrontColorEnable = true;
        part.SetFrontColor(0x405060u + static_cast<unsigned>(o % 97));
        part.m_AppearFront.m_Material1.m_nTransparency = o % 40;
    }
    if (o % 7 == 2)
    {
        part.m_clLineColor = 0x336699u;
        part.m_clTextColor = 0x112233u;
        part.m_nLineStyle = 2;
        part.m_nFillStyle = 3;
        part.m_fLineThick = 2.5f;
        part.m_nEmissiveColor = 7;
        part.m_clMatSpecular = 0x202020u;
        part.m_nMatShininess = 55;
    }
    if (o % 8 == 3)
    {
        part.m_pFont = new CHmFont();
        part.m_pFont->m_dSize = 9 + o % 12;
        part.m_pFont->m_bBold = true;
    }
    if (o % 9 == 4)
    {
        part.m_sComment = "Ordered\nin March";
        part.m_sCustomID = CHmString("ID-") + CHmString(o);
        part.m_nPrice = 1999 + o;
    }
    if (o % 10 == 5)
    {
        part.m_sFileLink = "https://example.org/item";
        part.m_nLocked = 3;
        part.m_sUnlockPassword = "secret";
        part.m_nAppTag = 4;
        part.m_nSpecificDisability = 1;
        part.m_nSnapRegion = 2;
    }
    if (o % 11 == 6)
    {
        part.m_sWrlProto = "/nowhere/models/chair.wrl";
        part.m_sWrlPrototype = "Chair";
        part.m_fWrlProtoWidth = 1.5f;
        part.m_fWrlProtoOffZ = -0.25f;
        part.m_bWrlUseModelMaterial = false;
    }
    if (o % 13 == 7)
    {
        part.m_dActiveWidth = 12;
        part.m_dRotation3D = 15;
        part.m_dThickness = 4.5;
        part.m_nSubType = 2;
        part.m_bDoorframe = true;
    }
    if (part.m_nType == HM_PT_POLYGON || part.m_nType == HM_PT_POLYLINE)
        part.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(800, 1000),
                                   CHmDPoint(0, 700 + o % 200)};
    if (part.m_nType == HM_PT_ANGLE)
        part.m_dAngle = 30 + o % 100;
    return part;
}

void FillVaried(CHmProject& p)
{
    while (p.GetFloorCount() < 2)
        p.m_Floors.push_back(new CHmFloor());
    for (int f = 0; f < 2; ++f)
    {
        CHmFloor* floor = p.m_Floors[static_cast<size_t>(f)];
        floor->m_Layers.AddLayer("Furniture");
        for (int o = 0; o < 1500; ++o)
        {
            CHmPart* part = floor->GetNewObject(nullptr, true);
            *part = MakeVaried(o + f);
            if (o % 17 == 0)
                part->m_nLayer = 1;
            if (o % 19 == 0)
                part->m_bSnapToWall = true;
            if (o % 50 == 10)
            {
                // A group of three, the middle one a group itself.
                part->m_nType = HM_PT_COMPLEX;
                part->m_nGroupID = 100 + o;
                part->m_SubParts = {MakeVaried(o + 1), MakeVaried(o + 2), MakeVaried(o + 3)};
                part->m_SubParts[1].m_nType = HM_PT_COMPLEX;
                part->m_SubParts[1].m_SubParts = {MakeVaried(o + 4)};
            }
            if (o % 50 == 30)
            {
                part->m_nType = HM_PT_TABLE;
                part->m_pPayload = nullptr;
                part->SetTableRowsCols(2, 3);
            }
        }
    }
}

std::string Fingerprint(const std::string& bytes)
{
    const QByteArray hash = QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                     QCryptographicHash::Sha256);
    return std::to_string(bytes.size()) + " " + hash.toHex().toStdString();
}

class LoadKeepsSavedBytes : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;

    void SetUp() override { HM_GetCore(); }

    std::map<std::string, std::string> m_Got;

    // Loads `path`, saves it plain and returns the bytes.
    std::string LoadAndSave(const CHmString& path, const char* out)
    {
        CHmProject loaded;
        loaded.m_bReportErrors = false;
        EXPECT_TRUE(loaded.LoadFromFile(path, nullptr, nullptr, false, 0)) << loaded.GetLastError().c_str();
        const CHmString target = host.DataPath(out);
        EXPECT_TRUE(loaded.SaveToFile(target, false, nullptr)) << loaded.GetLastError().c_str();
        loaded.RemoveTempFiles();
        return CHmTestHost::ReadFile(target);
    }

    // The file loaded and saved: the save is recorded under name. With
    // twice, loading that save and saving again must repeat it.
    std::string Check(const std::string& name, const CHmString& path, bool twice)
    {
        const std::string once = LoadAndSave(path, "once.vep");
        if (twice)
            HmExpectSameText(once, LoadAndSave(host.DataPath("once.vep"), "twice.vep"));
        m_Got[name] = Fingerprint(once);
        return once;
    }

    void CompareWithTable()
    {
        const std::string tablePath = std::string(VELLOMAR_TEST_DATA) + "/loaded-bytes.txt";
        if (const char* record = std::getenv("VELLOMAR_RECORD_LOADED_BYTES"))
        {
            std::ofstream out(record, std::ios::app);
            for (const auto& [name, print] : m_Got)
                out << name << " " << print << "\n";
            GTEST_SKIP() << "recorded into " << record;
        }
        std::map<std::string, std::string> want;
        std::ifstream in(tablePath);
        std::string name, size, hash;
        while (in >> name >> size >> hash)
            want[name] = size + " " + hash;
        for (const auto& [key, print] : m_Got)
        {
            ASSERT_TRUE(want.count(key)) << key << " is not in " << tablePath;
            EXPECT_EQ(print, want.at(key)) << key;
        }
    }
};

} // namespace

TEST_F(LoadKeepsSavedBytes, AVariedProjectLoadsToTheRecordedBytes)
{
    for (bool archive : {false, true})
    {
        SCOPED_TRACE(archive ? "archive" : "plain");
        CHmProject p;
        FillVaried(p);
        p.m_bReportErrors = false;
        const CHmString saved = host.DataPath(archive ? "varied-archive.vep" : "varied.vep");
        ASSERT_TRUE(p.SaveToFile(saved, archive, nullptr)) << p.GetLastError().c_str();
        const std::string text = Check(archive ? "varied:archive" : "varied:plain", saved, true);
        ASSERT_GT(text.size(), 500000u);
        // Every kind of key is in the text, so the comparison covers it.
        for (const char* key : {"\nFont=", "\nComment=", "\nPayload=", "\nWrlProto=", "\nSubPartCount=3",
                                "\nUnlockPassword=", "\nPolygon=", "\nAppearFront=", "\nLineThick=", "\nLayer="})
            EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    CompareWithTable();
}

TEST_F(LoadKeepsSavedBytes, EveryFixtureLoadsToTheRecordedBytes)
{
    const QString data = QStringLiteral(VELLOMAR_TEST_DATA);
    const QStringList names = QDir(data).entryList({QStringLiteral("*.vep")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names)
    {
        SCOPED_TRACE(name.toStdString());
        // Not twice: a fixture whose pictures enter the resize cache on the
        // first load writes that cache's (empty) section once more than a
        // save of the save does.
        Check(name.toStdString(), CHmString(data + "/" + name), false);
    }
    CompareWithTable();
}

// The path answers of one load are remembered by the text that was stored:
// objects sharing a texture all get the one copy in the project's folder, a
// second load of another file copies anew into its own folder, and a missing
// texture stays missing for every object that names it.
TEST_F(LoadKeepsSavedBytes, ObjectsSharingATextureAllGetItsCopyInEveryLoad)
{
    // A picture of a library folder the user chose, which a project carries.
    HM_GetOptions()->listLibAdd.push_back(host.RootPath() + "outside/");
    const CHmString texture = host.WriteFile("outside/oak.jpg", std::string("\xFF\xD8\xFF\xE0 oak", 8));
    CHmProject p;
    p.m_bReportErrors = false;
    for (int o = 0; o < 6; ++o)
    {
        CHmPart* part = p.GetFloor()->GetNewObject(nullptr, true);
        part->m_bUsed = true;
        part->m_AppearFill.m_Material1.m_sTexture = o % 3 == 2 ? CHmString("/nowhere/gone.jpg") : texture;
    }
    const CHmString saved = host.DataPath("shared.vep");
    ASSERT_TRUE(p.SaveToFile(saved, false, nullptr));
    // Two loads side by side, each into a folder of its own.
    CHmProject loaded[2];
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        loaded[round].m_bReportErrors = false;
        CHmMissingFileList missing;
        ASSERT_TRUE(loaded[round].LoadFromFile(saved, &missing, nullptr, false, 0));
        const std::vector<CHmPart>& parts = loaded[round].GetFloor()->m_Parts;
        ASSERT_EQ(parts.size(), 6u);
        const CHmString copy = parts[0].GetTexture();
        EXPECT_TRUE(CHmUtils::ContainsPath(copy, loaded[round].m_sStoragePath)) << copy.c_str();
        EXPECT_TRUE(host.FileExists(copy));
        for (size_t o = 0; o < parts.size(); ++o)
        {
            if (o % 3 == 2)
                EXPECT_TRUE(parts[o].GetTexture().str().find("gone.jpg") != std::string::npos);
            else
                EXPECT_EQ(parts[o].GetTexture(), copy);
        }
        EXPECT_EQ(missing.size(), 1u);
    }
    EXPECT_NE(loaded[0].m_sStoragePath, loaded[1].m_sStoragePath);
    for (CHmProject& project : loaded)
        project.RemoveTempFiles();
}
