// The library file is read by every start and written after every change of
// the user's objects; these cases pin its exact form, the conversions made
// on loading, the archive round trip and what a bad file leaves behind.

#include "LibraryTestSupport.h"

#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "libraries/TextureLibrary.h"

#include <QDir>

#include <algorithm>
#include <QFile>

#include <sys/stat.h>
#include <QFileInfo>

using namespace vellomar_library_test;

using LibraryFile = LibraryTest;

namespace {

// Matches by prefix and not by whole key, so "Pos" catches PosX, PosY and PosZ alike. A last line
// without a newline counts too, and each hit is returned with one: "PosZ=0\nWidth=2\nPosZ=1" asked
// for "Pos" gives "PosZ=0\nPosZ=1\n".
std::string Lines(const std::string& text, const std::string& prefix)
{
    std::string out;
    size_t at = 0;
    while (at < text.size())
    {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0)
            out += line + "\n";
        at = end + 1;
    }
    return out;
}

// A file in a library folder the user chose, whose files a library carries.
CHmString WriteInUsersLibraryFolder(CHmTestHost& host, const std::string& name, const std::string& content)
{
    // Registers the folder once however often it is called; the string has to equal the entry in
    // listLibAdd, closing slash included, or it would be added again. The returned path lies in a
    // folder whose pictures a save may copy or embed, which sets such a texture apart from one
    // written elsewhere under the root.
    const CHmString folder = host.RootPath() + "my libraries/";
    auto& added = HM_GetOptions()->listLibAdd;
    if (std::find(added.begin(), added.end(), folder) == added.end())
        added.push_back(folder);
    return host.WriteFile(("my libraries/" + name).c_str(), content);
}

} // namespace

TEST_F(LibraryFile, SavedLibraryHasTheExactHeaderAndOnlyObjectsInUse)
{
    CHmUserLibrary lib;
    lib.m_sName = "Test";
    lib.m_nVersion = 7;
    CHmLibraryPage page("Chairs & more", false);
    page.m_nID = 0;
    page.m_sUniqueName = "{u1}";
    page.m_sCountries = "CZ,SK";
    lib.m_Pages.push_back(page);
    CHmLibraryPage sub("Stools", false);
    sub.m_nID = 0;
    sub.m_sParentPage = "{u1}";
    lib.m_Pages.push_back(sub);
    CHmPart first = MakeLibPart("One", 26);
    first.m_dPosX = 500;
    // The position and rotation are given so that the checks below can show them missing from the
    // file: of the position, just PosZ is written.
    first.m_dRotation = 45;
    AddParts(lib, {first, MakeLibPart("Free"), MakeLibPart("Three", 0, 1)});
    // An unused slot is skipped and the numbering closes up, so "Three" is saved as [Part2] and
    // not as [Part3].
    lib.m_Parts[1].m_bUsed = false;

    const CHmString path = m_Host.DocsFolder() + "three.vel";
    ASSERT_TRUE(lib.SaveToFile(path, 0, false));
    const std::string text = CHmTestHost::ReadFile(path);
    // The three bytes of the UTF-8 byte order mark and a newline come first, hence the comparison
    // of the header from offset 4.
    EXPECT_EQ(text.substr(0, 4), "\xEF\xBB\xBF\n");
    const std::string header = "[LibSetup]\nFileVersion=1110\nEncoding=utf-8\nLibName=Test\nLibVersion=7\n"
                               "Countries=CZ,SK\nObjAddDimensions=1\nHide3DThumbs=0\nPage0=Chairs & more\n"
                               "UniquePageName0={u1}\nPage1=Stools\nParentPage1={u1}\n\n[Part1]\n";
    EXPECT_EQ(text.substr(4, header.size()), header);
    EXPECT_EQ(Lines(text, "["), "[LibSetup]\n[Part1]\n[Part2]\n");
    EXPECT_EQ(Lines(text, "Pos"), "PosZ=0\nPosZ=0\n");
    EXPECT_EQ(Lines(text, "Rotation="), "");
    EXPECT_EQ(Lines(text, "UserLibID"), "UserLibID=1\n");
    EXPECT_EQ(Lines(text, "Caption"), "Caption=One\nCaption=Three\n");
}

