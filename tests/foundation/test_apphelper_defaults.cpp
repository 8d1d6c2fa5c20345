// The silent host: what the core gets where nobody overrides a slot.

#include "app/AppCore.h"
#include "foundation/AppHelper.h"
#include "graphics/PicBuf.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Overrides nothing, so each call lands in a default of the interface. That it can be instantiated
// at all also shows that the interface has no pure virtual method: adding one stops this from
// compiling.
struct CSilentHost : IHmAppHelperCallback
{
};

// In the Itanium C++ ABI a pointer to a virtual member function holds
// 1 + the byte offset of its vtable entry.
template <typename M>
std::ptrdiff_t VtableSlot(M member)
{
    // Mirrors the two words of a member function pointer: the function part and the adjustment of
    // this. Only the first is used.
    struct Repr
    {
        std::ptrdiff_t ptr;
        std::ptrdiff_t adj;
    } repr;
    static_assert(sizeof(M) == sizeof(Repr));
    // Copying the bytes is the defined way to look inside, as a member pointer cannot be cast to
    // an integer.
    std::memcpy(&repr, &member, sizeof repr);
    // With 8-byte pointers a method in slot 4 is stored as 1 + 4 * 8 = 33, and (33 - 1) / 8 gives
    // 4 again. The result means something for virtual methods only, as for others the first word
    // is an address.
    return (repr.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}
} // namespace

// The GUI and the core's callers depend on the slot numbers.
TEST(AppHelperInterface, SlotsKeepTheirOrder)
{
    using I = IHmAppHelperCallback;
    // The name serves the failure message. Actual and expected are signed, as VtableSlot returns a
    // difference type.
    struct Slot
    {
        const char* name;
        std::ptrdiff_t actual;
        std::ptrdiff_t expected;
    };
    // The entries are samples spread from the first slot to 101. A virtual method inserted in the
    // middle moves all those after it: put in after MsgBox, it would make GetKeyState 11 instead
    // of 10, and each later entry would fail too. New methods therefore have to go after the last
    // slot. A virtual destructor would shift the numbers as well, since this ABI gives it two
    // entries.
    const Slot table[] = {
        {"IsTouchOnlyDevice", VtableSlot(&I::IsTouchOnlyDevice), 0},
        {"MsgBox", VtableSlot(&I::MsgBox), 4},
        {"GetKeyState", VtableSlot(&I::GetKeyState), 10},
        {"PrefersKeyboardShortcutsWithCmdKey", VtableSlot(&I::PrefersKeyboardShortcutsWithCmdKey), 16},
        {"GenerateUuid", VtableSlot(&I::GenerateUuid), 17},
        {"OpenFile", VtableSlot(&I::OpenFile), 20},
        {"FileCopy", VtableSlot(&I::FileCopy), 25},
        {"FileFindClose", VtableSlot(&I::FileFindClose), 32},
        {"GetUserDocsPath", VtableSlot(&I::GetUserDocsPath), 36},
        {"OnNewObjectAdded", VtableSlot(&I::OnNewObjectAdded), 37},
        {"DrawRoom", VtableSlot(&I::DrawRoom), 38},
        {"EnableMainToolbarButton", VtableSlot(&I::EnableMainToolbarButton), 48},
        {"StartEndMeasuring", VtableSlot(&I::StartEndMeasuring), 55},
        {"SetMainViewStatusMessage", VtableSlot(&I::SetMainViewStatusMessage), 60},
        {"LibRebuildOnUserLibChange", VtableSlot(&I::LibRebuildOnUserLibChange), 65},
        {"SaveProjectThumbnailImageToFile", VtableSlot(&I::SaveProjectThumbnailImageToFile), 67},
        {"DrawMainViewMeasureLine", VtableSlot(&I::DrawMainViewMeasureLine), 68},
        {"DrawMainViewCaption", VtableSlot(&I::DrawMainViewCaption), 72},
        {"AfterSpecialEditorActivated", VtableSlot(&I::AfterSpecialEditorActivated), 73},
        {"AttachmentSelectItem", VtableSlot(&I::AttachmentSelectItem), 80},
        {"ObjPropReadFromPart", VtableSlot(&I::ObjPropReadFromPart), 81},
        {"ObjPropShow", VtableSlot(&I::ObjPropShow), 87},
        {"ObjPropPartShowModal", VtableSlot(&I::ObjPropPartShowModal), 88},
        {"WallVertexPropDlgShow", VtableSlot(&I::WallVertexPropDlgShow), 89},
        {"RoomsTuningShowModal", VtableSlot(&I::RoomsTuningShowModal), 93},
        {"ColorSelectDlg", VtableSlot(&I::ColorSelectDlg), 94},
        {"OpenPictureDlgShowModal", VtableSlot(&I::OpenPictureDlgShowModal), 97},
        {"WallNumericalDlgShowModal", VtableSlot(&I::WallNumericalDlgShowModal), 98},
        {"SysGetUserName", VtableSlot(&I::SysGetUserName), 99},
        {"SysGetCurrentTime", VtableSlot(&I::SysGetCurrentTime), 100},
        {"CreatePicFromQRCode", VtableSlot(&I::CreatePicFromQRCode), 101},
    };
    for (const Slot& s : table)
        EXPECT_EQ(s.actual, s.expected) << s.name;
    // The interface holds no data: an instance is its vtable pointer alone.
    EXPECT_EQ(sizeof(CSilentHost), sizeof(void*));
}

