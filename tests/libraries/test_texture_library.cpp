// The texture library is read from several files, attached into sub-pages,
// edited on the user's pages and written back; downloaded files name paths
// that the program then fetches into. These cases cover the file form, the
// attaching rules, the look-ups, and what a downloaded file may not do.

#include "LibraryTestSupport.h"

#include "foundation/ExternalLibraries.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "libraries/TextureLibrary.h"

using namespace vellomar_library_test;

namespace {

// Builds small texture libraries, in memory or as .vetl text in the test host's folders, and
// checks how they are searched, loaded, arranged into sub-pages, saved and compared with a
// download. Page, Item and TopNames make the input and flatten the result for comparison. Some
// cases use a local CHmTextureLibrary, while those that go through InitLibrary or the user's
// folder work on the shared one from HM_GetTextureLibrary(), which the fixture resets around each
// test. Files have to be written before the call that reads them, and their paths are given
// relative to the host's root.
CHmTextureLibPage Page(const char* name, bool readOnly, const char* parent = "")
{
    CHmTextureLibPage page(readOnly);
    page.m_sName = name;
    page.m_sParentName = parent;
    return page;
}

// The id is stored as the appearance's texture name, which is the value FindItemWithId matches.
// Without the third argument the item has an empty id.
CHmTextureLibItem Item(const char* caption, const CHmString& file, const char* id = "")
{
    CHmTextureLibItem item;
    item.m_sCaption = caption;
    item.SetTextureFile(file);
    item.m_Appearance.m_sTextureName = id;
    return item;
}

// Lists only the top level, in order. A page that was attached to a parent is therefore absent,
// which is how the attaching tests see that it moved.
std::vector<std::string> TopNames(const CHmTextureLibrary& lib)
{
    std::vector<std::string> out;
    for (const CHmTextureLibPage& p : lib.m_Pages)
        out.push_back(p.m_sName.str());
    return out;
}

} // namespace

class TextureLibrary : public LibraryTest
{
protected:
    // The texture library is shared by the whole process, so pages left by an earlier test would
    // shift the indices used here. It is reset before each test and again after it, while the base
    // fixture is still up.
    void SetUp() override
    {
        LibraryTest::SetUp();
        HM_GetTextureLibrary()->Reset();
    }
    void TearDown() override
    {
        HM_GetTextureLibrary()->Reset();
        LibraryTest::TearDown();
    }
};

TEST_F(TextureLibrary, TileWidthInEachUnitPrefersTheImperialWidthForImperialUnits)
{
    CHmTextureLibItem item;
    item.m_dTileWidth = 30;
    item.m_dTileWidthImperial = 12;
    EXPECT_DOUBLE_EQ(item.GetTileWidth(CHmUnits::eCentimeter), 30);
    EXPECT_DOUBLE_EQ(item.GetTileWidth(CHmUnits::eMeter), 0.3);
    EXPECT_DOUBLE_EQ(item.GetTileWidth(CHmUnits::eMillimeter), 300);
    EXPECT_DOUBLE_EQ(item.GetTileWidth(CHmUnits::eInch), 12);
    EXPECT_DOUBLE_EQ(item.GetTileWidth(CHmUnits::eFoot), 1);
    EXPECT_DOUBLE_EQ(item.GetTileWidth(CHmUnits::eYard), 0.33);
    item.m_dTileWidthImperial = 0;
    EXPECT_DOUBLE_EQ(item.GetTileWidth(CHmUnits::eInch), 11.81);
    EXPECT_DOUBLE_EQ(item.GetTileWidth(CHmUnits::eFoot), 0.98);
}

// A leading question mark selects the redirect. "?id" sends the item's id, and other text after
// the mark is sent percent-encoded, so that & or # in a code cannot end the link value early. Text
// that does not start with the mark comes back unchanged, even "x?id", and an empty link stays
// empty although an id is given.
TEST_F(TextureLibrary, ManufacturerLinksGoThroughTheRedirectWithEncodedValues)
{
    HM_GetOptions()->sCountry = "CZ";
    EXPECT_TRUE(CHmTextureLibItem::GetCompleteWebUrl("", "T-7").IsEmpty());
    const std::string byId = CHmTextureLibItem::GetCompleteWebUrl("?id", "T-7").str();
    EXPECT_NE(byId.find("/vadarozredirect.php?link=T-7&country=CZ"), std::string::npos) << byId;
    const std::string code = CHmTextureLibItem::GetCompleteWebUrl("?a&b=c d#e", "").str();
    EXPECT_NE(code.find("?link=a%26b%3Dc%20d%23e&country=CZ"), std::string::npos) << code;
    EXPECT_EQ(CHmTextureLibItem::GetCompleteWebUrl("https://maker.example/oak", "").str(), "https://maker.example/oak");
    EXPECT_EQ(CHmTextureLibItem::GetCompleteWebUrl("x?id", "").str(), "x?id");
}