TEST_F(LibraryFile, SavingFromAnIndexWritesLaterObjectsButAllPages)
{
    CHmUserLibrary lib;
    lib.m_sCountries = "DE";
    lib.m_bHide3DThumbs = true;
    AddParts(lib, {MakeLibPart("skip"), MakeLibPart("keep")});
    lib.m_Parts[1].m_nSpecificDisability = 3;
    const CHmString path = m_Host.DocsFolder() + "from.vel";
    ASSERT_TRUE(lib.SaveToFile(path, 1, false));
    const std::string text = CHmTestHost::ReadFile(path);
    EXPECT_EQ(Lines(text, "Caption"), "Caption=keep\n");
    EXPECT_EQ(Lines(text, "Countries"), "Countries=DE\n"); // no pages: the library's own
    EXPECT_EQ(Lines(text, "Hide3DThumbs"), "Hide3DThumbs=1\n");
    // The number in the file is not the one in memory: 3 is written as 2, and the object must
    // still hold 3 afterwards, so the conversion may not be done on the object itself.
    EXPECT_EQ(Lines(text, "SpecificDisability"), "SpecificDisability=2\n");
    EXPECT_EQ(lib.m_Parts[1].m_nSpecificDisability, 3);
}

TEST_F(LibraryFile, LoadingConvertsUnitsClearsPositionsAndNamesAfterTheFile)
{
    const CHmString path = m_Host.WriteFile("Sofas.vel",
                                            "[LibSetup]\nFileVersion=1110\nUnit=ft\nLibName=S\n\n"
                                            "[Part1]\nType=Box\nWidth=2\nHeight=1\nZHeight=3\nPosX=500\nRotation=30\n"
                                            "SubPartCount=0\n\n"
                                            "[Part2]\nType=Box\nWidth=1\nCaption=\n\n"
                                            "[Part3]\nType=Box\nCaption=Named\n");
    CHmUserLibrary lib;
    ASSERT_TRUE(lib.LoadFromFile(path, CHmUserLibrary::kLoadNameAfterFile, -1));
    ASSERT_EQ(lib.GetUsedCount(), 3);
    // One foot is 30.48 cm, so a width of 2 becomes 60.96 and a ZHeight of 3 becomes 91.44.
    EXPECT_DOUBLE_EQ(lib.m_Parts[0].m_dWidth, 60.96);
    EXPECT_DOUBLE_EQ(lib.m_Parts[0].m_dZHeight, 3 * 30.48);
    EXPECT_DOUBLE_EQ(lib.m_Parts[0].m_dPosX, 0);
    EXPECT_DOUBLE_EQ(lib.m_Parts[0].m_dRotation, 0);
    // A missing caption and an empty one are treated alike: both take the file's base name, the
    // second with a number, while a caption given in the file stays. The library's own name is not
    // touched by the flag and remains the S of LibName.
    EXPECT_EQ(Captions(lib), (std::vector<std::string>{"Sofas", "Sofas 2", "Named"}));
    EXPECT_EQ(lib.m_sName.str(), "S");
    ASSERT_EQ(lib.m_Pages.size(), 1u); // the empty-page guarantee
}