// Covers the plain defaults: false for questions, empty strings for paths, names and times, and
// untouched variables where a method answers through its arguments. Callers must be ready for
// these values, for instance for an empty folder path.
TEST(AppHelperDefaults, AnswerAsASilentHost)
{
    CSilentHost host;
    EXPECT_FALSE(host.IsTouchOnlyDevice());
    EXPECT_FALSE(host.IsTouchInterface());
    EXPECT_FALSE(host.IsDeviceInTouchMode());
    EXPECT_EQ(host.GetLogicalDpi(), 96);
    // The silent clock stands still at 0, so code that waits for ticks to pass cannot rely on this
    // default.
    EXPECT_EQ(host.GetTickCount(), 0u);
    EXPECT_FALSE(host.GetKeyState(static_cast<EHmKey>(4103)));
    EXPECT_FALSE(host.IsMainViewScrollBarVisible(true));
    EXPECT_FALSE(host.SaveProjectThumbnailImageToFile(nullptr, CHmString("/nowhere/t.png"), 10, 10));
    EXPECT_FALSE(host.DrawMainViewMeasureLine(CHmDPoint(), CHmDPoint(), false));
    EXPECT_FALSE(host.DrawMainViewMeasureRect(CHmDRect(), false));
    EXPECT_FALSE(host.AttachmentAddFileToView(CHmString("a"), CHmString("b"), 0));
    EXPECT_TRUE(host.GenerateUuid().IsEmpty());
    EXPECT_TRUE(host.GetUserAppDataPath().IsEmpty());
    EXPECT_TRUE(host.GetUserAppRoamingDataPath().IsEmpty());
    EXPECT_TRUE(host.GetUserDocsPath().IsEmpty());
    EXPECT_TRUE(host.SysGetUserName().IsEmpty());
    EXPECT_TRUE(host.SysGetCurrentTime(CHmString("ddddd")).IsEmpty());

    // The start values are not zero, so a default that cleared the position would be noticed. The
    // caller keeps whatever it had put in.
    double x = 12.5, y = -3;
    host.GetCurrentMousePos(x, y);
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(y, -3);

    // Three different values, so that an exchange of the outer two would show. The method reports
    // false and leaves them in place.
    unsigned char r = 1, g = 2, b = 3;
    EXPECT_FALSE(host.SwapColorEndians(&r, &g, &b));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(host.SwapsRGB24andRGB32Components());
}

// A question answered by the silent host is neither Yes, No, OK nor Cancel,
// and no dialog counts as confirmed.
TEST(AppHelperDefaults, QuestionsAndDialogsAreNotConfirmed)
{
    CSilentHost host;
    // Yes and No are passed as special buttons, yet the answer must be neither: the default does
    // not fall back on a button the caller names.
    const int answer = host.MsgBox(CHmString("Save changes?"), CHmString("Vellomar"),
                                   HM_MB_ICONQUESTION | HM_MB_YES | HM_MB_NO | HM_MB_CANCEL, nullptr,
                                   HmMsgButton_Yes, HmMsgButton_No);
    // The exact value is pinned as well as its difference from the four answers, since callers may
    // compare with it. The dialogs below give the same 5.
    EXPECT_EQ(answer, 5);
    for (int notOk : {HM_MSG_OK, HM_MSG_CANCEL, HM_MSG_YES, HM_MSG_NO})
        EXPECT_NE(answer, notOk);

    bool changed = false;
    // Passed to the picture dialog as the current choice. A dialog that is not confirmed must
    // leave it alone, which is checked after the calls.
    CHmString path("/keep/me.png");
    const int results[] = {
        host.ObjPropShowModal(false, &changed), host.ObjPropShow(false, nullptr, false),
        host.ObjPropPartShowModal(nullptr, false), host.RoomsTuningShowModal(-1),
        host.ColorSelectDlg(nullptr), host.OpenPictureDlgShowModal(path),
        host.WallNumericalDlgShowModal(nullptr),
    };
    for (int result : results)
        EXPECT_EQ(result, 5);
    EXPECT_EQ(path, CHmString("/keep/me.png"));
}

