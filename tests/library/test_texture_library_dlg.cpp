// The texture library window: how many cells the grid makes and what they
// crop, where thumbnails are cached, what a chosen texture returns in the
// project's unit, reordering and saving the user's pages, pictures that a
// user page refuses, and a texture saved as a picture file of its own.

#include "library/TextureLibraryTestSupport.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "mainwindow/MainWindowTestSupport.h"

namespace
{
// Returns the full path of a file in the test data folder. The broken pictures used below come
// from there, while good pictures are written on the spot by Picture().
CHmString DataFile(const char* name)
{
    return CHmString(VELLOMAR_TEST_DATA) + "/" + name;
}
} // namespace

TEST_F(TextureWindowTest, APageWithOneItemGetsOneCellOfTheLargestSize)
{
    // The flag of AddPage tells a library page (true) from a page of the user's own (false). The
    // first page added gets index 1 in the library's list, because index 0 is already taken; the
    // page numbers in the tests below count on that.
    AddPage("Woods", true).m_Items.push_back(Item(Picture("lib/oak.png", 64, 64), "oak", 60, 1));
    CHmTextureLibraryDlg window(nullptr, nullptr);
    Open(window);
    EXPECT_EQ(window.GridColumns(), 1);
    EXPECT_EQ(window.GridRows(), 1);
    EXPECT_EQ(window.GridCellWidth(), 148);
    EXPECT_EQ(window.GridCellHeight(), 148) << "no caption, no caption strip";
}

TEST_F(TextureWindowTest, TwoItemsMakeOneRowOfTwoAndCaptionsAddTheirStrip)
{
    CHmTextureLibPage& page = AddPage("Woods", true);
    page.m_Items.push_back(Item(Picture("lib/oak.png", 64, 64), "oak", 60, 1, "Oak"));
    page.m_Items.push_back(Item(Picture("lib/ash.png", 64, 64), "ash", 60, 1));
    CHmTextureLibraryDlg window(nullptr, nullptr);
    Open(window);
    EXPECT_EQ(window.GridColumns(), 2);
    EXPECT_EQ(window.GridRows(), 1);
    // One caption on the page is enough to add the strip of 15 to the common cell height, although
    // the second item has none.
    EXPECT_EQ(window.GridCellHeight(), window.GridCellWidth() + 15);
    HmKeepTextureGrab(&window, "texture-library-window");
}

TEST_F(TextureWindowTest, ATileCellShowsAtMost120CentimetresOfTheTexture)
{
    // 1200 pixels cover 300 cm, so the 120 cm that may be shown are 1200 * 120 / 300 = 480 pixels.
    // A texture of 60 cm stays below the limit, and -1 says that the width needs no cut.
    EXPECT_EQ(CHmTextureLibraryDlg::TileCropSourceWidth(1200, 300.0), 480);
    EXPECT_EQ(CHmTextureLibraryDlg::TileCropSourceWidth(1200, 60.0), -1) << "only the cell's aspect crops it";
}

