// The captions, icons, checkability and interface presence of the command
// codes. The main window builds every action, menu item and toolbar button
// from these answers, so this table is the one place a caption is written.

#include <array>
#include <cstring>

#include "app/AppCore.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/ALocalize.h"

namespace
{

// When "..." follows the caption: never, only outside the touch interface
// (the touch interface opens no dialogs), or always.
enum EDots : unsigned char
{
    // Also right for captions whose English text already ends in an ellipsis, such as "Save As..."
    // (code 6); with Dots that one would end in six dots outside the touch interface.
    NoDots,
    Dots,
    DotsAlways,
};

// Icon flags.
enum : unsigned char
{
    R = 1, // mirrored in right-to-left layouts
    D = 2, // recoloured for the dark theme
};

// Rows are filled by position, so the order of these fields must match the rows of kCommands; a
// field put in the middle shifts the values after it. The pointers refer to string literals, which
// nobody has to free.
struct SCommandRow
{
    // Doubles as the array index in FindRow, so it must lie from 0 to HmCmd_Count - 1 and be
    // unique. If two rows shared a code, the later one would replace the earlier one in the
    // lookup.
    int code;
    const char* english;
    // Language-file section of the caption; null: never localised.
    const char* section;
    // Number of the text inside its section. Rows may share one text: codes 52, 130 and 131 all
    // use item 4 of LayersWindow. Not read for the caption when section is null.
    int item;
    EDots dots;
    const char* icon; // null: no icon
    unsigned char iconFlags;
};

// Codes 3, 20, 90 to 92, 136, 137, 156, 157 and 162 compose more than their
// row gives (ComposeSpecial); their rows hold the first part.
constexpr SCommandRow kCommands[] = {
    {1, "Start New Project", "Messages", 134, Dots, "tbFileNew", 0},
    {2, "Open", "Toolbar", 2, Dots, "tbFileOpen", R},
    {3, "Open", "Toolbar", 2, NoDots, "tbFileOpen", R},
    {4, "Revert to Saved", "MainMenu", 101, Dots, nullptr, 0},
    {5, "Save", "Toolbar", 3, NoDots, "tbFileSave", 0},
    {6, "Save As...", "MainMenu", 6, NoDots, nullptr, 0},
    {7, "Print", "Toolbar", 25, Dots, "tbPrint", 0},
    {8, "Recent File", "MainMenu", 21, NoDots, nullptr, 0},
    {12, "Comments", "MainMenu", 97, Dots, nullptr, 0},
    {13, "Attachments", "MainMenu", 94, Dots, nullptr, 0},
    {14, "Annotations", "Toolbar", 40, NoDots, "tbAnnotations", D},
    {15, "Accept Changes and Close", "Toolbar", 19, NoDots, "tbOk", 0},
    {16, "Discard Changes and Close", "Toolbar", 20, NoDots, "tbCancel", 0},
    {17, "Select the side", "Messages", 103, NoDots, "tbSideview", 0},
    {18, "Undo", "Toolbar", 13, NoDots, "tbUndo", R},
    {19, "Redo", "Toolbar", 16, NoDots, "tbRedo", R},
    {20, "Copy Properties", "Toolbar", 38, NoDots, "tbPaintFormat", 0},
    {21, "Project Properties", "Toolbar", 14, Dots, "tbProjProperties", R},
    {22, "Edit Walls", "Messages", 135, NoDots, "tbWallEdit", 0},
    {23, "Rooms in the Project", "RoomMngDlg", 1, Dots, "tbRooms", 0},
    {24, "Terrain Editor", "Messages", 189, Dots, nullptr, 0},
    {25, "Add Object", "MainMenu", 10, NoDots, "tbAddObject", 0},
    {26, "Group / Create Complex Object", "Toolbar", 27, NoDots, "tbGroup", 0},
    {27, "Edit from Side", "Toolbar", 26, Dots, "tbSideview", 0},
    {28, "New Measurement", "Toolbar", 15, NoDots, "tbMeasure", D},
    {29, "Select More Objects", "Toolbar", 35, NoDots, "tbMultiSelect", D},
    {30, "Best Fit", "MainMenu", 32, NoDots, "tbZoomFit", 0},
    {31, "Zoom 100%", "Toolbar", 6, NoDots, nullptr, 0},
    {32, "Zoom In", "Toolbar", 7, NoDots, "tbZoomIn", 0},
    {33, "Zoom Out", "Toolbar", 8, NoDots, "tbZoomOut", 0},
    {34, "Zoom to Selected Objects", "MainMenu", 96, NoDots, nullptr, 0},
    {35, "Layers", "LayersWindow", 1, NoDots, "tbLayers", 0},
    {36, "Export", "MainMenu", 24, NoDots, "tbExport", R},
    {37, "More Functions", "Toolbar", 36, NoDots, "tbOtherFn", 0},
    {38, "Touch Mode", "Toolbar", 37, NoDots, "tbTouchMode", 0},
    {39, "Selection Tool", "Toolbar", 21, NoDots, "tbPointer", 0},
    {40, "New Wall", "Toolbar", 22, NoDots, "tbWall", 0},
    {41, "New Wall Polygon", "Toolbar", 23, NoDots, "tbWalls", 0},
    {42, "New Floor Opening", "Toolbar", 28, NoDots, "tbStairsRect", 0},
    {43, "New Elliptical Floor Opening", "Toolbar", 29, NoDots, "tbStairsCirc", 0},
    {44, "New Polygonal Floor Opening", "Toolbar", 32, NoDots, "tbStairsPoly", 0},
    {45, "Transformations", "TransformDlg", 1, Dots, "tbTransform", D},
    {46, "Numerical Editor", "Toolbar", 24, NoDots, nullptr, 0},
    {47, "Horizontally", "TransformDlg", 10, NoDots, "tbFlipV", 0},
    {48, "Vertically", "TransformDlg", 11, NoDots, "tbFlipH", 0},
    {49, "Rotate 90 Degrees Left", "ObjectPopupMenu", 7, NoDots, "arrowOrangeRotL", 0},
    {50, "Rotate 90 Degrees Right", "ObjectPopupMenu", 6, NoDots, "arrowOrangeRotR", 0},
    {51, "Add Attachment", "Toolbar", 33, NoDots, "tbPlus", 0},
    {52, "Remove", "LayersWindow", 4, NoDots, "tbMinus", 0},
    {53, "Build on Image with Floor Plan", "Toolbar", 31, NoDots, "tbWallsDraw", 0},
    {54, "Build on Image with Floor Plan", "Toolbar", 31, NoDots, "tbWallsDraw", 0},
    {55, "Show Objects", "Toolbar", 30, NoDots, "tbViewObjects", 0},
    {56, "Pen", "Toolbar", 41, NoDots, "tbAnnotPenRed", 0},
    {57, "Pen", "Toolbar", 41, NoDots, "tbAnnotPenBlue", 0},
    {58, "Pen", "Toolbar", 41, NoDots, "tbAnnotPenBlack", 0},
    {59, "Highlighter", "Toolbar", 42, NoDots, "tbAnnotHltr", 0},
    {60, "Eraser", "Toolbar", 43, NoDots, "tbAnnotEraser", 0},
    {61, "Clear", "Toolbar", 44, NoDots, "tbClear", 0},
    {62, "Show Library Window", "MainMenu", 72, NoDots, "tbLibraryWnd", 0},
    {63, "Show Object Listing", "MainMenu", 63, NoDots, "tbObjectListing", 0},
    {64, "Local Coordinates", "Toolbar", 17, NoDots, nullptr, 0},
    {65, "Show Layers Window", "MainMenu", 39, NoDots, nullptr, 0},
    {66, "Show Alignment Palette", "MainMenu", 62, NoDots, nullptr, 0},
    {67, "Shopping Cart", "Toolbar", 34, NoDots, "tbCart", D},
    {68, "Explore in 3D", "Toolbar", 18, NoDots, "tbView3D", 0},
    {69, "Explore in 3D - Setup", "Explore3DDlg", 1, Dots, "tbView3DGear", D},
    {70, "Options", "OptionsDlg", 1, Dots, "tbSettings2", 0},
    {71, "Help", "MainMenu", 17, NoDots, "tbInfo", 0},
    {72, "Floor", "Messages", 115, NoDots, nullptr, 0},
    {73, "Add New Floor", "MainMenu", 83, NoDots, nullptr, 0},
    {74, "Remove Floor...", "MainMenu", 84, NoDots, nullptr, 0},
    {75, "Swap with Higher Floor", "MainMenu", 87, NoDots, nullptr, 0},
    {76, "Swap with Lower Floor", "MainMenu", 88, NoDots, nullptr, 0},
    {77, "Go Up One Floor", "MainMenu", 85, NoDots, nullptr, 0},
    {78, "Go Down One Floor", "MainMenu", 86, NoDots, nullptr, 0},
    {79, "Transformations", "TransformDlg", 1, Dots, nullptr, 0},
    {80, "Browse...", "MergeRoomsDlg", 4, NoDots, nullptr, 0},
    {81, "New Window", "MainMenu", 61, NoDots, nullptr, 0},
    {82, "Object Listing", "PartsListDlg", 1, DotsAlways, nullptr, 0},
    {83, "Save as Image...", "MainMenu", 7, NoDots, nullptr, 0},
    {84, "Copy to Clipboard", "MainMenu", 25, NoDots, nullptr, 0},
    {85, "Copy Object Listing to Clipboard...", "MainMenu", 30, NoDots, nullptr, 0},
    {86, "Export more statistics to clipboard", "RoomMngDlg", 15, NoDots, nullptr, 0},
    {87, "Web Page with 3D...", "MainMenu", 67, NoDots, nullptr, 0},
    {88, "Send as E-mail...", "MainMenu", 65, NoDots, nullptr, 0},
    {89, "Merge Projects...", "MainMenu", 58, NoDots, nullptr, 0},
    {90, "Samples1", nullptr, 0, NoDots, nullptr, 0},
    {91, "Samples2", nullptr, 0, NoDots, nullptr, 0},
    {92, "Samples3", nullptr, 0, NoDots, nullptr, 0},
    {93, "Cut", "MainMenu", 43, NoDots, nullptr, 0},
    {94, "Copy", "MainMenu", 44, NoDots, nullptr, 0},
    {95, "Paste", "MainMenu", 45, NoDots, nullptr, 0},
    {96, "Select All", "MainMenu", 46, NoDots, nullptr, 0},
    {97, "Deselect", "MainMenu", 47, NoDots, nullptr, 0},
    {98, "Add Label...", "MainMenu", 34, NoDots, nullptr, 0},
    {99, "Add Line", "MainMenu", 78, NoDots, nullptr, 0},
    {100, "Add Dimension Line", "MainMenu", 68, NoDots, nullptr, 0},
    {101, "Insert Areas to Project", "RoomMngDlg", 12, Dots, nullptr, 0},
    {102, "Dimension All Walls", "MainMenu", 69, NoDots, nullptr, 0},
    {103, "Move Labels to New Layer", "MainMenu", 66, NoDots, nullptr, 0},
    {104, "Remove All Objects", "MainMenu", 11, NoDots, nullptr, 0},
    {105, "Remove All Labels", "MainMenu", 70, NoDots, nullptr, 0},
    {106, "Remove All Dimension Lines", "MainMenu", 71, NoDots, nullptr, 0},
    {107, "Browse User Library...", "MainMenu", 13, NoDots, nullptr, 0},
    {108, "Draw in Black && White", "MainMenu", 98, NoDots, nullptr, 0},
    {109, "Show Annotations", "MainMenu", 100, NoDots, nullptr, 0},
    {110, "Draw Floor Textures", "MainMenu", 95, NoDots, nullptr, 0},
    {111, "Show Grid", "MainMenu", 27, NoDots, nullptr, 0},
    {112, "Show Grid Labels", "MainMenu", 64, NoDots, nullptr, 0},
    {113, "Show Captions", "MainMenu", 29, NoDots, nullptr, 0},
    {114, "Language...", "MainMenu", 20, NoDots, nullptr, 0},
    {115, "Additional Libraries...", "MainMenu", 77, NoDots, nullptr, 0},
    {116, "View Help File...", "MainMenu", 22, NoDots, nullptr, 0},
    {117, "What's New", "MainMenu", 41, NoDots, nullptr, 0},
    {118, "Show Log File", "MainMenu", 104, NoDots, nullptr, 0},
    {119, "Visit Web Site", "MainMenu", 40, NoDots, nullptr, 0},
    {120, "Wiki", nullptr, 0, NoDots, nullptr, 0},
    {121, "Check for New Version", "MainMenu", 81, NoDots, nullptr, 0},
    {124, "Report App Crash", "MainMenu", 103, DotsAlways, nullptr, 0},
    {125, "About...", "MainMenu", 18, NoDots, nullptr, 0},
    {126, "Exit", "MainMenu", 8, NoDots, nullptr, 0},
    {127, "Show", "MainMenu", 90, NoDots, nullptr, 0},
    {128, "Select Image", "ObjectAdvancedPropertiesDlg", 8, DotsAlways, nullptr, 0},
    {129, "Set Image Size and Position", "MainMenu", 91, DotsAlways, nullptr, 0},
    {130, "Remove", "LayersWindow", 4, NoDots, nullptr, 0},
    {131, "Remove", "LayersWindow", 4, NoDots, "ctxDelete", 0},
    {132, "Group / Create Complex Object", "Toolbar", 27, NoDots, "tbGroup", 0},
    {133, "Ungroup", "ObjectPopupMenu", 13, NoDots, "tbUngroup", 0},
    {134, "Edit from Side", "Toolbar", 26, Dots, "tbSideview", 0},
    {135, "Relocate", "ObjectPopupMenu", 21, NoDots, "ctxMover", D},
    {136, "Copy Properties", "Toolbar", 38, NoDots, "tbPaintFormat", 0},
    {137, "Properties", "ObjectPopupMenu", 1, Dots, "ctxProperties", 0},
    {138, "Lock", "ObjectPopupMenu", 10, NoDots, "ctxLock", 0},
    {139, "Lock Size", "ObjectPopupMenu", 20, NoDots, "ctxLockSize", D},
    {140, "Unlock", "ObjectPopupMenu", 11, NoDots, nullptr, 0},
    {141, "Copy", "MainMenu", 44, NoDots, "ctxCopy", D},
    {142, "Duplicate Object", "ObjectPopupMenu", 5, NoDots, "ctxDuplicate", 0},
    {143, "Align or Distribute", "MainMenu", 48, NoDots, "ctxAlignHCenter", D},
    {144, "Place to Layer", "ObjectPopupMenu", 8, NoDots, "ctxPlaceToLayer", 0},
    {145, "Edit Polygon Points", "ObjectPopupMenu", 18, NoDots, "ctxEditPoints", 0},
    {146, "Straight Segment", "WallPropertiesDlg", 9, NoDots, "ctxSegmentStr", 0},
    {147, "Curved Segment", "WallPropertiesDlg", 10, NoDots, "ctxSegmentCur", 0},
    {148, "Add Control Point", "WallPropertiesDlg", 6, NoDots, "ctxAddPoint", 0},
    {149, "Dimension This Wall", "NewObjectPopupMenu", 3, NoDots, "tbMeasure", 0},
    {150, "Dimension Object", "ObjectPopupMenu", 19, NoDots, "tbMeasure", D},
    {151, "Select Image", "ObjectAdvancedPropertiesDlg", 8, Dots, "ctxSelectImage", 0},
    {152, "Follow the Link", "Messages", 76, NoDots, nullptr, 0},
    {153, "Rotate 90 Degrees Left", "ObjectPopupMenu", 7, NoDots, nullptr, 0},
    {154, "Rotate 90 Degrees Right", "ObjectPopupMenu", 6, NoDots, nullptr, 0},
    {155, "Rotate 180 Degrees", "ObjectPopupMenu", 9, NoDots, nullptr, 0},
    {156, "Mirror", "TransformDlg", 9, NoDots, "tbFlipV", 0},
    {157, "Mirror", "TransformDlg", 9, NoDots, "tbFlipH", 0},
    {158, "Objects with Same Color", "ObjectPopupMenu", 15, NoDots, nullptr, 0},
    {159, "Objects with Same Type", "ObjectPopupMenu", 23, NoDots, nullptr, 0},
    {160, "Add Label Here...", "NewObjectPopupMenu", 2, NoDots, nullptr, 0},
    {161, "Rooms in the Project", "RoomMngDlg", 1, Dots, "tbRooms", 0},
    {162, "Floor color:", "RoomPropertiesDlg", 4, DotsAlways, nullptr, 0},
    {163, "Bring Forward", "ObjectPopupMenu", 16, NoDots, nullptr, 0},
    {164, "Send Backward", "ObjectPopupMenu", 17, NoDots, nullptr, 0},
    {165, "Set Z to Terrain Level", "ObjectPopupMenu", 22, NoDots, nullptr, 0},
    {166, "Close", "Messages", 3, NoDots, "tbCancel", 0},
    {167, "Relative to Project", "MainMenu", 57, NoDots, "ctxAlignRespect", 0},
    {168, "Relative to Entire Drawing", "MainMenu", 99, NoDots, "ctxAlignRespDrawing", 0},
    {169, "Align Left", "MainMenu", 49, NoDots, "ctxAlignLeft", D},
    {170, "Align Horizontal Center", "MainMenu", 50, NoDots, "ctxAlignHCenter", D},
    {171, "Align Right", "MainMenu", 51, NoDots, "ctxAlignRight", D},
    {172, "Align Top", "MainMenu", 52, NoDots, "ctxAlignTop", D},
    {173, "Align Vertical Center", "MainMenu", 53, NoDots, "ctxAlignVCenter", D},
    {174, "Align Bottom", "MainMenu", 54, NoDots, "ctxAlignBottom", D},
    {175, "Distribute Horizontally", "MainMenu", 55, NoDots, "ctxDistrHorz", D},
    {176, "Distribute Vertically", "MainMenu", 56, NoDots, "ctxDistrVert", D},
    {177, "Snap Horizontally", "MainMenu", 79, NoDots, "ctxDistrSnapHorz", D},
    {178, "Snap Vertically", "MainMenu", 80, NoDots, "ctxDistrSnapVert", D},
    {179, "Bring to Front", "ObjectPopupMenu", 3, NoDots, "ctxZOrderFront", D},
    {180, "Bring Forward", "ObjectPopupMenu", 16, NoDots, "ctxZOrderUp", D},
    {181, "Send Backward", "ObjectPopupMenu", 17, NoDots, "ctxZOrderBack", D},
    {182, "Send to Back", "ObjectPopupMenu", 4, NoDots, "ctxZOrderBottom", D},
    {183, "Order by Z-position", "ObjectPopupMenu", 14, NoDots, "ctxZOrderZPos", 0},
};

// Membership goes by code, not by caption, so a second command with the same caption needs its own
// entry: 20 and 136 are both "Copy Properties" and both are listed. The order is free because
// Contains scans the list from the start.
constexpr int kCheckable[] = {20, 38, 39, 40, 41,  42,  43,  44,  51,  53,  55,  56,  57,  58,  59, 60,
                              62, 63, 65, 66, 108, 109, 110, 111, 112, 113, 136, 138, 139, 167, 168};
// A code must not be in kTouchOnly as well, since this list is tested first and would win.
// Commands with the same caption can differ: "Edit from Side" is limited to the desktop as code 27
// but not as code 134.
constexpr int kDesktopOnly[] = {1, 2, 7, 20, 26, 27, 28, 30, 32, 33, 45, 62, 63, 69, 133};
constexpr int kTouchOnly[] = {3, 23, 25, 29, 35, 36, 37, 70};

// Gives the row of a code without searching, or null when the code is out of range or has no row,
// as with 9 to 11, 122 and 123. Callers must test the result before using it.
const SCommandRow* FindRow(EHmMainToolbarButtonCode code)
{
    // Built once, on the first call, by the lambda that is invoked on the spot; later calls only
    // read it. The stored pointers stay valid because kCommands lives as long as the program.
    static const std::array<const SCommandRow*, HmCmd_Count> index = []
    {
        // The empty braces set every slot to null. Without them the slots of codes that have no
        // row would hold garbage, and FindRow could not report them as unknown.
        std::array<const SCommandRow*, HmCmd_Count> rows{};
        for (const SCommandRow& row : kCommands)
            rows[static_cast<size_t>(row.code)] = &row;
        return rows;
    }();
    const int n = static_cast<int>(code);
    // HmCmd_Count is one past the last slot, hence the strict comparison. The range test guards
    // the array access; a code in range but with no row still yields null from its slot.
    return n >= 0 && n < HmCmd_Count ? index[static_cast<size_t>(n)] : nullptr;
}

template <size_t N>
bool Contains(const int (&codes)[N], EHmMainToolbarButtonCode code)
{
    for (int c : codes)
        if (c == static_cast<int>(code))
            return true;
    return false;
}

// The localised text of an item of a section named in the table.
CHmString Localize(const char* section, int item, const char* english)
{
    // Rows 90 to 92 and 120 leave here: their text does not go through the language file.
    if (!section)
        return english;
    const CHmLocalize* loc = HM_GetLoc();
    // Messages are looked up by item number alone, without a section index, so they are split off
    // before the search below. strcmp is needed because == would compare the addresses of the
    // names.
    if (std::strcmp(section, "Messages") == 0)
        return loc->LocalizeMessage(item, english);
    // The other sections need their index first. Names in s_KnownSectionNames have theirs stored
    // at the same position in m_nSectionIdx, which saves the lookup by name; the loop condition
    // stops at the first match.
    int index = -1;
    bool known = false;
    for (int k = 0; k < CHmLocalize::eKnownSectionCount && !known; ++k)
        if (std::strcmp(section, CHmLocalize::s_KnownSectionNames[k]) == 0)
        {
            index = loc->m_nSectionIdx[k];
            known = true;
        }
    // A flag decides this, not the value of index: a known section whose stored index is -1 is
    // passed on as it is and not looked up again by name.
    if (!known)
        index = loc->GetDlgIndex(section);
    return loc->LocalizeDlgString(index, item, english);
}

CHmString Localize(const SCommandRow& row)
{
    return Localize(row.section, row.item, row.english);
}

} // namespace