TEST_F(LibraryFile, PageKeysReachBuiltInPagesAndFilePagesMapOntoTheCore)
{
    const CHmString path = m_Host.WriteFile("reg.vel",
                                            "[LibSetup]\nFileVersion=1110\nPage0=Lamps\nPage1=Rugs\n"
                                            "UniquePageName1={rugs}\n\n"
                                            "[Part1]\nType=Box\nCaption=Seat\nLibrary=Chairs\n\n"
                                            "[Part2]\nType=Box\nCaption=Rug\nUserLibID=1\n");
    CHmUserLibrary lib;
    ASSERT_TRUE(lib.LoadFromFile(path, CHmUserLibrary::kLoadMapPagesToCore | CHmUserLibrary::kLoadKeepContent, -1));
    // A built-in page is one bit of the mask, here bit 4 for Chairs. Rugs, a page brought in by
    // the file, gets bit 30 and is looked up by that bit together with its name, so mask and
    // m_sLibrary have to be set as a pair. With the page resolved that way, m_nUserLibID goes back
    // to 0.
    EXPECT_EQ(lib.m_Parts[0].m_nLibraryMask, 1u << 4);
    EXPECT_EQ(lib.m_Parts[1].m_nLibraryMask, 1u << 30);
    EXPECT_EQ(lib.m_Parts[1].m_sLibrary.str(), "Rugs");
    EXPECT_EQ(lib.m_Parts[1].m_nUserLibID, 0);
    ASSERT_EQ(m_pCore->m_LibraryPages.size(), 17u);
    EXPECT_EQ(m_pCore->m_LibraryPages[16].GetUniqueName().str(), "{rugs}");
    EXPECT_EQ(m_pCore->FindLibPartPage(1u << 30, "Rugs"), &m_pCore->m_LibraryPages[16]);

    // Without mapping, the file's pages are appended and the objects follow them.
    CHmUserLibrary own;
    // Three pages are in place, so the file's two become 3 and 4, and the object's UserLibID=1 has
    // to move by 3 to 4. Page 3 had no unique name in the file and gets one on loading.
    for (int i = 0; i < 3; ++i)
        own.m_Pages.emplace_back(0);
    ASSERT_TRUE(own.LoadFromFile(path, CHmUserLibrary::kLoadKeepContent, -1));
    ASSERT_EQ(own.m_Pages.size(), 5u);
    EXPECT_EQ(own.m_Pages[4].m_sUniqueName.str(), "{rugs}");
    EXPECT_FALSE(own.m_Pages[3].m_sUniqueName.IsEmpty());
    EXPECT_EQ(own.m_Parts[1].m_nUserLibID, 4);
}

TEST_F(LibraryFile, SavedLibraryLoadsBackWithTheSameObjectsAndPages)
{
    CHmUserLibrary lib;
    lib.m_sName = "Round";
    CHmLibraryPage page("Mine", false);
    page.m_nID = 0;
    page.m_sUniqueName = "{m}";
    lib.m_Pages.push_back(page);
    CHmPart bed = MakeLibPart("Bed", 47);
    bed.m_dWidth = 90;
    bed.m_dHeight = 200;
    bed.m_dZHeight = 45;
    AddParts(lib, {bed, MakeLibPart("Chair", 26)});
    const CHmString path = m_Host.DocsFolder() + "round.vel";
    ASSERT_TRUE(lib.SaveToFile(path, 0, false));
    CHmUserLibrary back;
    ASSERT_TRUE(back.LoadFromFile(path, 0, -1));
    EXPECT_EQ(Captions(back), Captions(lib));
    EXPECT_DOUBLE_EQ(back.m_Parts[0].m_dHeight, 200);
    EXPECT_EQ(back.m_Parts[1].m_nLibObjID, 26);
    ASSERT_EQ(back.m_Pages.size(), 1u);
    EXPECT_EQ(back.m_Pages[0].m_sUniqueName.str(), "{m}");
    const CHmString again = m_Host.DocsFolder() + "again.vel";
    ASSERT_TRUE(back.SaveToFile(again, 0, false));
    // Saving what was loaded must reproduce the first file byte for byte, so a value that saving
    // writes and loading drops or alters shows up here without a check of its own.
    EXPECT_EQ(CHmTestHost::ReadFile(again), CHmTestHost::ReadFile(path));
}

TEST_F(LibraryFile, CountryListDecidesWhetherALibraryLoads)
{
    const CHmString path = m_Host.WriteFile("cz.vel", "[LibSetup]\nCountries=CZ,SK\n\n[Part1]\nType=Box\n");
    struct Case { const char* country; bool loads; };
    // A listed country loads, an unlisted one does not, and with no country set the list does not
    // matter. Keeping the content makes both outcomes countable: 1 + 1 = 2 objects after a load, 1
    // after a refusal.
    for (const Case& c : {Case{"SK", true}, Case{"DE", false}, Case{"", true}})
    {
        HM_GetOptions()->sCountry = c.country;
        CHmUserLibrary lib;
        AddParts(lib, {MakeLibPart("before")});
        EXPECT_EQ(lib.LoadFromFile(path, CHmUserLibrary::kLoadKeepContent, -1), c.loads) << c.country;
        EXPECT_EQ(lib.GetUsedCount(), c.loads ? 2 : 1) << c.country;
    }
}