TEST_F(TextureWindowTest, PointsMapToItemsOnlyWhereThereIsOne)
{
    CHmTextureLibPage& page = AddPage("Woods", true);
    // Four items give three columns, so the second row holds only item 3 and its other two cells
    // stay empty.
    for (int i = 0; i < 4; ++i)
        page.m_Items.push_back(Item(Picture("lib/oak.png", 32, 32), "oak", 60, 1));
    CHmTextureLibraryDlg window(nullptr, nullptr);
    Open(window);
    // The points below are worked out for three columns; with another grid they would hit other
    // items, so the test stops here.
    ASSERT_EQ(window.GridColumns(), 3);
    int index = -1;
    EXPECT_TRUE(window.GetLibItemFromPoint(2, 2, &index));
    EXPECT_EQ(index, 0) << "the margin before the first cell still maps to it";
    const int w = window.GridCellWidth(), h = window.GridCellHeight();
    // The middle of the first column in the second row is item 1 * 3 + 0 = 3. One column further
    // would be item 4, which a page of four items does not have.
    EXPECT_TRUE(window.GetLibItemFromPoint(w / 2, h + h / 2, &index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(window.GetLibItemFromPoint(w + w / 2, h + h / 2, &index)) << "beyond the last item of the row";
}

// A thumbnail file needs both conditions, so each of the three pages differs in one: Installed is
// read-only but its picture lies elsewhere, Maker is read-only and downloaded, and Mine shows the
// downloaded picture on a user page.
TEST_F(TextureWindowTest, ThumbnailsAreCachedOnlyForDownloadedReadOnlyPages)
{
    const CHmString downloaded = CHmTextureLibrary::GetDownloadTextureFolder() + "maker/slate.png";
    // QImage::save() does not create missing folders, so the folder has to be there first.
    QDir().mkpath(QString(downloaded.ExtractFileFolder()));
    QImage(400, 300, QImage::Format_RGB32).save(QString(downloaded));
    const CHmString installed = Picture("lib/slate.png", 400, 300);
    AddPage("Installed", true).m_Items.push_back(Item(installed, "slate", 60, 1));
    AddPage("Maker", true).m_Items.push_back(Item(downloaded, "slate-dl", 60, 1));
    AddPage("Mine", false).m_Items.push_back(Item(downloaded, "mine", 60, 1));

    CHmTextureLibraryDlg window(nullptr, nullptr);
    Open(window);
    const CHmString cache = CHmTextureLibItem::GetTextureThumbnailFilename(downloaded);
    // Maker and Mine show the same picture and therefore share one cache name. The pages that must
    // write nothing are visited first, because once page 2 has written the file its absence could
    // no longer be checked.
    for (int page : {1, 3})
    {
        ASSERT_TRUE(window.SelectLibPage(page, 0));
        EXPECT_FALSE(QFileInfo::exists(QString(cache))) << "page " << page << " writes no cache";
    }
    EXPECT_FALSE(QFileInfo::exists(QString(CHmTextureLibItem::GetTextureThumbnailFilename(installed))));
    ASSERT_TRUE(window.SelectLibPage(2, 0));
    EXPECT_TRUE(QFileInfo::exists(QString(cache)));
    // The picture of 400 x 300 is cached scaled down, not in its own size. In a cell of 148 it is
    // 144 wide.
    EXPECT_EQ(QImage(QString(cache)).width(), window.GridCellWidth() - 4) << "made at the cell's picture size";
}

// A project unit and the width that an item of 60 cm must come back with in that unit.
struct SUnitCase
{
    int unit;
    double tileWidth;
};

class TextureChoiceUnits : public TextureWindowTest, public testing::WithParamInterface<SUnitCase>
{
};

TEST_P(TextureChoiceUnits, AChosenItemReturnsItsWidthInTheProjectUnit)
{
    m_pCore->m_pProject->m_nUnit = GetParam().unit;
    AddPage("Woods", true).m_Items.push_back(Item(Picture("lib/oak.png", 64, 64), "oak", 60, 1));
    CHmTextureLibraryDlg window(nullptr, nullptr);
    // These values differ from the item's in file, width, flags and name, so anything left over
    // from them shows up in the checks below.
    window.SetParams("old.png", 5, 0, "old");
    HmShowLaidOut(&window);
    // The press alone chooses the item; no release is needed before OK.
    HmMouse(HmGrid(&window), QEvent::MouseButtonPress, HmCellCentre(window, 0));
    window.BtnOKClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    CHmString file, name;
    double width = 0;
    unsigned flags = 0;
    window.GetParams(file, width, flags, name);
    // Items keep their width in centimetres and the conversion happens on the way out: 60 becomes
    // 0.6 in metres and 600 in millimetres.
    EXPECT_DOUBLE_EQ(width, GetParam().tileWidth);
    EXPECT_EQ(name, CHmString("oak"));
    // The 1 comes from the item and replaces the 0 given to SetParams().
    EXPECT_EQ(flags, 1u);
    EXPECT_TRUE(file.EndsWith("lib/oak.png"));
}

INSTANTIATE_TEST_SUITE_P(Units, TextureChoiceUnits,
                         testing::Values(SUnitCase{CHmUnits::eMeter, 0.6}, SUnitCase{CHmUnits::eMillimeter, 600.0},
                                         SUnitCase{CHmUnits::eCentimeter, 60.0}));

// The page offers an item, but none is clicked. The width of 33.3 must come back as it went in,
// without a conversion to the project unit.
TEST_F(TextureWindowTest, OkWithoutChoosingReturnsWhatTheWindowWasGiven)
{
    AddPage("Woods", true).m_Items.push_back(Item(Picture("lib/oak.png", 64, 64), "oak", 60, 1));
    // Records what the window hands over at OK. It is declared before the window and so outlives
    // it, which keeps the pointer held by the window valid.
    struct SDelegate : CHmTextureDialogDelegate
    {
        void TextureDialogFinalize(const CHmString& f, double w, unsigned fl, const CHmString& n) override
        {
            file = f;
            width = w;
            flags = fl;
            name = n;
            // Counted so that a second call with the same values would also be noticed.
            ++calls;
        }
        CHmString file, name;
        double width = 0;
        unsigned flags = 0;
        int calls = 0;
    } delegate;
    CHmTextureLibraryDlg window(&delegate, nullptr);
    window.SetParams("wall.png", 33.3, 5, "none");
    window.BtnOKClick();
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(delegate.file, CHmString("wall.png"));
    EXPECT_DOUBLE_EQ(delegate.width, 33.3);
    EXPECT_EQ(delegate.flags, 5u);
    EXPECT_EQ(delegate.name, CHmString("none"));
}

TEST_F(TextureWindowTest, DraggingOntoTheRightHalfOfTheNextItemSwapsThemAndFinishingWritesTheUserFile)
{
    CHmTextureLibPage& mine = AddPage("Mine", false);
    mine.m_Items.push_back(Item(Picture("UserTextureLib/a.png", 32, 32), "", 0, 0, "a"));
    mine.m_Items.push_back(Item(Picture("UserTextureLib/b.png", 32, 32), "", 0, 0, "b"));
    mine.m_Items.push_back(Item(Picture("UserTextureLib/c.png", 32, 32), "", 0, 0, "c"));
    CHmTextureLibraryDlg window(nullptr, nullptr);
    Open(window, true);
    ASSERT_TRUE(window.IsEditing());

    QLabel* grid = HmGrid(&window);
    const QPoint from = HmCellCentre(window, 0);
    const HmRECT next = window.GetLibItemRect(1);
    // Both points lie 10 pixels inside the next item, at its right and left edge, so only the half
    // of the cell makes the difference between the two drags.
    const QPoint rightHalf(next.right - 10, (next.top + next.bottom) / 2);
    const QPoint leftHalf(next.left + 10, (next.top + next.bottom) / 2);

    // The left half of the next item leaves the order as it is.
    HmMouse(grid, QEvent::MouseButtonPress, from);
    // In Qt a move event has no button that caused it, hence NoButton. The release names the left
    // button as its cause and leaves no button held.
    HmMouse(grid, QEvent::MouseMove, leftHalf, Qt::NoButton);
    HmMouse(grid, QEvent::MouseButtonRelease, leftHalf, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(mine.m_Items[0].m_sCaption, CHmString("a"));

    HmMouse(grid, QEvent::MouseButtonPress, from);
    HmMouse(grid, QEvent::MouseMove, rightHalf, Qt::NoButton);
    // The drop target is read while the drag is still going on, before the release carries out the
    // move.
    EXPECT_EQ(window.DropTarget(), 1);
    HmMouse(grid, QEvent::MouseButtonRelease, rightHalf, Qt::LeftButton, Qt::NoButton);
    // Item 0 dropped on the right half of item 1 lands behind it, so a, b, c becomes b, a, c.
    ASSERT_EQ(Library()->m_Pages[1].m_Items.size(), 3u);
    EXPECT_EQ(Library()->m_Pages[1].m_Items[0].m_sCaption, CHmString("b"));
    EXPECT_EQ(Library()->m_Pages[1].m_Items[1].m_sCaption, CHmString("a"));
    // The selection goes with the dragged item to its new index instead of staying at 0.
    EXPECT_EQ(window.SelectedItem(), 1);
    HmKeepTextureGrab(&window, "texture-library-window-editing");

    // The same button starts and ends editing, and ending it is what writes the user file.
    window.BtnEditClick();
    EXPECT_FALSE(window.IsEditing());
    // The file is read into a fresh library, so the checks see what is on disk and not what the
    // window holds. Only the user's page was written, which is why it is found at index 0 here.
    CHmTextureLibrary reread;
    ASSERT_TRUE(reread.LoadFromFile(m_Host.DocsFolder() + CHmTextureLibrary::kUserFileName, false));
    ASSERT_EQ(reread.m_Pages.size(), 1u);
    EXPECT_EQ(reread.m_Pages[0].m_sName, CHmString("Mine"));
    ASSERT_EQ(reread.m_Pages[0].m_Items.size(), 3u);
    EXPECT_EQ(reread.m_Pages[0].m_Items[0].m_sCaption, CHmString("b"));
    EXPECT_EQ(reread.m_Pages[0].m_Items[1].m_sCaption, CHmString("a"));
}

TEST_F(TextureWindowTest, CancelWhileEditingFinishesEditingAndKeepsTheWindowOpen)
{
    AddPage("Mine", false);
    CHmTextureLibraryDlg window(nullptr, nullptr);
    Open(window, true);
    ASSERT_TRUE(window.IsEditing());
    // While editing, OK and Cancel are disabled, but reject() can still be reached, since QDialog
    // calls it for the Escape key.
    EXPECT_FALSE(window.findChild<QDialogButtonBox*>("buttonBox")->isEnabled());
    // The first reject() ends editing just as the edit button does, writing the user file on the
    // way; only the second one closes the window.
    window.reject();
    EXPECT_FALSE(window.IsEditing());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QFileInfo::exists(QString(m_Host.DocsFolder() + CHmTextureLibrary::kUserFileName)));
    window.reject();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TextureWindowTest, PicturesThatAreNoPicturesTruncatedOrHugeAreRefusedAndNothingIsCopied)
{
    AddPage("Mine", false);
    CHmTextureLibraryDlg window(nullptr, nullptr);
    Open(window, true);
    ASSERT_TRUE(window.IsEditing());
    const CHmString folder = CHmUtils::GetUserTextureLibFolder();
    for (const char* name : {"pic-not-an-image.png", "pic-truncated.png", "pic-huge-dimensions.png"})
    {
        // The records are cleared in each round, so the single message counted below belongs to
        // this file.
        m_Host.ClearRecords();
        CHmModalAnswers answers;
        answers.File(QString(DataFile(name)));
        // The click below opens the file dialog and returns only when that is done, so the answer
        // has to be queued and armed beforehand.
        answers.Arm();
        window.findChild<QPushButton*>("BtnLoadFromFile")->click();
        // No answer left over means that the file dialog really opened and took the path. Without
        // this, the empty page would prove nothing.
        EXPECT_EQ(answers.Pending(), 0u) << name;
        EXPECT_TRUE(Library()->m_Pages[1].m_Items.empty()) << name;
        ASSERT_EQ(m_Host.MsgBoxes().size(), 1u) << name;
        EXPECT_TRUE(m_Host.MsgBoxes()[0].message.Contains(name)) << "the message names the file";
    }
    EXPECT_TRUE(QDir(QString(folder)).entryList(QDir::Files).isEmpty());

    // A good picture goes in, copied into the user's texture folder.
    CHmModalAnswers answers;
    answers.File(QString(Picture("elsewhere/brick.png", 20, 10)));
    answers.Arm();
    window.findChild<QPushButton*>("BtnLoadFromFile")->click();
    ASSERT_EQ(Library()->m_Pages[1].m_Items.size(), 1u);
    // The caption is the file name without folder and extension.
    EXPECT_EQ(Library()->m_Pages[1].m_Items[0].m_sCaption, CHmString("brick"));
    // The item points to the copy, so it no longer depends on the picture in the folder it came
    // from.
    EXPECT_TRUE(CHmUtils::ContainsPath(Library()->m_Pages[1].m_Items[0].GetTextureFile(), folder));
    EXPECT_EQ(window.SelectedItem(), 0);
}

TEST_F(TextureWindowTest, EnteringEditingOnALibraryPageSwitchesToTheFirstUserPage)
{
    AddPage("Woods", true).m_Items.push_back(Item(Picture("lib/oak.png", 64, 64), "oak", 60, 1));
    AddPage("Mine", false);
    CHmTextureLibraryDlg window(nullptr, nullptr);
    window.SetParams(CHmString(), 0, 0, CHmString());
    window.SelectPage("Woods");
    ASSERT_EQ(window.GetListBoxLibPage(nullptr), 1);
    // Woods is read-only and cannot be edited, so the window moves from page 1 to page 2, the
    // first page that belongs to the user.
    window.BtnEditClick();
    EXPECT_EQ(window.GetListBoxLibPage(nullptr), 2);
    EXPECT_EQ(window.FirstUserPage(), 2);
}

TEST_F(TextureWindowTest, TheProgramsOwnLibraryFillsTheWindowOnAFreshMachine)
{
    // Loads the library file from the program's resources in place of pages made by AddPage(); the
    // path climbs two folders from the test data.
    ASSERT_TRUE(Library()->LoadFromFile(CHmString(VELLOMAR_TEST_DATA) + "/../../resources/Textures.vetl", true));
    CHmTextureLibraryDlg window(nullptr, nullptr);
    window.SetParams(CHmString(), 0, 0, CHmString());
    window.SelectPage("Tiles");
    HmShowLaidOut(&window);
    const CHmTextureLibPage* page = window.GetCurrentLibPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_sName, CHmString("Tiles"));
    // Only the room in the grid is checked, not its shape, so the test still holds when the number
    // of tiles in the resource file changes.
    EXPECT_EQ(window.GridColumns() * window.GridRows() >= static_cast<int>(page->m_Items.size()), true);
    HmKeepTextureGrab(&window, "texture-library-window-program-tiles");
}

TEST_F(TextureWindowTest, PastingTwiceGivesTwoFilesAndTwoItems)
{
    AddPage("Mine", false);
    CHmTextureLibraryDlg window(nullptr, nullptr);
    Open(window, true);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QApplication::clipboard()->setImage(image);
    // Both pastes take the same picture. The second must find a name of its own, or it would
    // overwrite the file that the first item shows.
    window.BtnPasteClick();
    window.BtnPasteClick();
    const std::vector<CHmTextureLibItem>& items = Library()->m_Pages[1].m_Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_sCaption, CHmString("pasted"));
    EXPECT_TRUE(items[1].m_sCaption.StartsWith("pasted_"));
    EXPECT_NE(items[0].GetTextureFile(), items[1].GetTextureFile());
    // Each file is read back, which shows that a readable picture was written and not just a name
    // given out.
    for (const CHmTextureLibItem& item : items)
        EXPECT_FALSE(QImage(QString(item.GetTextureFile())).isNull()) << item.GetTextureFile().c_str();
    EXPECT_EQ(window.SelectedItem(), 1);
    // The clipboard belongs to the application and outlives the window, so it is emptied for the
    // tests that follow.
    QApplication::clipboard()->clear();
}

