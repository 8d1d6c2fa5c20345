// At start the core loads the standard library, the registered libraries and
// then the user's own; the registry in the settings decides which files
// count. These cases follow a start-up from the files on disk to the
// answers the objects get, including the ways files used to be lost.

#include "LibraryTestSupport.h"

#include "foundation/ExternalLibraries.h"
#include "foundation/Options.h"
#include "foundation/MyIniFile.h"
#include "libraries/TextureLibrary.h"
#include "support/FullDiskScope.h"

#include <filesystem>

using namespace vellomar_library_test;

namespace {

// Both objects name a built-in page by its key, so loading them adds no page of its own to the
// library.
const char* const kStandard = "[LibSetup]\nFileVersion=1110\nLibName=Standard\n\n"
                              "[Part1]\nType=LibraryObject\nLibObjID=26\nCaption=Round table\nWidth=90\n"
                              "Height=90\nZHeight=75\nLibrary=Tables\n\n"
                              "[Part2]\nType=LibraryObject\nLibObjID=47\nCaption=Single bed\nWidth=90\n"
                              "Height=200\nZHeight=45\nLibrary=Bedroom\n";

// The page has a unique name in the file, which must arrive unchanged after a start.
const char* const kUserLib = "[LibSetup]\nFileVersion=1110\nPage0=Mine\nUniquePageName0={mine}\n\n"
                             "[Part1]\nType=Box\nCaption=My box\n";

} // namespace

// Gives each case the start-up call and the registry it works on. The registry belongs to the
// settings and is read during the start, so files and entries have to be in place before Start()
// is called.
class StandardLibraries : public LibraryTest
{
protected:
    void Start() { m_pCore->InitObjectLibraryContent(m_sData, m_Host.DocsFolder()); }
    CHmExternalLibraries& Registry() { return HM_GetOptions()->extLibraries; }
};

TEST_F(StandardLibraries, RegistryEntryTextFormRoundTrips)
{
    CHmExtLibraryOption entry;
    entry.sPath = "/home/u/Documents/Kitchens.vel";
    // The text form is path, enabled, added by the user, separated by bars. A new entry is enabled
    // and not added by the user, hence "|1|0".
    EXPECT_EQ(entry.ToString().str(), "/home/u/Documents/Kitchens.vel|1|0");

    CHmExtLibraryOption bare;
    // A bare path is accepted and keeps the defaults for the two flags, while an empty text is
    // refused.
    EXPECT_TRUE(bare.LoadFromString("/x/a.vel"));
    EXPECT_TRUE(bare.bEnabled);
    EXPECT_FALSE(bare.bUserAdded);
    EXPECT_FALSE(bare.LoadFromString(""));
    CHmExtLibraryOption off;
    // Anything but a recognised number counts as off, so "yes" disables the library. Fields after
    // the third are ignored.
    EXPECT_TRUE(off.LoadFromString("/x/a.vel|yes|1|extra"));
    EXPECT_FALSE(off.bEnabled);
    EXPECT_TRUE(off.bUserAdded);

    // The type comes from the extension without regard to case: 1 for vel, 2 for vetl, 0 for
    // others. With an empty path the remote file name decides.
    struct Case { const char* path; const char* remote; int type; };
    for (const Case& c : {Case{"Big.VEL", "", 1}, Case{"Tiles.vetl", "", 2}, Case{"Notes.txt", "", 0},
                          Case{"", "Stone.vetl", 2}})
    {
        CHmExtLibraryOption o;
        o.sPath = c.path;
        o.sRemoteFileName = c.remote;
        EXPECT_EQ(o.GetType(), c.type) << c.path << c.remote;
    }
}