TEST(AppHelperDefaults, SystemColours)
{
    CSilentHost host;
    // Only indexes 5 and 15 have a colour of their own. Their neighbours 4 and 16 and the negative
    // index check that everything else tried gives 0, with no reading outside a table.
    const struct
    {
        int index;
        unsigned colour;
    } cases[] = {{5, 0xFFFFFFu}, {15, 0xC0C0C0u}, {0, 0u}, {4, 0u}, {16, 0u}, {-1, 0u}};
    for (const auto& c : cases)
        EXPECT_EQ(host.GetGuiSysColor(c.index), c.colour) << c.index;
}

// The defaults that are defined by other slots reach an override of those.
TEST(AppHelperDefaults, DerivedAnswersFollowOverrides)
{
    // Overrides three slots, and the checks then call three others. This works only while those
    // defaults call through the virtual method instead of repeating its default answer.
    struct CTouchHost : IHmAppHelperCallback
    {
        int rebuilt = 0;
        bool IsTouchInterface() override { return true; }
        CHmString GetUserAppDataPath() override { return CHmString("/data/"); }
        void RebuildContextToolbar() override { ++rebuilt; }
    } host;
    EXPECT_TRUE(host.IsDeviceInTouchMode());
    EXPECT_EQ(host.GetUserAppRoamingDataPath(), CHmString("/data/"));
    // The default of this command is to have the context toolbar rebuilt, once per call.
    host.EnableAlignCommands();
    EXPECT_EQ(host.rebuilt, 1);
}

// Registration nests like a stack. Each CHmTestHost puts itself in on construction and brings back
// its predecessor on destruction, so hosts have to end in the reverse order of their start, which
// block scope ensures.
TEST(AppHelperRegistration, TestHostRegistersForItsLifetime)
{
    IHmAppHelperCallback* before = HM_GetAppHelper();
    {
        CHmTestHost outer;
        EXPECT_EQ(HM_GetAppHelper(), &outer);
        // The global pointer and the getter must agree, since code may use either one.
        EXPECT_EQ(g_pAppHelper, &outer);
        {
            CHmTestHost inner;
            EXPECT_EQ(HM_GetAppHelper(), &inner);
        }
        EXPECT_EQ(HM_GetAppHelper(), &outer);
    }
    EXPECT_EQ(HM_GetAppHelper(), before);

    CSilentHost silent;
    HM_SetAppHelperCallback(&silent);
    EXPECT_EQ(HM_GetAppHelper(), &silent);
    // The silent host is a local variable and does not unregister itself. Without this line the
    // registered pointer would outlive the object and reach later tests.
    HM_SetAppHelperCallback(before);
}

// Code that runs before the desktop registers (or in a tool without one) must
// meet the silent defaults, not a null pointer.
TEST(AppHelperRegistration, NoRegisteredHostMeansTheSilentDefaults)
{
    // Remembered so that the test can put it back at the end; a null registration would otherwise
    // carry over into the next tests.
    IHmAppHelperCallback* before = HM_GetAppHelper();
    HM_SetAppHelperCallback(nullptr);
    // Registering null does not store null: the global must point to a usable object right away.
    // The assertion guards the call through it below.
    ASSERT_NE(g_pAppHelper, nullptr);
    EXPECT_FALSE(g_pAppHelper->FileExists("/nonexistent/vellomar/none.txt"));
    HM_SetAppHelperCallback(before);
}