TEST_F(TextureWindowTest, RemovingTheLastPageSelectsTheNewLastAndAnotherTheOneTakingItsPlace)
{
    AddPage("One", false);
    AddPage("Two", false);
    AddPage("Three", false);
    CHmTextureLibraryDlg window(nullptr, nullptr);
    Open(window, true);
    // The pages lie at 1 to 3. Removing 3 leaves nothing at that index, so the selection falls
    // back to 2, "Two". Removing 1 afterwards moves "Two" from 2 to 1, and the index stays
    // selected.
    ASSERT_TRUE(window.SelectLibPage(3, 0));
    window.BtnPageRemoveClick();
    EXPECT_EQ(window.GetCurrentLibPage()->m_sName, CHmString("Two"));
    ASSERT_TRUE(window.SelectLibPage(1, 0));
    window.BtnPageRemoveClick();
    EXPECT_EQ(window.GetCurrentLibPage()->m_sName, CHmString("Two"));
    // "Two" and the page at index 0 remain.
    EXPECT_EQ(Library()->m_Pages.size(), 2u);
}

TEST_F(TextureWindowTest, SaveToLibraryRefusesAChosenFileThatIsNoPicture)
{
    AddPage("Mine", false);
    CHmTextureLibraryDlg window(nullptr, nullptr);
    // The texture is the one the window was opened with, so no file dialog comes up and the check
    // has to happen in the button itself.
    window.SetParams(CHmString(VELLOMAR_TEST_DATA) + "/pic-not-an-image.png", 0, 0, CHmString());
    window.BtnSaveToLibClick();
    // The refusal comes before editing starts, so the window is not left in editing with nothing
    // added.
    EXPECT_FALSE(window.IsEditing());
    EXPECT_TRUE(Library()->m_Pages[1].m_Items.empty());
    EXPECT_EQ(m_Host.MsgBoxes().size(), 1u);
}

