// The registry of library files kept in the settings.
#include <gtest/gtest.h>

#include "foundation/ExternalLibraries.h"
#include "support/TestHost.h"

#include <QFile>

namespace {

// Each text goes through LoadFromString on a fresh option, and the return value and all three
// fields are compared, also for refused texts. ToString is then checked against the same layout.
TEST(ExtLibraryOption, TextForm)
{
    // The fields are the path, the enabled flag and the user-added flag, separated by bars. Only
    // an empty path makes the result false, and the flags are still taken over then: "|1|1"
    // returns false but leaves bUserAdded true.
    const struct
    {
        const char* text;
        bool result;
        const char* path;
        bool enabled;
        bool userAdded;
    } cases[] = {
        {"/home/u/Documents/Kitchens.vel|1|0", true, "/home/u/Documents/Kitchens.vel", true, false},
        {"/a.vel|0|1", true, "/a.vel", false, true},
        {"/bare.vel", true, "/bare.vel", true, false},   // missing fields keep the defaults
        {"/a.vel|yes|1", true, "/a.vel", false, true},   // only "1" is true
        {"/a.vel|1|1|extra|fields", true, "/a.vel", true, true},
        {"", false, "", true, false},
        {"|1|1", false, "", true, true},
    };
    for (const auto& c : cases) {
        // A new object for each row, so that missing fields show the defaults and not what the row
        // before left.
        CHmExtLibraryOption o;
        EXPECT_EQ(o.LoadFromString(c.text), c.result) << c.text;
        EXPECT_EQ(o.sPath, c.path) << c.text;
        EXPECT_EQ(o.bEnabled, c.enabled) << c.text;
        EXPECT_EQ(o.bUserAdded, c.userAdded) << c.text;
    }

    CHmExtLibraryOption o;
    o.sPath = "/data/x.vel";
    EXPECT_EQ(o.ToString(), "/data/x.vel|1|0");
    CHmExtLibraryOption back;
    // Both flags are turned away from their defaults first. Otherwise a reader that ignored them
    // would pass the round trip too.
    o.bEnabled = false;
    o.bUserAdded = true;
    ASSERT_TRUE(back.LoadFromString(o.ToString()));
    EXPECT_EQ(back.sPath, o.sPath);
    EXPECT_FALSE(back.bEnabled);
    EXPECT_TRUE(back.bUserAdded);
}

TEST(ExtLibraryOption, TypeFromExtension)
{
    // The case of the extension does not matter, as Big.VEL shows. The remote name decides only in
    // the row where the path is empty.
    const struct
    {
        const char* path;
        const char* remote;
        CHmExtLibraryOption::EType type;
    } cases[] = {
        {"Big.VEL", "", CHmExtLibraryOption::eObjectLibrary},
        {"Tiles.vetl", "", CHmExtLibraryOption::eTextureLibrary},
        {"Notes.txt", "", CHmExtLibraryOption::eOther},
        {"", "Stone.vetl", CHmExtLibraryOption::eTextureLibrary},
        {"Notes.txt", "Stone.vetl", CHmExtLibraryOption::eOther}, // the path's own extension wins
        {"", "", CHmExtLibraryOption::eOther},
    };
    for (const auto& c : cases) {
        CHmExtLibraryOption o;
        o.sPath = c.path;
        o.sRemoteFileName = c.remote;
        EXPECT_EQ(o.GetType(), c.type) << c.path << " " << c.remote;
    }
}

class ExternalLibrariesTest : public ::testing::Test
{
protected:
    // EXPECT_TRUE is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one. The file is closed when f goes out of scope, so its bytes are
    // written before a test registers the path.
    CHmString Write(const char* name, const QByteArray& bytes)
    {
        const CHmString path = m_Host.DataFolder() + name;
        QFile f{QString(path)};
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    CHmTestHost m_Host;
};

TEST_F(ExternalLibrariesTest, RegisteringMatchesPathsIgnoringCase)
{
    CHmExternalLibraries libs;
    CHmExtLibraryOption stored;
    stored.LoadFromString("/data/kitchens.vel|0|0");
    libs.AddItem(stored);
    // Adding a stored entry does not mark it present; the RegisterLibrary call below does.
    EXPECT_FALSE(libs.m_Items[0].bPresent);

    // The path differs from the stored one only in case, so the entry is updated in place. It
    // becomes present but keeps its spelling, its disabled state and bUserAdded false, despite the
    // true passed here.
    libs.RegisterLibrary("/Data/Kitchens.VEL", true);
    ASSERT_EQ(libs.m_Items.size(), 1u);
    EXPECT_TRUE(libs.m_Items[0].bPresent);
    EXPECT_FALSE(libs.m_Items[0].bUserAdded);
    EXPECT_FALSE(libs.m_Items[0].bEnabled);
    EXPECT_EQ(libs.m_Items[0].sPath, "/data/kitchens.vel");

    libs.RegisterLibrary("/data/Bath.vel", false);
    ASSERT_EQ(libs.m_Items.size(), 2u);
    EXPECT_EQ(libs.m_Items[1].sPath, "/data/Bath.vel");
    EXPECT_TRUE(libs.m_Items[1].bEnabled);
    EXPECT_TRUE(libs.m_Items[1].bPresent);

    // This entry is never registered, so it is the one RemoveNonPresentItems drops: three entries
    // become two, in their old order.
    CHmExtLibraryOption gone;
    gone.LoadFromString("/data/gone.vel");
    libs.AddItem(gone);
    libs.RemoveNonPresentItems();
    ASSERT_EQ(libs.m_Items.size(), 2u);
    EXPECT_EQ(libs.m_Items[1].sPath, "/data/Bath.vel");
}

TEST_F(ExternalLibrariesTest, HeaderGivesNameAndVersion)
{
    // The byte order mark and the blank line must not hide the section header. LibName appears
    // again under [Part], which catches a reader that runs on past the end of [LibSetup].
    const CHmString lib = Write("Kitchens.vel", "\xEF\xBB\xBF\n[LibSetup]\nFileVersion=1110\nLibName=Kitchens\n"
                                                "LibVersion=230\n\n[Part]\nLibName=not the header\n");
    // The section wanted comes second here, and "new" is no number, so the version stays at the
    // default of 100.
    const CHmString badVersion = Write("Odd.vel", "[Other]\nLibName=skipped\n[LibSetup]\nLibName=Odd\nLibVersion=new\n");
    const CHmString texture = Write("Tiles.vetl", "[TextureLib]\nName=x\n");

    CHmExternalLibraries libs;
    libs.RegisterLibrary(lib, false);
    libs.RegisterLibrary(badVersion, false);
    libs.RegisterLibrary(texture, false);
    // A path that cannot be read as a file still gets an entry, with an empty name and version
    // 100.
    libs.RegisterLibrary(m_Host.DataFolder() + "missing.vel", true);
    libs.RegisterLibrary(m_Host.DataFolder(), true); // a folder, not a file
    ASSERT_EQ(libs.m_Items.size(), 5u);
    EXPECT_EQ(libs.m_Items[0].sLibName, "Kitchens");
    EXPECT_EQ(libs.m_Items[0].nLibVersion, 230);
    EXPECT_EQ(libs.m_Items[1].sLibName, "Odd");
    EXPECT_EQ(libs.m_Items[1].nLibVersion, 100);
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(libs.m_Items[i].sLibName, "") << i;
        EXPECT_EQ(libs.m_Items[i].nLibVersion, 100) << i;
    }

    EXPECT_TRUE(libs.m_Items[0].CanBeLoadedForType(CHmExtLibraryOption::eObjectLibrary));
    EXPECT_FALSE(libs.m_Items[2].CanBeLoadedForType(CHmExtLibraryOption::eObjectLibrary));
    EXPECT_TRUE(libs.m_Items[2].CanBeLoadedForType(CHmExtLibraryOption::eTextureLibrary));
    // The missing file has the extension of an object library, yet it is refused: the extension
    // alone is not enough.
    EXPECT_FALSE(libs.m_Items[3].CanBeLoadedForType(CHmExtLibraryOption::eObjectLibrary));
    libs.m_Items[0].bEnabled = false;
    EXPECT_FALSE(libs.m_Items[0].CanBeLoadedForType(CHmExtLibraryOption::eObjectLibrary));
}

} // namespace