TEST_F(StandardLibraries, RegisteringAKnownPathInOtherCaseMarksItPresentOnly)
{
    CHmExtLibraryOption known;
    known.LoadFromString("/data/kitchens.vel|0|1");
    Registry().AddItem(known);
    // Paths compare without regard to case, so no second entry appears. The library the user
    // switched off stays off and keeps its mark as added by the user; finding the file again just
    // sets bPresent.
    Registry().RegisterLibrary("/Data/Kitchens.VEL", false);
    ASSERT_EQ(Registry().m_Items.size(), 1u);
    EXPECT_TRUE(Registry().m_Items[0].bPresent);
    EXPECT_TRUE(Registry().m_Items[0].bUserAdded);
    EXPECT_FALSE(Registry().m_Items[0].bEnabled);
}

TEST_F(StandardLibraries, StartLoadsTheStandardThenRegisteredThenUserObjects)
{
    m_Host.WriteFile("data/Library.vel", kStandard);
    m_Host.WriteFile("data/Kitchens.vel", "[LibSetup]\nLibName=Kitchens\nPage0=Kitchen\n\n"
                                          "[Part1]\nType=Box\nCaption=Sink unit\n");
    // A file of this name in the data folder is not loaded as a registered library, even in lower
    // case, so its caption must not turn up.
    m_Host.WriteFile("data/userlib.vel", "[LibSetup]\n\n[Part1]\nType=Box\nCaption=Never\n");
    m_Host.WriteFile("documents/Vellomar/UserLib.vel", kUserLib);
    Start();

    CHmUserLibrary& lib = m_pCore->m_UserLibrary;
    EXPECT_EQ(Captions(lib), (std::vector<std::string>{"Round table", "Single bed", "Sink unit", "My box"}));
    // The two standard objects and the one from Kitchens come first, so the user's part starts at
    // index 3. Saving and reloading the user library depend on this border.
    EXPECT_EQ(lib.m_nFirstUserIndex, 3);
    // An object's page is a bit in its mask: Bedroom is bit 7, and the kitchen page below is bit
    // 8.
    EXPECT_EQ(lib.m_Parts[1].m_nLibraryMask, 1u << 7);
    // The file's page "Kitchen" is the built-in page of that key.
    EXPECT_EQ(lib.m_Parts[2].m_nLibraryMask, 1u << 8);
    ASSERT_EQ(lib.m_Pages.size(), 1u);
    EXPECT_EQ(lib.m_Pages[0].m_sUniqueName.str(), "{mine}");
    // Kitchens.vel was found in the data folder without an entry and registered itself. The
    // standard library and the user's own file get no entry.
    ASSERT_EQ(Registry().m_Items.size(), 1u);
    EXPECT_EQ(Registry().m_Items[0].sLibName.str(), "Kitchens");

    // The objects' answers by library id.
    EXPECT_EQ(m_pCore->GetLibObjName(47).str(), "Single bed");
    EXPECT_DOUBLE_EQ(m_pCore->GetLibObjZHeight(26), 75);
    // An unknown id answers -1, which keeps it apart from a real height of 0.
    EXPECT_DOUBLE_EQ(m_pCore->GetLibObjZHeight(999), -1);
    EXPECT_TRUE(m_pCore->GetLibObjName(0).IsEmpty());
    CHmPart part;
    part.m_nLibObjID = 26;
    // A built-in page bit makes LibSetCaption take the library's name. With bit 30 alone the
    // caption stays as the user wrote it, and as soon as any built-in bit is set beside it, as in
    // the last case, the library's name wins again.
    part.m_nLibraryMask = 1u << 5;
    part.LibSetCaption();
    EXPECT_EQ(part.m_sCaption.str(), "Round table");
    part.m_sCaption = "Mine";
    part.m_nLibraryMask = 1u << 30;
    part.LibSetCaption();
    EXPECT_EQ(part.m_sCaption.str(), "Mine");
    part.m_nLibraryMask = (1u << 30) | 2u;
    part.LibSetCaption();
    EXPECT_EQ(part.m_sCaption.str(), "Round table");
}