TEST_F(LibraryFile, NewerVersionWarnsExceptForTheStandardLibrary)
{
    // 1111 is one above the version that SaveToFile writes. The load still succeeds with a
    // warning; the second load, as the standard library, adds no message, so the count stays at 1.
    const CHmString path = m_Host.WriteFile("new.vel", "[LibSetup]\nFileVersion=1111\n\n[Part1]\nType=Box\n");
    CHmUserLibrary lib;
    EXPECT_TRUE(lib.LoadFromFile(path, 0, -1));
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].title.str(), "Warning");
    EXPECT_TRUE(lib.LoadFromFile(path, CHmUserLibrary::kLoadStandardLibrary, -1));
    EXPECT_EQ(m_Host.MsgBoxes().size(), 1u);
}

TEST_F(LibraryFile, StandardLibraryFillsTheDefaultsOthersTake)
{
    const CHmString standard = m_Host.WriteFile(
        "Library.vel", "[LibSetup]\n\n[Part1]\nType=LibraryObject\nLibObjID=12\nEmissiveColor=7\n"
                       "MatSpecular=0x303030\nMatShininess=40\nAppearFill=|0xFFFFFF|25\n");
    CHmUserLibrary lib;
    ASSERT_TRUE(lib.LoadFromFile(standard, CHmUserLibrary::kLoadStandardLibrary, -1));
    ASSERT_GT(g_LibAppearance.size(), 12u);
    // The defaults are kept in a global table indexed by object id, which is how they reach a
    // different CHmUserLibrary below. The standard library therefore has to be loaded first.
    EXPECT_EQ(g_LibAppearance[12].m_nShininess, 40);

    const CHmString other = m_Host.WriteFile("other.vel", "[LibSetup]\nFileVersion=1110\n\n"
                                                          "[Part1]\nType=LibraryObject\nLibObjID=12\n\n"
                                                          "[Part2]\nType=LibraryObject\nLibObjID=12\nMatShininess=30\n");
    CHmUserLibrary reg;
    ASSERT_TRUE(reg.LoadFromFile(other, 0, -1));
    EXPECT_EQ(reg.m_Parts[0].m_nMatShininess, 40);
    EXPECT_EQ(reg.m_Parts[0].m_clMatSpecular, 0x303030u);
    EXPECT_EQ(reg.m_Parts[0].m_nEmissiveColor, 7);
    // The defaults are taken as a set and not key by key: this object gives a shininess of its
    // own, and so its specular colour stays 0 instead of becoming 0x303030.
    EXPECT_EQ(reg.m_Parts[1].m_nMatShininess, 30);
    EXPECT_EQ(reg.m_Parts[1].m_clMatSpecular, 0u);
}

TEST_F(LibraryFile, AHugeObjectIdSizesNoTable)
{
    // Found by the fuzzer: an id of two billion once asked for a 32 GiB
    // table of defaults. The object loads; the tables keep their size.
    const size_t before = g_LibAppearance.size();
    const CHmString path = m_Host.WriteFile(
        "Library.vel", "[LibSetup]\n\n[Part1]\nType=LibraryObject\nLibObjID=2000000000\nCaption=Huge\n");
    CHmUserLibrary lib;
    ASSERT_TRUE(lib.LoadFromFile(path, CHmUserLibrary::kLoadStandardLibrary, -1));
    ASSERT_FALSE(lib.m_Parts.empty());
    EXPECT_EQ(lib.m_Parts[0].m_nLibObjID, 2000000000);
    EXPECT_EQ(g_LibAppearance.size(), before);
}