// Lists the section, item and English text behind the rows, in table order. Keys repeat where rows
// share a text, so "Remove" from LayersWindow comes three times. Texts used only inside
// GetMainToolbarButtonHint, item 39 of Toolbar and item 5 of PartsListDlg, are not in the list.
std::vector<CHmAppCore::SHmCaptionKey> CHmAppCore::GetCommandCaptionKeys()
{
    std::vector<SHmCaptionKey> keys;
    for (const SCommandRow& row : kCommands)
        if (row.section)
            keys.push_back({row.section, row.item, row.english});
    return keys;
}

// Builds the caption in a fixed order: the active editor may answer first, then come the row's
// text, the special pieces, the dots and at the end the shortcut. Code 7 in long form outside the
// touch interface gives "Print...", followed by its shortcut in brackets if it has one.
CHmString CHmAppCore::GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, bool longForm) const
{
    CHmString caption;
    // A shortcut follows the long form of every caption; the explanations of
    // codes 20 and 136 and the long text of 137 come before it.
    const auto withShortcut = [&](CHmString text)
    {
        unsigned modifiers = 0;
        EHmKey key = static_cast<EHmKey>(0);
        // longForm is tested first, so for a short caption the shortcut is not even looked up and
        // the text comes back unchanged.
        if (longForm && GetMainToolbarButtonShortcut(code, modifiers, key))
        {
            const CHmString shortcut = ShortcutToString(modifiers, key);
            if (!shortcut.IsEmpty())
                text += " (" + shortcut + ")";
        }
        return text;
    };

    // An active editor that returns true replaces the table for this code: neither the special
    // cases nor the dots are applied to its text, so it must bring its own ellipsis. The shortcut
    // is still added.
    if (m_pActiveEditor && m_pActiveEditor->GetMainToolbarButtonHint(code, caption, longForm))
        return withShortcut(caption);

    const SCommandRow* row = FindRow(code);
    if (!row)
        return caption;
    const bool touch = g_pAppHelper->IsTouchInterface();
    caption = Localize(*row);

    switch (static_cast<int>(code))
    {
    case HmCmd_OpenOrNewProject:
        caption += " / " + Localize("Messages", 134, "Start New Project");
        break;
    case HmCmd_CopyProperties:
    case HmCmd_CtxCopyProperties:
        if (longForm)
            caption += " (" + Localize("Toolbar", 39, "Double-click to apply to multiple objects") + ")";
        break;
    case HmCmd_SampleProject1:
    case HmCmd_SampleProject2:
    case HmCmd_SampleProject3:
    {
        // Distance from the first sample code, which relies on the three codes being consecutive:
        // 91 gives 1, the second entry of m_SampleProjects.
        const size_t n = static_cast<size_t>(code - HmCmd_SampleProject1);
        // With fewer sample projects than codes, the text from the row, such as "Samples2", stays
        // as the caption.
        if (n < m_SampleProjects.size())
            caption = m_SampleProjects[n].ExtractFileTitleWithoutExt();
        break;
    }
    case HmCmd_Properties:
        // This text replaces the caption and returns at once, since it already holds its own dots;
        // going on would put another "..." after "DblClick" outside the touch interface. The short
        // form goes on and becomes "Properties..." there.
        if (longForm)
            return withShortcut(Localize("PartsListDlg", 5, "Properties...         DblClick"));
        break;
    case HmCmd_MirrorHorizontally:
        // Gives "Mirror - Horizontally" in English, with the same text as row 47. Needed because
        // rows 156 and 157 both hold only "Mirror".
        caption += " - " + Localize("TransformDlg", 10, "Horizontally");
        break;
    case HmCmd_MirrorVertically:
        caption += " - " + Localize("TransformDlg", 11, "Vertically");
        break;
    case HmCmd_FloorColor:
        // The row text ends in a colon and this code always gets the dots, so leaving the colon in
        // would give "Floor color:..." instead of "Floor color...".
        caption = caption.ReplaceAll(":", "");
        break;
    default:
        break;
    }

    // Comes after the switch so that the dots end the composed text. "Print" gets them only
    // outside the touch interface, "Object Listing" (code 82) in both.
    if (row->dots == DotsAlways || (row->dots == Dots && !touch))
        caption += "...";
    return withShortcut(caption);
}