TEST_F(StandardLibraries, DisabledAndSharedFolderLibrariesFollowTheirRules)
{
    m_Host.WriteFile("data/Library.vel", kStandard);
    const CHmString shared = CHmTextureLibrary::GetDownloadTextureFolder();
    m_Host.WriteFile("data/Off.vel", "[LibSetup]\n\n[Part1]\nType=Box\nCaption=Off\n");
    ASSERT_TRUE(shared.StartsWith(m_Host.RootPath()));
    // WriteFile takes a path relative to the test root, so the root is cut off the absolute
    // folder. The check before makes sure that the folder really starts with it.
    m_Host.WriteFile((shared.Mid(m_Host.RootPath().Length()) + "userlib.vel").c_str(),
                     "[LibSetup]\n\n[Part1]\nType=Box\nCaption=Shared\n");
    m_Host.WriteFile("data/UserLib.vel", "[LibSetup]\n\n[Part1]\nType=Box\nCaption=Never\n");
    CHmExtLibraryOption off;
    off.LoadFromString(m_sData + "Off.vel|0|0");
    // Registered as disabled before the start, so the scan of the data folder meets a known entry
    // and must not switch it on.
    Registry().AddItem(off);
    Start();
    const std::vector<std::string> captions = Captions(m_pCore->m_UserLibrary);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Off"), 0);
    // The name userlib.vel is passed over in the data folder but not in the shared one, so
    // "Shared" loads and "Never" does not.
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Shared"), 1);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Never"), 0);
    // The disabled library keeps its entry and the shared one gains one; the skipped file has
    // none.
    EXPECT_EQ(Registry().m_Items.size(), 2u);
}

TEST_F(StandardLibraries, UserAddedLibrariesElsewhereAreKeptAndMissingOnesDropped)
{
    m_Host.WriteFile("data/Library.vel", kStandard);
    const CHmString mine = m_Host.WriteFile("mine/Mine.vel", "[LibSetup]\n\n[Part1]\nType=Box\nCaption=Kept\n");
    const CHmString tiles = m_Host.WriteFile("mine/Tiles.vetl", "[TextureLib]\n\n[Page1]\nName=My tiles\n");
    // All three entries are enabled and marked as added by the user, and lie outside the data
    // folder. The first two files exist; the third was never written, and its entry must go.
    for (const CHmString& text : {mine + "|1|1", tiles + "|1|1", m_Host.RootPath() + "gone.vel|1|1"})
    {
        CHmExtLibraryOption entry;
        entry.LoadFromString(text);
        Registry().AddItem(entry);
    }
    Start();
    ASSERT_EQ(Registry().m_Items.size(), 2u);
    EXPECT_EQ(Registry().m_Items[0].sPath.str(), mine.str());
    EXPECT_EQ(Registry().m_Items[1].sPath.str(), tiles.str());
    const std::vector<std::string> captions = Captions(m_pCore->m_UserLibrary);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Kept"), 1);
    // A vetl file goes to the texture library, so its page is looked up there and not among the
    // objects.
    EXPECT_NE(HM_GetTextureLibrary()->FindPage("My tiles"), nullptr);
}

TEST_F(StandardLibraries, WithoutAStandardLibraryTheUserPartIsStillSavedAndLoadedOnce)
{
    m_Host.WriteFile("documents/Vellomar/UserLib.vel", kUserLib);
    Start();
    CHmUserLibrary& lib = m_pCore->m_UserLibrary;
    EXPECT_EQ(Captions(lib), std::vector<std::string>{"My box"});
    // Reloading has to replace the user's part. Doing it twice would show copies piling up in a
    // library where the user's objects start at index 0.
    lib.ReloadUserLibrary();
    lib.ReloadUserLibrary();
    EXPECT_EQ(Captions(lib), std::vector<std::string>{"My box"});

    *lib.GetNewObject(nullptr, true) = MakeLibPart("Added");
    lib.SaveUserLibrary();
    // The reload reads the file again, so "Added" can only be in the list if the save wrote it.
    lib.ReloadUserLibrary();
    EXPECT_EQ(Captions(lib), (std::vector<std::string>{"My box", "Added"}));

    // A private library never writes over the user's file.
    CHmUserLibrary editor;
    // The editor's library points at the same folder as the core's. After its save the file must
    // still hold the core's objects and not "editor".
    editor.m_sUserFolder = lib.m_sUserFolder;
    AddParts(editor, {MakeLibPart("editor")});
    editor.SaveUserLibrary();
    lib.ReloadUserLibrary();
    EXPECT_EQ(Captions(lib), (std::vector<std::string>{"My box", "Added"}));
}