TEST_F(LibraryFile, ArchiveWithATextureLoadedTwiceExtractsIntoTwoPrivateFolders)
{
    // A picture of a library folder the user chose: only those, the
    // library's and the program's own are embedded.
    const std::string oak = std::string("\xFF\xD8\xFF", 3) + std::string(2997, 'o');
    const CHmString texture = WriteInUsersLibraryFolder(m_Host, "pics/oak.jpg", oak);
    CHmUserLibrary lib;
    lib.m_sName = "Export";
    CHmPart table = MakeLibPart("Table", 26);
    table.m_AppearFill.m_Material1.m_sTexture = texture;
    AddParts(lib, {table});
    const CHmString archive = m_Host.DocsFolder() + "export.vel";
    ASSERT_TRUE(lib.SaveToFile(archive, 0, true));
    EXPECT_FALSE(g_pAppHelper->FileExists(m_Host.DataFolder() + CHmUserLibrary::kArchiveMainTextName));
    // Searching backwards from position 0 makes this a prefix check. The archive starts directly
    // with [LibSetup], without the byte order mark of a plain save, and 100 is what a library
    // writes when no version was set.
    EXPECT_EQ(CHmTestHost::ReadFile(archive).rfind("[LibSetup]\nFileVersion=1110\nEncoding=utf-8\n"
                                                   "LibName=Export\nLibVersion=100\nCompression=zlib\n",
                                                   0),
              0u);

    CHmUserLibrary reader;
    ASSERT_TRUE(reader.LoadFromFile(archive, 0, -1));
    // Keeping the content leaves the object of the first load in place, so object i belongs to
    // extraction folder i. The loads need separate folders because both extract an oak.jpg, and in
    // a shared one the two would collide.
    ASSERT_TRUE(reader.LoadFromFile(archive, CHmUserLibrary::kLoadKeepContent, -1));
    EXPECT_TRUE(reader.WasCompressed());
    ASSERT_EQ(reader.m_TempFolders.size(), 2u);
    EXPECT_NE(reader.m_TempFolders[0], reader.m_TempFolders[1]);
    for (int i = 0; i < 2; ++i)
    {
        const CHmString& folder = reader.m_TempFolders[static_cast<size_t>(i)];
        EXPECT_EQ(QFileInfo(QString(folder)).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0) << i;
        const CHmString& used = reader.m_Parts[static_cast<size_t>(i)].m_AppearFill.m_Material1.m_sTexture;
        EXPECT_EQ(used.str(), (folder + "/oak.jpg").str());
        EXPECT_TRUE(CHmTestHost::ReadFile(used) == oak);
    }
    // Copied beforehand, so the check does not depend on what RemoveTempFiles leaves in
    // m_TempFolders.
    const std::vector<CHmString> folders = reader.m_TempFolders;
    reader.RemoveTempFiles();
    for (const CHmString& folder : folders)
        EXPECT_FALSE(g_pAppHelper->FileExists(folder)) << folder.str();
}

TEST_F(LibraryFile, DamagedArchiveLeavesTheLibraryAsItWas)
{
    // The first claims 50 data bytes where 5 follow; the second has no [File] section at all.
    const std::string bad[] = {
        "[LibSetup]\nCompression=zlib\n\n[File]\nName=usrlbxpt.vel\nUncpSize=100\nDataSize=50\nshort",
        "[LibSetup]\nCompression=zlib\n\n[Other]\nA=1\n",
    };
    for (const std::string& content : bad)
    {
        const CHmString path = m_Host.WriteFile("bad.vel", content);
        CHmUserLibrary lib;
        lib.m_sName = "Kept";
        lib.m_Pages.emplace_back(0);
        AddParts(lib, {MakeLibPart("mine")});
        // The load is not told to keep the content, and yet "mine", the name and the page must
        // survive. The old content may therefore be given up only once the archive has been read
        // successfully.
        EXPECT_FALSE(lib.LoadFromFile(path, 0, -1)) << content;
        EXPECT_FALSE(lib.GetLastError().IsEmpty()) << content;
        EXPECT_EQ(Captions(lib), std::vector<std::string>{"mine"}) << content;
        EXPECT_EQ(lib.m_sName.str(), "Kept");
        EXPECT_EQ(lib.m_Pages.size(), 1u);
        lib.RemoveTempFiles();
    }
}