// An item without a link and three of the five links start nothing. The two that run are the https
// address, passed on as it stands, and "?id", which has become an https redirect by then. The
// thumbnail name adds its suffix after the full file name, so oak.jpg and oak.png get different
// thumbnails.
TEST_F(TextureLibrary, OnlyWebAddressesAreOpened)
{
    CHmTextureLibItem none;
    none.OpenWebUrl();
    for (const char* link : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "https://maker.example/a",
                             "?id"})
        CHmTextureLibItem::OpenWebUrl(link, "T-1");
    ASSERT_EQ(m_Host.ExecutedTargets().size(), 2u);
    EXPECT_EQ(m_Host.ExecutedTargets()[0].str(), "https://maker.example/a");
    EXPECT_TRUE(m_Host.ExecutedTargets()[1].StartsWith("https://"));
    EXPECT_EQ(CHmTextureLibItem::GetTextureThumbnailFilename("/t/oak.jpg").str(), "/t/oak.jpg.hmcch.png");
}

TEST_F(TextureLibrary, LookupsByIdRespectTheReadOnlyFlag)
{
    CHmTextureLibrary lib;
    lib.m_Pages.push_back(Page("Images in the Project", true));
    lib.m_Pages[0].m_Items.push_back(Item("p0", "/p/a.png", "ID"));
    lib.m_Pages.push_back(Page("Mine", false));
    lib.m_Pages[1].m_Items.push_back(Item("mine", "/tex/oak.jpg", "USR"));
    lib.m_Pages.push_back(Page("Maker", true));
    CHmTextureLibPage sub = Page("Woods", true);
    sub.m_Items.push_back(Item("maker", "/any/folder/walnut.jpg", "ID"));
    // push_back stores a copy, so the checks below compare holder with the page inside the library
    // and not with the local sub.
    lib.m_Pages[2].m_SubPages.push_back(sub);

    CHmTextureLibPage* holder = nullptr;
    EXPECT_EQ(lib.FindItemWithId("ID", false, &holder)->m_sCaption.str(), "p0");
    // With the flag set, the user's pages and page 0 are both passed over. Page 0 is read-only too
    // and has the same id, yet the match comes from the maker's sub-page.
    EXPECT_EQ(lib.FindItemWithId("ID", true, &holder)->m_sCaption.str(), "maker");
    EXPECT_EQ(holder, &lib.m_Pages[2].m_SubPages[0]);
    // USR exists only on a user page, so the read-only search fails. It also clears holder, which
    // still pointed to the page of the previous match.
    EXPECT_EQ(lib.FindItemWithId("USR", true, &holder), nullptr);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(lib.FindItemWithId("", false), nullptr);
    // Full paths are compared without regard to case. The title search below also ignores the
    // folder, whereas FindPage needs the exact case of the page name.
    EXPECT_EQ(lib.FindTextureInLibrary("/Tex/Oak.JPG")->m_sCaption.str(), "mine");
    EXPECT_EQ(lib.FindFileTitleInLibrary("WALNUT.jpg")->m_sCaption.str(), "maker");
    EXPECT_EQ(lib.FindPage("maker"), nullptr);
    EXPECT_EQ(lib.FindParentPage(&lib.m_Pages[2].m_SubPages[0]), &lib.m_Pages[2]);
    EXPECT_EQ(lib.FindParentPage(&lib.m_Pages[2]), nullptr);
    EXPECT_TRUE(lib.HasManufacturerItems());
    // The flag of the top-level page decides. The sub-page under it and page 0 are still
    // read-only, but neither makes the answer true.
    lib.m_Pages[2].m_bReadOnly = false;
    EXPECT_FALSE(lib.HasManufacturerItems());
}