// Both flags are written on every call, so the caller need not preset them. An empty name means
// that the code has no icon or no row.
CHmString CHmAppCore::GetMainToolbarButtonIconName(EHmMainToolbarButtonCode code, bool& mirrorInRtl,
                                                   bool& darkAdapt) const
{
    const SCommandRow* row = FindRow(code);
    mirrorInRtl = row && (row->iconFlags & R);
    darkAdapt = row && (row->iconFlags & D);
    // The condition is the whole of row && row->icon, so a null icon becomes an empty string and
    // is never passed to the string constructor.
    return row && row->icon ? CHmString(row->icon) : CHmString();
}

bool CHmAppCore::IsMainToolbarButtonCheckable(EHmMainToolbarButtonCode code) const
{
    return Contains(kCheckable, code);
}

// Returns a bit mask, with the first match deciding: desktop list, touch list, touch mode, then
// everything. It looks at the code alone, so a code with no row counts as present everywhere.
uint8_t CHmAppCore::GetMainToolbarButtonInterfacePresence(EHmMainToolbarButtonCode code) const
{
    if (Contains(kDesktopOnly, code))
        return HM_PRESENCE_DESKTOP;
    if (Contains(kTouchOnly, code))
        return HM_PRESENCE_TOUCH;
    if (code == HmCmd_TouchMode)
        return HM_PRESENCE_TOUCH_MODE;
    return HM_PRESENCE_ALL;
}

bool CHmAppCore::IsMainToolbarButtonForInterface(EHmMainToolbarButtonCode code, EHmInterface variant) const
{
    // Works because the values of EHmInterface are used as bits of the same mask; one shared bit
    // is enough. A variant of 0 would match no command.
    return (GetMainToolbarButtonInterfacePresence(code) & static_cast<unsigned>(variant)) != 0;
}