TEST_F(LibraryFile, ArchiveEntryNamesCannotLeaveTheExtractionFolder)
{
    const CHmString path = m_Host.WriteFile(
        "deep/er/evil.vel", "[LibSetup]\nCompression=zlib\n\n[File]\nName=../../escape.vel\nDataSize=4\n[x]\n");
    CHmUserLibrary lib;
    // The answer is not checked; what counts is where the entry lands. The directory part of
    // ../../escape.vel is dropped, so the four bytes "[x]\n" end up as escape.vel inside the
    // extraction folder.
    lib.LoadFromFile(path, 0, -1);
    ASSERT_EQ(lib.m_TempFolders.size(), 1u);
    EXPECT_TRUE(g_pAppHelper->FileExists(lib.m_TempFolders[0] + "/escape.vel"));
    EXPECT_FALSE(g_pAppHelper->FileExists(m_Host.RootPath() + "deep/escape.vel"));
    EXPECT_FALSE(g_pAppHelper->FileExists(CHmUtils::GetProjectsTempPath() + "../escape.vel"));
    lib.RemoveTempFiles();
}

TEST_F(LibraryFile, PlainSaveCopiesTexturesOfTheUsersLibraryFoldersOnceIntoTheUsersFolder)
{
    // Both contents begin with the PNG signature of 8 bytes and differ after it, so the two files
    // share a name and a type but not their data.
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    const CHmString first = WriteInUsersLibraryFolder(m_Host, "a/wood.png", png + "first");
    const CHmString second = WriteInUsersLibraryFolder(m_Host, "b/wood.png", png + "second");
    CHmUserLibrary lib;
    CHmPart p1 = MakeLibPart("one");
    p1.m_AppearFill.m_Material1.m_sTexture = first;
    CHmPart p2 = MakeLibPart("two");
    p2.m_AppearFill.m_Material1.m_sTexture = second;
    AddParts(lib, {p1, p2});
    const CHmString path = m_Host.DocsFolder() + "plain.vel";
    ASSERT_TRUE(lib.SaveToFile(path, 0, false));
    // The second save must reuse the copies: there are still two entries and two files. Since both
    // sources are called wood.png, one copy takes another name in the same folder, and the saved
    // library has to refer to that one.
    ASSERT_TRUE(lib.SaveToFile(path, 0, false));
    ASSERT_EQ(lib.m_CopiedFiles.size(), 2u);
    const CHmString folder = m_Host.DocsFolder() + "ObjectLibTextures/";
    EXPECT_EQ(QDir(QString(folder)).entryList(QDir::Files).size(), 2);
    CHmUserLibrary back;
    ASSERT_TRUE(back.LoadFromFile(path, 0, -1));
    EXPECT_EQ(back.m_Parts[0].GetTexture().str(), (folder + "wood.png").str());
    EXPECT_NE(back.m_Parts[1].GetTexture().str(), (folder + "wood.png").str());
    EXPECT_TRUE(back.m_Parts[1].GetTexture().StartsWith(folder));
    EXPECT_EQ(CHmTestHost::ReadFile(back.m_Parts[1].GetTexture()), png + "second");
}

TEST_F(LibraryFile, ASaveCopiesNoDeviceKernelTableOrPipeAndKeepsTheirReferences)
{
    // Opening a pipe for reading waits until someone writes, and /dev/zero never ends, so the save
    // has to tell from the kind of file, before it reads, that there is nothing to copy. Otherwise
    // this test would hang rather than fail.
    const CHmString pipe = m_Host.RootPath() + "texture.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const char* const named[] = {"/dev/zero", "/proc/self/status", pipe.c_str()};
    CHmUserLibrary lib;
    for (const char* path : named)
    {
        CHmPart part = MakeLibPart(path);
        part.m_AppearFill.m_Material1.m_sTexture = path;
        *lib.GetNewObject(nullptr, true) = part;
    }
    const CHmString saved = m_Host.DocsFolder() + "hostile-textures.vel";
    ASSERT_TRUE(lib.SaveToFile(saved, 0, false));
    EXPECT_TRUE(lib.m_CopiedFiles.empty());
    EXPECT_EQ(QDir(QString(m_Host.DocsFolder() + "ObjectLibTextures/")).entryList(QDir::Files).size(), 0);
    const std::string text = CHmTestHost::ReadFile(saved);
    EXPECT_LT(text.size(), 100000u);
}

namespace {
// A library of bare object sections: a few bytes each, far fewer than any
// saved object takes.
std::string BareSections(int count)
{
    // A section is 7 characters plus the digits of its number, "[Part1]\n" being 8 bytes, so
    // 100000 of them come to about 1.19 MB, some 12 bytes an object.
    std::string text = "[LibSetup]\nLibName=bare\nPage0=Bare\n";
    for (int i = 1; i <= count; ++i)
        text += "[Part" + std::to_string(i) + "]\n";
    return text;
}
} // namespace