// Only pages that are not read-only are written, and each keeps its number from the full list:
// indices 2 and 4 become [Page3] and [Page5]. The gaps record where the read-only pages stood.
// Files below the documents folder are written relative to it and come back as full paths.
TEST_F(TextureLibrary, UserPagesAreWrittenWithTheirPlacesAndReadBack)
{
    CHmTextureLibrary lib;
    lib.m_Pages.push_back(Page("Images in the Project", true));
    lib.m_Pages.push_back(Page("Program", true));
    lib.m_Pages.push_back(Page("My tiles", false));
    lib.m_Pages.push_back(Page("Maker", true));
    CHmTextureLibPage second = Page("Mine too", false);
    second.m_sMotto = "Line one\nLine two";
    second.m_nLogoBgColor = 0x00A0B0C0;
    second.m_sLogo = m_Host.DocsFolder() + "logos/m.png";
    lib.m_Pages.push_back(second);
    CHmTextureLibItem blue = Item("Blue tile", m_Host.DocsFolder() + "UserTextureLib/blue.png", "BT-1");
    blue.m_dTileWidth = 20;
    blue.m_dTileWidthImperial = 8;
    blue.m_Appearance.m_nTextureFlags = 1;
    blue.m_Appearance.m_Material2.m_nColor = 0xFFFFFF;
    blue.m_sSection = "Floor";
    lib.m_Pages[2].m_Items.push_back(blue);
    lib.m_Pages[2].m_Items.push_back(Item("Plain", m_Host.DocsFolder() + "UserTextureLib/plain.png"));

    const CHmString path = m_Host.DocsFolder() + CHmTextureLibrary::kUserFileName;
    ASSERT_TRUE(lib.SaveUserLibrary());
    const std::string text = CHmTestHost::ReadFile(path);
    EXPECT_EQ(text.substr(0, 4), "\xEF\xBB\xBF\n");
    // An item's fields are separated by bars: caption, file, width in cm, id, imperial width,
    // flags and two colours, then an empty field, the revision and two sizes. The plain item shows
    // the defaults, with revision 1 and zeros.
    EXPECT_NE(text.find("[Page3]\nName=My tiles\nSection=Floor\n"
                        "Item1=Blue tile|UserTextureLib/blue.png|20|BT-1|8|1|0x000000|0xFFFFFF||1|0|0\n"
                        "Item2=Plain|UserTextureLib/plain.png|0||0|0|0x000000|0x000000||1|0|0\n"),
              std::string::npos)
        << text;
    // The line break in the motto is written as a backslash and an n, because a real one would end
    // the entry in this line-based form.
    EXPECT_NE(text.find("[Page5]\nName=Mine too\nLogo=logos/m.png\nMotto=Line one\\nLine two\n"
                        "LogoBgColor=0xA0B0C0\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("[Page1]"), std::string::npos);
    EXPECT_EQ(text.find("[Page4]"), std::string::npos);
    EXPECT_EQ(text.find("Revision"), std::string::npos);

    CHmTextureLibrary back;
    ASSERT_TRUE(back.LoadFromFile(path, false));
    ASSERT_EQ(TopNames(back), (std::vector<std::string>{"My tiles", "Mine too"}));
    const CHmTextureLibItem& item = back.m_Pages[0].m_Items[0];
    EXPECT_EQ(item.GetTextureFile().str(), blue.GetTextureFile().str());
    EXPECT_DOUBLE_EQ(item.m_dTileWidthImperial, 8);
    EXPECT_EQ(item.m_sSection.str(), "Floor");
    // A Section line applies to the item right after it and does not carry on. The file has
    // Section=Floor before Item1 and nothing before Item2, so the second item has no section.
    EXPECT_TRUE(back.m_Pages[0].m_Items[1].m_sSection.IsEmpty());
    EXPECT_EQ(back.m_Pages[1].m_sMotto.str(), "Line one\nLine two");
    EXPECT_EQ(back.m_Pages[1].m_nLogoBgColor, 0x00A0B0C0u);
    EXPECT_EQ(back.m_Pages[1].m_sLogo.str(), second.m_sLogo.str());
    // A page without a LogoBgColor line gets the not-set marker, which keeps it distinct from a
    // page whose colour was given.
    EXPECT_EQ(back.m_Pages[0].m_nLogoBgColor, CHmTextureLibPage::kLogoBgNotSet);
}

// A section whose name starts with Page becomes a page, so [PageSetup] and the empty [Pages] both
// count while [Other] does not. Keys are case-sensitive and need no number: Item and ItemX are
// read, item1 is ignored. Fields missing at the end of an item take defaults, and a thirteenth
// field is dropped.
TEST_F(TextureLibrary, ReaderTakesShortItemsAndOddKeysAsTheFormSays)
{
    const CHmString path = m_Host.WriteFile(
        "odd.vetl", "[TextureLib]\nVersion=x\n\n[PageSetup]\nName=P\nRevision=4\nLogoBgColor=zz\n"
                    "item1=ignored|a.png\nItem=Short|s.png\nItemX=Other|o.png|12.5|ID|3|1|255|0x10|?id|2|10|20|more\n\n"
                    "[Pages]\n\n[Other]\nName=skipped\n");
    CHmTextureLibrary lib;
    ASSERT_TRUE(lib.LoadFromFile(path, true));
    ASSERT_EQ(TopNames(lib), (std::vector<std::string>{"P", ""}));
    const CHmTextureLibPage& page = lib.m_Pages[0];
    EXPECT_TRUE(page.m_bReadOnly);
    EXPECT_EQ(page.m_nRevision, 4);
    EXPECT_EQ(page.m_nLogoBgColor, CHmTextureLibPage::kLogoBgNotSet);
    ASSERT_EQ(page.m_Items.size(), 2u);
    EXPECT_EQ(page.m_Items[0].m_nRevision, 1);
    EXPECT_DOUBLE_EQ(page.m_Items[0].m_dTileWidth, 0);
    EXPECT_TRUE(page.m_Items[0].GetLibraryId().IsEmpty());
    EXPECT_EQ(page.m_Items[0].GetTextureFile().str(), (m_Host.RootPath() + "s.png").str());
    const CHmTextureLibItem& full = page.m_Items[1];
    // Colours are accepted in decimal and in hexadecimal with 0x. The unreadable zz of the page's
    // logo colour leaves the not-set marker instead.
    EXPECT_EQ(full.m_Appearance.m_Material1.m_nColor, 255u);
    EXPECT_EQ(full.m_Appearance.m_Material2.m_nColor, 0x10u);
    EXPECT_EQ(full.m_nRevision, 2);
    EXPECT_DOUBLE_EQ(full.m_dPieceHeight, 20);
    // A file that cannot be found returns false and leaves the pages loaded earlier in place.
    EXPECT_FALSE(lib.LoadFromFile(m_Host.RootPath() + "missing.vetl", true));
    EXPECT_EQ(lib.m_Pages.size(), 2u);
}

// A sub-page whose name starts with & is dissolved into its parent: &More adds its item M to Tiles
// and leaves no page behind. A lone & is an ordinary name and sorts before the letters. When the
// parent Woods does not exist, the pages stay at the top level, Oak renamed to "Oak - Woods" and
// &Lost unchanged. The project's page comes first and the user's page last.
TEST_F(TextureLibrary, SubPagesAttachToTheirParentsInNameOrder)
{
    m_Host.WriteFile("data/Textures.vetl",
                     "[TextureLib]\nVersion=1110\n\n[Page1]\nName=Tiles\nItem1=T|t.png\n\n"
                     "[Page2]\nName=Beta\nSubPageOf=Tiles\n\n[Page3]\nName=Alpha\nSubPageOf=Tiles\n\n"
                     "[Page4]\nName=&More\nSubPageOf=Tiles\nItem1=M|m.png\n\n[Page5]\nName=&\nSubPageOf=Tiles\n\n"
                     "[Page6]\nName=Oak\nSubPageOf=Woods\n\n[Page7]\nName=&Lost\nSubPageOf=Woods\n");
    m_Host.WriteFile("documents/Vellomar/UserTextures.vetl", "[TextureLib]\n\n[Page1]\nName=Mine\n");
    CHmTextureLibrary* lib = HM_GetTextureLibrary();
    lib->InitLibrary();
    EXPECT_EQ(TopNames(*lib),
              (std::vector<std::string>{"Images in the Project", "Tiles", "Oak - Woods", "&Lost", "Mine"}));
    const CHmTextureLibPage& tiles = lib->m_Pages[1];
    ASSERT_EQ(tiles.m_SubPages.size(), 3u);
    EXPECT_EQ(tiles.m_SubPages[0].m_sName.str(), "&");
    EXPECT_EQ(tiles.m_SubPages[1].m_sName.str(), "Alpha");
    EXPECT_EQ(tiles.m_SubPages[2].m_sName.str(), "Beta");
    EXPECT_TRUE(tiles.m_SubPages[1].m_bReadOnly);
    ASSERT_EQ(tiles.m_Items.size(), 2u);
    EXPECT_EQ(tiles.m_Items[1].m_sCaption.str(), "M");
    EXPECT_TRUE(lib->m_Pages[0].m_bReadOnly);
    EXPECT_EQ(lib->m_Pages[0].m_nLocIdx, 163);
    EXPECT_FALSE(lib->m_Pages.back().m_bReadOnly);
}

TEST_F(TextureLibrary, CopyingIntoTheUserFolderTakesOnlyRegularFilesUnderFreeNames)
{
    const CHmString folder = CHmUtils::GetUserTextureLibFolder();
    m_Host.WriteFile("documents/Vellomar/UserTextureLib/oak.jpg", "taken");
    const CHmString outside = m_Host.WriteFile("pics/oak.jpg", "new");
    CHmTextureLibrary& lib = *HM_GetTextureLibrary();
    CHmTextureLibItem item = Item("o", outside);
    lib.CopyTextureFileToLibFolder(item);
    EXPECT_TRUE(item.GetTextureFile().StartsWith(folder));
    EXPECT_NE(item.GetTextureFile().str(), (folder + "oak.jpg").str());
    EXPECT_EQ(CHmTestHost::ReadFile(item.GetTextureFile()), "new");
    const CHmString copied = item.GetTextureFile();
    // The item now points into the user folder, so a second call keeps its path and makes no
    // further copy.
    lib.CopyTextureFileToLibFolder(item);
    EXPECT_EQ(item.GetTextureFile().str(), copied.str());

    CHmTextureLibItem dir = Item("d", m_Host.RootPath() + "pics");
    lib.CopyTextureFileToLibFolder(dir);
    EXPECT_FALSE(g_pAppHelper->FileExists(dir.GetTextureFile()));

    lib.m_Pages.push_back(Page("Mine", false));
    lib.m_Pages[0].m_Items.push_back(item);
    // The file is kept as long as an item in the library still uses it. Once the page is emptied
    // the same call deletes it, and a file outside the user folder stays in either case.
    lib.RemoveFileFromLibFolder(copied);
    EXPECT_TRUE(g_pAppHelper->FileExists(copied));
    lib.m_Pages[0].m_Items.clear();
    lib.RemoveFileFromLibFolder(copied);
    EXPECT_FALSE(g_pAppHelper->FileExists(copied));
    lib.RemoveFileFromLibFolder(outside);
    EXPECT_TRUE(g_pAppHelper->FileExists(outside));
}

// The extension is matched without regard to case, so b.PNG counts. Two names end in .png and are
// still left out: the cached thumbnail with the .hmcch.png suffix and the _hm_projt picture.
TEST_F(TextureLibrary, ProjectPicturesPageSkipsThumbnailsAndOtherFiles)
{
    CHmProject* project = m_pCore->m_pProject;
    ASSERT_NE(project, nullptr);
    project->m_sStoragePath = m_Host.RootPath() + "store/";
    for (const char* name : {"a.png", "b.PNG", "c.txt", "a.png.hmcch.png", "x_hm_projt.png"})
        m_Host.WriteFile((CHmString("store/") + name).c_str(), "x");
    CHmTextureLibPage page(true);
    EXPECT_EQ(page.InitWithProjectImages(), 2);
    std::vector<std::string> files;
    for (const CHmTextureLibItem& item : page.m_Items)
        files.push_back(item.GetTextureFile().ExtractFileTitle().str());
    // The order of a folder listing is not fixed, so the names are sorted before they are
    // compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"a.png", "b.PNG"}));
}

TEST_F(TextureLibrary, RegistrationSkipsTheProgramsOwnFileNames)
{
    m_Host.WriteFile("data/userTEXTURES.VETL", "[TextureLib]\n");
    m_Host.WriteFile("data/Maker.vetl", "[TextureLib]\n");
    const CHmString shared = CHmTextureLibrary::GetDownloadTextureFolder();
    // WriteFile takes a path relative to the host's root, so the root is cut off the full folder
    // name first.
    m_Host.WriteFile((shared.Mid(m_Host.RootPath().Length()) + "Textures.vetl").c_str(), "[TextureLib]\n");
    CHmTextureLibrary::RegisterAdditionalLibraries();
    const CHmExternalLibraries& registry = HM_GetOptions()->extLibraries;
    ASSERT_EQ(registry.m_Items.size(), 1u);
    EXPECT_TRUE(registry.m_Items[0].sPath.EndsWith("Maker.vetl"));
}

// The first round has no installed file to compare with. It lists the logo and both pictures,
// pics/a.jpg once although two items use it, and leaves out the three paths that climb out of the
// folder or are absolute. pics/b.jpg is listed although it is on disk.
TEST_F(TextureLibrary, DownloadedFileListsOnlyWhatIsNeededAndNothingOutsideItsFolder)
{
    const CHmString dl = m_Host.RootPath() + "dl/";
    const CHmString fresh = m_Host.WriteFile(
        "dl/new.vetl", "[TextureLib]\n\n[Page1]\nName=Maker\nLogo=logo.png\n"
                       "Item1=A|pics/a.jpg\nItem2=B|pics/b.jpg|0||0|0|0|0||3\nItem3=A again|pics/a.jpg\n"
                       "Item4=Evil|../../evil.jpg\nItem5=Abs|/etc/passwd\nItem6=Back|pics\\..\\..\\x.jpg\n");
    m_Host.WriteFile("dl/pics/b.jpg", "b");
    CHmTextureLibraryUpdater updater;
    ASSERT_TRUE(updater.CheckDifferencesInLibFile(m_Host.RootPath() + "none.vetl", fresh,
                                                  "https://maker.example/lib/new.vetl"));
    EXPECT_EQ(updater.m_sRemoteFolder.str(), "https://maker.example/lib/");
    std::vector<std::string> files;
    for (const CHmString& f : updater.m_FilesToFetch)
        files.push_back(f.str());
    EXPECT_EQ(files, (std::vector<std::string>{"logo.png", "pics/a.jpg", "pics/b.jpg"}));

    // Installed with the same pages: the download is deleted, only newer or missing textures remain.
    const CHmString installed = m_Host.WriteFile(
        "dl/old.vetl", "[TextureLib]\n\n[Page1]\nName=Maker\nItem1=A|pics/a.jpg\nItem2=B|pics/b.jpg|0||0|0|0|0||3\n");
    const CHmString again = m_Host.WriteFile("dl/again.vetl",
                                             "[TextureLib]\n\n[Page1]\nName=Maker\nLogo=logo.png\n"
                                             "Item1=B|pics/b.jpg|0||0|0|0|0||3\nItem2=A|pics/a.jpg\n");
    // The fetch list starts anew with each call. pics/b.jpg has revision 3 in both files and
    // exists, so it drops out, while pics/a.jpg is still missing on disk. Neither the swapped
    // items nor the added logo count as a difference.
    ASSERT_TRUE(updater.CheckDifferencesInLibFile(installed, again, "https://maker.example/lib/again.vetl"));
    files.clear();
    for (const CHmString& f : updater.m_FilesToFetch)
        files.push_back(f.str());
    EXPECT_EQ(files, (std::vector<std::string>{"pics/a.jpg"}));
    EXPECT_FALSE(g_pAppHelper->FileExists(again));

    const CHmString empty = m_Host.WriteFile("dl/empty.vetl", "[TextureLib]\n");
    // A download without pages is refused with false and, unlike the one above, stays on disk.
    EXPECT_FALSE(updater.CheckDifferencesInLibFile(installed, empty, "https://x/"));
    EXPECT_TRUE(g_pAppHelper->FileExists(empty));
    (void)dl;
}

TEST_F(TextureLibrary, SafeRelativePathsStayInsideTheFolder)
{
    const CHmString folder = m_Host.RootPath() + "dl";
    struct Case { const char* path; bool safe; };
    // The paths are judged as text against the folder, and none of these files has to exist.
    // "pics/../../a.jpg" fails because its two steps up outweigh the one step down. A server
    // share, a drive letter, a web address and an empty path fail as well.
    for (const Case& c : {Case{"pics/a.jpg", true}, Case{"a.jpg", true}, Case{"../a.jpg", false},
                          Case{"pics/../../a.jpg", false}, Case{"/etc/passwd", false}, Case{"\\\\server\\x", false},
                          Case{"C:/x.jpg", false}, Case{"https://e.example/x", false}, Case{"", false}})
        EXPECT_EQ(CHmTextureLibraryUpdater::IsSafeRelativePath(c.path, folder), c.safe) << c.path;
}

namespace {
// Returns the number of pages on all levels and raises deepest to the lowest level that holds a
// page. The caller passes depth 1 and sets deepest to 0 first.
size_t CountPages(const std::vector<CHmTextureLibPage>& pages, size_t depth, size_t& deepest)
{
    // The call for a leaf's empty sub-page list must not count as a level, otherwise one page
    // without sub-pages would report a depth of 2.
    if (!pages.empty())
        deepest = std::max(deepest, depth);
    size_t n = pages.size();
    for (const CHmTextureLibPage& page : pages)
        n += CountPages(page.m_SubPages, depth + 1, deepest);
    return n;
}
} // namespace

// In a ring no page has a parent outside it, so the loader has to break it at one place: Ring1
// stays at the top under its own name and Ring2 hangs below it. Index 0 of the top level is the
// project's pictures page, hence Root at 1 and Ring1 at 2.
TEST_F(TextureLibrary, SubPagesAttachWhateverTheirOrderAndARingOfParentsLosesNoPage)
{
    // The grandchild comes after its parent, which comes after its own
    // parent; Ring1 and Ring2 name each other.
    m_Host.WriteFile("data/Textures.vetl",
                     "[TextureLib]\nVersion=1110\n\n[Page1]\nName=Child\nSubPageOf=Root\n\n"
                     "[Page2]\nName=Grandchild\nSubPageOf=Child\nItem1=G|g.png\n\n[Page3]\nName=Root\n\n"
                     "[Page4]\nName=Ring1\nSubPageOf=Ring2\n\n[Page5]\nName=Ring2\nSubPageOf=Ring1\n");
    CHmTextureLibrary* lib = HM_GetTextureLibrary();
    lib->InitLibrary();
    const std::vector<std::string> top = TopNames(*lib);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[1], "Root");
    EXPECT_EQ(top[2], "Ring1");
    const CHmTextureLibPage& root = lib->m_Pages[1];
    ASSERT_EQ(root.m_SubPages.size(), 1u);
    ASSERT_EQ(root.m_SubPages[0].m_SubPages.size(), 1u);
    EXPECT_EQ(root.m_SubPages[0].m_SubPages[0].m_sName.str(), "Grandchild");
    ASSERT_EQ(root.m_SubPages[0].m_SubPages[0].m_Items.size(), 1u);
    ASSERT_EQ(lib->m_Pages[2].m_SubPages.size(), 1u);
    EXPECT_EQ(lib->m_Pages[2].m_SubPages[0].m_sName.str(), "Ring2");
}

TEST_F(TextureLibrary, AChainOfTwentyThousandSubPagesKeepsEveryPageWithinABoundedDepth)
{
    // Each page a sub-page of the next, the deepest first: every step used
    // to copy the whole chain gathered so far.
    const int count = 20000;
    std::string text = "[TextureLib]\nVersion=1110\n\n";
    for (int i = 0; i < count; ++i)
    {
        text += "[Page" + std::to_string(i + 1) + "]\nName=P" + std::to_string(i) + "\n";
        // The last page gets no parent, so the chain has a proper root and is not a ring. [Page1]
        // holds P0, a sub-page of P1, and so on up to P19999.
        if (i + 1 < count)
            text += "SubPageOf=P" + std::to_string(i + 1) + "\n";
        text += "\n";
    }
    m_Host.WriteFile("data/Textures.vetl", text);
    CHmTextureLibrary* lib = HM_GetTextureLibrary();
    lib->InitLibrary();
    size_t deepest = 0;
    // The extra page is the project's pictures page. The total shows that no page was lost or
    // doubled when the chain was cut to at most 17 levels, counting the top one as 1.
    EXPECT_EQ(CountPages(lib->m_Pages, 1, deepest), static_cast<size_t>(count) + 1);
    EXPECT_LE(deepest, 17u);
}