// The desktop GUI keeps this default; it drives the core's measuring state.
TEST(AppHelperMeasuring, StartAndEndSetTheCoreAndTellTheView)
{
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;
    CHmAppCore* core = HM_GetCore();
    // -1 stands before any measurement, which keeps it apart from the 0 that a started one has.
    EXPECT_EQ(core->m_dMeasuredLength, -1.0);
    // A leftover value, so that the 0.0 expected after the start proves a reset and not just an
    // untouched field.
    core->m_dMeasuredLength = 7.5;

    host.StartEndMeasuring(true);
    // Starting sets the state to 2 and ending brings it back to 0, and the view's cursor is
    // refreshed on both changes. The room is drawn again only at the end.
    EXPECT_EQ(core->m_nInterActionState, 2);
    EXPECT_EQ(core->m_dMeasuredLength, 0.0);
    ASSERT_EQ(host.StatusMessages().size(), 1u);
    EXPECT_EQ(host.StatusMessages()[0], CHmString("Click to start measurement."));
    EXPECT_EQ(host.CallCount("RefreshMainViewCursor"), 1);
    EXPECT_EQ(host.CallCount("DrawRoom"), 0);

    // Stands for a length measured between start and end.
    core->m_dMeasuredLength = 3.25;
    host.StartEndMeasuring(false);
    EXPECT_EQ(core->m_nInterActionState, 0);
    EXPECT_EQ(core->m_dMeasuredLength, 3.25); // the last measurement stays readable
    // The end also sends a status message, an empty one, which clears the hint shown at the start.
    // Hence two messages, not one.
    ASSERT_EQ(host.StatusMessages().size(), 2u);
    EXPECT_TRUE(host.StatusMessages()[1].IsEmpty());
    EXPECT_EQ(host.CallCount("DrawRoom"), 1);
    EXPECT_EQ(host.CallCount("RefreshMainViewCursor"), 2);
}

TEST(AppCore, IsOneObjectUntilReset)
{
    // Needed because the checks below expect a newly made core. Without it they would see what an
    // earlier test left behind.
    CHmScopedFreshSingletons fresh;
    CHmAppCore* core = HM_GetCore();
    EXPECT_EQ(core, HM_GetCore());
    EXPECT_TRUE(core->m_sDataFolder.IsEmpty());
    EXPECT_EQ(core->m_nInterActionState, 0);
    EXPECT_FALSE(core->m_bPrinting);
    core->m_nInterActionState = 2;

    HmTestResetSingletons();
    // The core is fetched again instead of going through the old pointer, which must not be used
    // after a reset. State 0 instead of 2 shows that nothing was carried over.
    EXPECT_EQ(HM_GetCore()->m_nInterActionState, 0);
}