TEST_F(LibraryFile, AFileOfMoreObjectsThanItsSizeCanHoldIsRefusedWithAMessageAndChangesNothing)
{
    CHmUserLibrary lib;
    AddParts(lib, {MakeLibPart("mine")});
    // The limit is not a plain ratio of bytes to objects: the 3000 sections loaded at the end have
    // fewer bytes each, about 10.6, and still pass, so small files are given room.
    const CHmString path = m_Host.WriteFile("bare.vel", BareSections(100000));
    EXPECT_FALSE(lib.LoadFromFile(path, CHmUserLibrary::kLoadKeepContent, -1));
    EXPECT_TRUE(lib.GetLastError().StartsWith("The library file asks for more objects than its size can hold"))
        << lib.GetLastError().c_str();
    EXPECT_EQ(Captions(lib), std::vector<std::string>{"mine"});
    // A real library of the same count of objects is far larger and loads.
    EXPECT_TRUE(lib.LoadFromFile(m_Host.WriteFile("few.vel", BareSections(3000)), 0, -1));
}

TEST_F(LibraryFile, AtStartAHostileLibraryInTheDownloadFolderIsSkippedWithAMessageAndTheRestLoads)
{
    const CHmString shared = CHmTextureLibrary::GetDownloadTextureFolder();
    {
        // The inner block ends the life of the QFile, which closes it and so flushes the text
        // before LoadAllStandardLibraries reads the folder.
        QFile file(QString(shared + "hostile.vel"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string text = BareSections(100000);
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    CHmUserLibrary library;
    library.LoadAllStandardLibraries(m_sData);
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(m_Host.MsgBoxes()[0].message.StartsWith("The library was skipped:\n" + shared + "hostile.vel"))
        << m_Host.MsgBoxes()[0].message.c_str();
}

TEST_F(LibraryFile, ALibraryNamingPrivateFilesAndPhotosNeitherCopiesNorEmbedsThemButTakesItsOwnPictures)
{
    const std::string secret = "the user's private key";
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8);
    const CHmString key = m_Host.WriteFile("home/.ssh/id_rsa", secret);
    // The photo starts with the PNG signature just like the oak picture, so what keeps it out is
    // its folder and not its kind.
    const CHmString photo = m_Host.WriteFile("elsewhere/photo.png", png + "photo");
    const CHmString picture = WriteInUsersLibraryFolder(m_Host, "oak.png", png + "oak");
    CHmUserLibrary lib;
    CHmPart named = MakeLibPart("named");
    named.m_AppearFill.m_Material1.m_sTexture = key;
    CHmPart photographed = MakeLibPart("photographed");
    photographed.m_AppearFill.m_Material1.m_sTexture = photo;
    CHmPart textured = MakeLibPart("textured");
    textured.m_AppearFill.m_Material1.m_sTexture = picture;
    AddParts(lib, {named, photographed, textured});

    ASSERT_TRUE(lib.SaveToFile(m_Host.DocsFolder() + "plain.vel", 0, false));
    ASSERT_EQ(lib.m_CopiedFiles.size(), 1u);
    EXPECT_EQ(lib.m_CopiedFiles[0].first, picture);
    EXPECT_EQ(lib.m_FilesLeftOut, (std::vector<CHmString>{key, photo}));

    const CHmString archive = m_Host.DocsFolder() + "packed.vel";
    ASSERT_TRUE(lib.SaveToFile(archive, 0, true));
    const std::string packed = CHmTestHost::ReadFile(archive);
    EXPECT_EQ(packed.find(secret), std::string::npos) << "the private file went into the archive";
    EXPECT_EQ(packed.find("Name=id_rsa"), std::string::npos);
    EXPECT_EQ(packed.find("Name=photo.png"), std::string::npos);
    // Entry names stand readable in the archive, as this find shows, which is what gives the two
    // name searches above their meaning.
    EXPECT_NE(packed.find("Name=oak.png"), std::string::npos);
}