TEST_F(StandardLibraries, ReloadingTheUserLibraryKeepsTheStandardObjects)
{
    m_Host.WriteFile("data/Library.vel", kStandard);
    m_Host.WriteFile("documents/Vellomar/UserLib.vel", kUserLib);
    Start();
    const std::vector<std::string> once = Captions(m_pCore->m_UserLibrary);
    m_pCore->m_UserLibrary.ReloadUserLibrary();
    // Comparing the whole list in order catches standard objects that are lost as well as user
    // objects that are loaded twice.
    EXPECT_EQ(Captions(m_pCore->m_UserLibrary), once);
}

// A user library of several of the writer's blocks saved onto a disk that
// fills up after the first: with the blocks written on a second thread (as
// when a core is free) and inline (a busy machine), the save says so, the
// earlier file stays as it was and no temporary file is left. Before the
// mend the second-thread case wrote every later line past its block's end.
TEST_F(StandardLibraries, ALargeUserLibrarySavedOntoAFullDiskFailsWithAMessageAndKeepsTheOldFile)
{
    m_Host.WriteFile("documents/Vellomar/UserLib.vel", kUserLib);
    Start();
    CHmUserLibrary& lib = m_pCore->m_UserLibrary;
    // 2400 captions of at least 1900 characters make over 4.5 million bytes, enough for the more
    // than four blocks checked at the end.
    const std::string caption(1900, 'c');
    for (int i = 0; i < 2400; ++i)
        *lib.GetNewObject(nullptr, true) = MakeLibPart((caption + std::to_string(i)).c_str());
    const CHmString path = lib.GetUserLibraryFile();
    const CHmIniWriter::EWriteBehind before = CHmIniWriter::GetWriteBehind();
    for (const auto policy : {CHmIniWriter::EWriteBehind::eAlways, CHmIniWriter::EWriteBehind::eNever})
    {
        SCOPED_TRACE(policy == CHmIniWriter::EWriteBehind::eAlways ? "second thread" : "inline");
        // Each pass expects exactly one message box, so the one from the pass before has to be
        // cleared.
        m_Host.ClearRecords();
        CHmIniWriter::SetWriteBehind(policy);
        bool saved;
        {
            // Room for one and a half blocks lets the first block through and makes the second one
            // fail. The inner braces lift the limit again before the files are examined.
            CHmFullDiskScope full(CHmIniWriter::kFileBlockSize + CHmIniWriter::kFileBlockSize / 2);
            saved = lib.SaveUserLibrary();
        }
        // The policy is shared by all writers. It is put back before the checks, because a failing
        // ASSERT leaves the test at once and would otherwise pass the setting on to later cases.
        CHmIniWriter::SetWriteBehind(before);
        EXPECT_FALSE(saved);
        ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
        EXPECT_TRUE(m_Host.MsgBoxes()[0].message.StartsWith("The user library could not be saved:"))
            << m_Host.MsgBoxes()[0].message.c_str();
        EXPECT_EQ(CHmTestHost::ReadFile(path), std::string(kUserLib));
        // Counts what lies in the user's folder apart from the .keep placeholder; the one entry
        // left must be UserLib.vel itself.
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(path.ExtractFileFolder().str()))
            entries += entry.path().filename() != ".keep" ? 1 : 0;
        EXPECT_EQ(entries, 1u) << "a temporary file is left";
    }
    // With room again, the same library is saved whole.
    EXPECT_TRUE(lib.SaveUserLibrary());
    EXPECT_GT(std::filesystem::file_size(path.str()), 4 * CHmIniWriter::kFileBlockSize);
}