// Numbers in files must use "." whatever the user's locale says.
TEST(AppCore, ConstructionSetsTheCNumericLocaleOnly)
{
    CHmScopedFreshSingletons fresh;
    // Takes the number format of the user's environment, where 2.5 may print as "2,5". This must
    // come after the reset and before HM_GetCore, as it is the construction that has to undo it.
    std::setlocale(LC_NUMERIC, "");
    HM_GetCore();
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");
    // With a null argument setlocale changes nothing and returns the current name.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// The test host replaces clock and user, so that tests give the same result on each run. This case
// checks the script itself: time moves only as told, and answers come from a queue.
TEST(TestHost, ClockTicksAndAnswersAreScripted)
{
    CHmTestHost host;
    const unsigned t0 = host.GetTickCount();
    const unsigned t1 = host.GetTickCount();
    // Each reading moves the clock on by 10, so code that polls for a timeout gets there without
    // real waiting.
    EXPECT_EQ(t1 - t0, 10u);
    host.AdvanceClock(60000);
    // The 60000 added by hand plus the 10 of this reading.
    EXPECT_EQ(host.GetTickCount() - t1, 60010u);
    EXPECT_EQ(host.SysGetCurrentTime(CHmString("ddddd")), CHmString("2026-03-14"));
    host.AdvanceClock(3600000);
    // The two advances make 1 hour and 1 minute, so 10:06 means a start at 09:05. The format "t"
    // gives the time, "ddddd" above the date.
    EXPECT_EQ(host.SysGetCurrentTime(CHmString("t")), CHmString("10:06"));

    // One queued answer serves one box. The second box finds the queue empty and gets HM_MSG_NONE,
    // and both are recorded in order with text and answer.
    host.QueueMsgBoxAnswer(HM_MSG_YES);
    EXPECT_EQ(host.MsgBox(CHmString("Q1"), CHmString("T"), HM_MB_YES | HM_MB_NO, nullptr, HmMsgButton_Yes,
                          HmMsgButton_None),
              HM_MSG_YES);
    EXPECT_EQ(host.MsgBox(CHmString("Q2"), CHmString("T"), 0, nullptr, HmMsgButton_None, HmMsgButton_None),
              HM_MSG_NONE);
    ASSERT_EQ(host.MsgBoxes().size(), 2u);
    EXPECT_EQ(host.MsgBoxes()[0].message, CHmString("Q1"));
    EXPECT_EQ(host.MsgBoxes()[1].answer, HM_MSG_NONE);

    host.SystemExecute(CHmString("https://example.invalid/;rm -rf ~"));
    ASSERT_EQ(host.ExecutedTargets().size(), 1u);
}

TEST(TestHost, FoldersArePrivateAndReplaceTheUsersHome)
{
    const char* realHome = std::getenv("HOME");
    // Copied at once, because the memory behind getenv may change when the host sets HOME. An
    // unset variable counts as empty here and in the last check.
    const std::string saved = realHome ? realHome : "";
    // Declared outside the block, as the path is needed after its host is gone.
    CHmString data;
    {
        CHmTestHost host;
        data = host.GetUserAppDataPath();
        EXPECT_TRUE(data.EndsWith(CHmString("/")));
        EXPECT_TRUE(host.FolderExists(data));
        EXPECT_TRUE(host.FolderExists(host.GetUserDocsPath()));
        EXPECT_TRUE(host.FolderExists(host.GetUserAppRoamingDataPath()));
        EXPECT_TRUE(data.StartsWith(host.RootPath()));
        // RootPath ends with a slash, and HOME may name the root itself without one. The last
        // character is cut so that both forms match.
        EXPECT_TRUE(CHmString(std::getenv("HOME")).StartsWith(host.RootPath().Left(host.RootPath().Length() - 1)));
    }
    // The first host no longer exists, so a temporary one, living until the end of this statement,
    // is asked about the old path.
    EXPECT_FALSE(CHmTestHost().FolderExists(data)); // removed with its host
    EXPECT_EQ(std::string(std::getenv("HOME") ? std::getenv("HOME") : ""), saved);
}

TEST(AppHelperQRCode, ShortTextGivesOnePixelPerModuleInsideAWhiteBorder)
{
    CHmTestHost host; // the picture code asks the host for its byte order
    CSilentHost silent;
    CHmPicBuf* pic = silent.CreatePicFromQRCode(CHmString("https://vellomar.invalid/x"));
    ASSERT_NE(pic, nullptr);
    // The pixel reader below relies on three bytes per pixel, so the format is checked first.
    EXPECT_EQ(pic->m_nFormat, CHmPicBuf::FormatRGB24);
    // The smallest code has 21 modules a side, and the border adds one pixel on each side: 21 + 2
    // = 23. The assertion also keeps the fixed positions read below inside the picture.
    ASSERT_GE(pic->m_nWidth, 23);
    EXPECT_EQ(pic->m_nWidth, pic->m_nHeight);
    // A side of 25 modules gives a width of 27, and 27 - 2 - 21 = 4 leaves no remainder.
    EXPECT_EQ((pic->m_nWidth - 2 - 21) % 4, 0); // a QR side is 21 + 4k modules
    // Rows are stepped by m_nRowLength, not by width * 3, as a row may be padded. The order of the
    // colour bytes makes no difference to the checks, which compare with black and white only.
    auto pixel = [pic](int x, int y) {
        const unsigned char* p = pic->m_pPixels + y * pic->m_nRowLength + x * 3;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    const int last = pic->m_nWidth - 1;
    // Walks all four edges at once; this is possible because the picture is square.
    for (int i = 0; i <= last; ++i)
    {
        EXPECT_EQ(pixel(i, 0), 0xFFFFFF);
        EXPECT_EQ(pixel(i, last), 0xFFFFFF);
        EXPECT_EQ(pixel(0, i), 0xFFFFFF);
        EXPECT_EQ(pixel(last, i), 0xFFFFFF);
    }
    // The finder pattern: a dark 7 x 7 ring at the top left, white inside it.
    EXPECT_EQ(pixel(1, 1), 0);
    // The border shifts modules by one pixel, so module (6, 6), the far corner of the ring, is at
    // (7, 7). Likewise (2, 2) is module (1, 1) in the white ring, and (4, 4) is module (3, 3), the
    // centre of the dark core.
    EXPECT_EQ(pixel(7, 7), 0);
    EXPECT_EQ(pixel(2, 2), 0xFFFFFF);
    EXPECT_EQ(pixel(4, 4), 0);
    // The picture is handed to the caller, who has to release it.
    pic->Release();

    // A single digit fits the smallest code, which fixes the width at exactly 23.
    CHmPicBuf* smallest = silent.CreatePicFromQRCode(CHmString("1"));
    ASSERT_NE(smallest, nullptr);
    EXPECT_EQ(smallest->m_nWidth, 23);
    smallest->Release();
}

TEST(AppHelperQRCode, TextBeyondTheLargestCodeGivesNoPicture)
{
    CHmTestHost host;
    // Lower-case letters need one byte each, and the largest QR code holds 2953 bytes at its
    // lowest error correction. 3000 is therefore too much at any level, and the caller gets null
    // instead of a cut text.
    const std::string tooLong(3000, 'x');
    EXPECT_EQ(host.CreatePicFromQRCode(CHmString(tooLong.c_str())), nullptr);
}