// "Save as Image..." copies the chosen texture to the file the user names;
// when the copy fails the user is told and the file of that name is kept.
TEST_F(TextureWindowTest, SaveAsImageCopiesTheTextureAndAFailedCopyIsReportedAndKeepsTheOldFile)
{
    const CHmString texture = Picture("lib/oak.png", 64, 64);
    CHmTextureLibraryDlg window(nullptr, nullptr);
    window.SetParams(texture, 0, 0, CHmString());
    HmShowLaidOut(&window);
    QAction* saveAs = nullptr;
    // The action is looked up by its text among all children of the window, at any depth.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "Save as Image...")
            saveAs = action;
    ASSERT_NE(saveAs, nullptr);
    ASSERT_TRUE(saveAs->isEnabled());
    // Runs the action once with the given target. A target that exists brings up a question about
    // replacing it, so a second answer is queued for that case.
    auto saveTo = [&](const CHmString& target)
    {
        CHmModalAnswers answers;
        answers.File(QString(target));
        if (m_Host.FileExists(target))
            answers.ReplaceYes();
        answers.Arm();
        saveAs->trigger();
    };
    const CHmString copy = m_Host.DocsFolder() + "copy.png";
    saveTo(copy);
    // The bytes are equal because the file is copied, not decoded and saved again.
    EXPECT_EQ(CHmTestHost::ReadFile(copy), CHmTestHost::ReadFile(texture));
    EXPECT_TRUE(m_Host.MsgBoxes().empty());

    const CHmString kept = m_Host.WriteFile("docs-kept/old.png", "the user's older picture");
    m_Host.SetFileCopyFails(true);
    // The user agrees to replace the file and only then does the copy fail, so the old file must
    // not be gone before the new one is in place.
    saveTo(kept);
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_GE(m_Host.MsgBoxes()[0].message.Find("kept as it was"), 0) << m_Host.MsgBoxes()[0].message.str();
    EXPECT_GE(m_Host.MsgBoxes()[0].message.Find("old.png"), 0);
    EXPECT_EQ(CHmTestHost::ReadFile(kept), "the user's older picture");
}
