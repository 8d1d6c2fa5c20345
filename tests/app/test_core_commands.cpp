// The command table is what every menu, toolbar and shortcut of the main
// window is built from, so one wrong row shows up as a wrong or missing
// action. These cases walk every code once: the English caption, the item of
// the language file it is localised from (a language file whose every item
// names its own section and number shows both at once), the ellipsis rule of
// each variant, the icon with its flags, checkability, presence and shortcut.
// The compositions, the active editor's precedence, the Command-key
// variants and the shortcut text rules follow.

#include <gtest/gtest.h>

#include <string>

#include "app/AppCore.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/ALocalize.h"
#include "support/TestHost.h"

namespace
{

// A host whose touch and Command-key answers a test sets.
class CHmCommandHost : public CHmTestHost
{
public:
    // Reads the member on each call, so a test can switch the interface after the fixture has
    // built the core; the touch tests set it in their bodies.
    bool IsTouchInterface() override { return m_bTouch; }
    bool PrefersKeyboardShortcutsWithCmdKey() override { return m_bCmdKey; }

    bool m_bTouch = false;
    bool m_bCmdKey = false;
};

// An editor that answers the caption and shortcut of one code each and
// records the long-form flag it was asked with.
class CHmCaptionEditor : public IHmSpecialEditor
{
public:
    // Presumably needed only to make the class concrete; the caption and shortcut tests never
    // depend on any state being written, so the project argument is left unnamed and success is
    // reported.
    bool WriteStateToProject(CHmProject*) override { return true; }
    EHmEditorCode GetID() override { return m_nId; }
    bool GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, CHmString& hint, bool longForm) override
    {
        // Recorded before the code is compared, so a request that is then declined updates the
        // flag too. A test has to read it right after the call it is interested in.
        m_bAskedLong = longForm;
        // The wanted code is a plain int so that -1 can mean no code at all. Declining leaves hint
        // untouched, and the core then has to supply its own caption.
        if (code != m_nHintCode)
            return false;
        hint = m_sHint;
        return true;
    }
    // Answers Alt+F1 for the one chosen code. For other codes both outputs stay as the caller
    // passed them, so the core cannot count on a declining editor to clear them.
    bool GetMainToolbarButtonShortcut(EHmMainToolbarButtonCode code, unsigned& modifiers, EHmKey& key) override
    {
        if (code != m_nShortcutCode)
            return false;
        modifiers = HM_KEY_ALT;
        // Key codes travel as EHmKey but are written as ints in the tests, because the same type
        // also carries plain characters such as 'S' or '*'. That is why casts appear wherever a
        // key is passed.
        key = static_cast<EHmKey>(HmKey_F1);
        return true;
    }

    EHmEditorCode m_nId = HmEditor_Wall;
    // With -1 here and in m_nShortcutCode a new editor declines everything. A test turns on just
    // the half it needs, so captions and shortcuts can be checked apart from each other.
    int m_nHintCode = -1;
    CHmString m_sHint;
    int m_nShortcutCode = -1;
    bool m_bAskedLong = false;
};

// Shared by all the cases of this file. GoogleTest builds a new fixture for each test, so a
// language file, touch flag or active editor set by one test is set up through members that do not
// outlive it.
class CommandTableTest : public testing::Test
{
protected:
    // Members are initialised in the order of their declaration, so m_Host and m_Fresh already
    // exist when HM_GetCore runs here. Declaring m_pCore above them would fetch the core too
    // early.
    CommandTableTest() : m_pCore(HM_GetCore()) {}
    // The active editors are locals of the test bodies and are gone by the time this runs.
    // Clearing the pointer in the destructor body, which runs before the members are destroyed,
    // keeps their teardown from meeting a dead editor.
    ~CommandTableTest() override { m_pCore->m_pActiveEditor = nullptr; }

    // Lets the tables hold plain numbers, including 184 and 200, whose rows expect empty texts, no
    // shortcut and a presence of 255.
    static EHmMainToolbarButtonCode Code(int code) { return static_cast<EHmMainToolbarButtonCode>(code); }
    // Plain strings, so that a failure prints the texts.
    std::string Hint(EHmMainToolbarButtonCode code, bool longForm) const
    {
        return m_pCore->GetMainToolbarButtonHint(code, longForm).str();
    }
    // Converts any modifier and key pair through the core, so shortcut expectations can be written
    // as readable text such as "Ctrl+S". The result also depends on the host's Command-key answer
    // at the time of the call.
    std::string Text(unsigned modifiers, EHmKey key) const { return m_pCore->ShortcutToString(modifiers, key).str(); }

    // Keeps only the address and takes no ownership. The editor must live until the last core call
    // of the test, which a local declared at the top of the test body does.
    void Activate(IHmSpecialEditor& editor)
    {
        // The editor is marked active as well as being installed in the core, so the two sides
        // agree about which editor is running.
        editor.m_bActive = true;
        m_pCore->m_pActiveEditor = &editor;
    }

    // Every item from 1 to 200 of every section the captions use reads
    // "<section> <item>".
    void LoadNumberedLanguage()
    {
        // A section used in the localised column of kCommandCases has to be listed here, or its
        // items would not be in the generated file. "Wiki" and "Samples1" to "Samples3" are absent
        // on purpose of the table: those rows expect the same text with and without a language.
        static const char* const sections[] = {"Messages",          "Toolbar",
                                               "MainMenu",          "RoomMngDlg",
                                               "LayersWindow",      "TransformDlg",
                                               "ObjectPopupMenu",   "Explore3DDlg",
                                               "OptionsDlg",        "PartsListDlg",
                                               "MergeRoomsDlg",     "ObjectAdvancedPropertiesDlg",
                                               "WallPropertiesDlg", "NewObjectPopupMenu",
                                               "RoomPropertiesDlg"};
        // The header comes first, then one block per section. A generated entry looks like
        // "Item134=Messages 134" below "[Messages]", so the caption on screen tells which section
        // and number the core asked for.
        std::string text = "[Main]\nEncoding=utf-8\nLanguage=Numbered\nLanguageID=7777;nn\n";
        for (const char* section : sections)
        {
            text += std::string("\n[") + section + "]\n";
            // The highest item the table expects is 189 in Messages, for code 24. A caption taken
            // from an item above 200 needs this bound raised along with its new row.
            for (int item = 1; item <= 200; ++item)
                text += "Item" + std::to_string(item) + "=" + section + " " + std::to_string(item) + "\n";
        }
        // ASSERT_TRUE may only be used in a function returning void, and on failure it leaves just
        // this helper. When localised captions all come out in English, look for this failure
        // first.
        ASSERT_TRUE(HM_GetLoc()->InitWithLanguageFile(m_Host.WriteFile("Language/vmx_nn.txt", text)));
    }

    // Declared ahead of m_Fresh and m_pCore, so the host is constructed first and destroyed last.
    // The tests change its flags directly and expect the next core call to see the new answer.
    CHmCommandHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
};

// One expected row of the command table. Rows are filled by position and several neighbouring
// columns are strings, so two swapped columns still compile and only show up as failing
// expectations.
struct SCommandCase
{
    int code;
    const char* english;   // short caption on the desktop, no language file
    // Anything the core adds itself stays visible between the numbered items. Code 3 reads
    // "Toolbar 2 / Messages 134", so the slash is the core's, and code 82 reads "PartsListDlg
    // 1...", so its dots are too.
    const char* localised; // short caption in the touch interface, numbered language
    const char* icon;
    // Holds at most one letter, because the test compares the whole string with "R" and with "D".
    // A value of "RD" would match neither and would expect both flags to be false.
    const char* iconFlags; // "R" mirrored in right-to-left, "D" recoloured when dark
    // A bit mask of interface variants. InterfaceVariantsMatchThePresenceMask shows how some of
    // its values are read.
    unsigned presence;
    bool checkable;
    // An empty text means that the core must report no shortcut at all, not just one without a
    // name.
    const char* shortcut; // its text without the Command-key preference
};

// Rows run from 0 to 184 without a gap, followed by 200. Codes with the same caption are still
// separate rows because other columns differ: 53 and 54 differ in checkability, 20 and 136 in
// presence. The flip icons are pinned as they are, with tbFlipV beside "Horizontally" in 47 and
// 156 and tbFlipH beside "Vertically" in 48 and 157.
const SCommandCase kCommandCases[] = {
    {0, "", "", "", "", 255, false, ""},
    {1, "Start New Project...", "Messages 134", "tbFileNew", "", 3, false, "Ctrl+N"},
    {2, "Open...", "Toolbar 2", "tbFileOpen", "R", 3, false, "Ctrl+O"},
    {3, "Open / Start New Project", "Toolbar 2 / Messages 134", "tbFileOpen", "R", 12, false, ""},
    {4, "Revert to Saved...", "MainMenu 101", "", "", 255, false, ""},
    {5, "Save", "Toolbar 3", "tbFileSave", "", 255, false, "Ctrl+S"},
    {6, "Save As...", "MainMenu 6", "", "", 255, false, "F12"},
    {7, "Print...", "Toolbar 25", "tbPrint", "", 3, false, "Ctrl+P"},
    {8, "Recent File", "MainMenu 21", "", "", 255, false, ""},
    {9, "", "", "", "", 255, false, ""},
    {10, "", "", "", "", 255, false, ""},
    {11, "", "", "", "", 255, false, ""},
    {12, "Comments...", "MainMenu 97", "", "", 255, false, ""},
    {13, "Attachments...", "MainMenu 94", "", "", 255, false, ""},
    {14, "Annotations", "Toolbar 40", "tbAnnotations", "D", 255, false, ""},
    {15, "Accept Changes and Close", "Toolbar 19", "tbOk", "", 255, false, "Ctrl+Enter"},
    {16, "Discard Changes and Close", "Toolbar 20", "tbCancel", "", 255, false, "Esc"},
    {17, "Select the side", "Messages 103", "tbSideview", "", 255, false, ""},
    {18, "Undo", "Toolbar 13", "tbUndo", "R", 255, false, "Ctrl+Z"},
    {19, "Redo", "Toolbar 16", "tbRedo", "R", 255, false, "Ctrl+Y"},
    {20, "Copy Properties", "Toolbar 38", "tbPaintFormat", "", 3, true, ""},
    {21, "Project Properties...", "Toolbar 14", "tbProjProperties", "R", 255, false, "Ctrl+T"},
    {22, "Edit Walls", "Messages 135", "tbWallEdit", "", 255, false, "F8"},
    {23, "Rooms in the Project...", "RoomMngDlg 1", "tbRooms", "", 12, false, "F7"},
    {24, "Terrain Editor...", "Messages 189", "", "", 255, false, ""},
    {25, "Add Object", "MainMenu 10", "tbAddObject", "", 12, false, ""},
    {26, "Group / Create Complex Object", "Toolbar 27", "tbGroup", "", 3, false, "Ctrl+G"},
    {27, "Edit from Side...", "Toolbar 26", "tbSideview", "", 3, false, "Ctrl+K"},
    {28, "New Measurement", "Toolbar 15", "tbMeasure", "D", 3, false, "M"},
    {29, "Select More Objects", "Toolbar 35", "tbMultiSelect", "D", 12, false, ""},
    {30, "Best Fit", "MainMenu 32", "tbZoomFit", "", 3, false, "*"},
    {31, "Zoom 100%", "Toolbar 6", "", "", 255, false, "/"},
    {32, "Zoom In", "Toolbar 7", "tbZoomIn", "", 3, false, "+"},
    {33, "Zoom Out", "Toolbar 8", "tbZoomOut", "", 3, false, "-"},
    {34, "Zoom to Selected Objects", "MainMenu 96", "", "", 255, false, "Ctrl++"},
    {35, "Layers", "LayersWindow 1", "tbLayers", "", 12, false, ""},
    {36, "Export", "MainMenu 24", "tbExport", "R", 12, false, ""},
    {37, "More Functions", "Toolbar 36", "tbOtherFn", "", 12, false, ""},
    {38, "Touch Mode", "Toolbar 37", "tbTouchMode", "", 6, true, ""},
    {39, "Selection Tool", "Toolbar 21", "tbPointer", "", 255, true, "A"},
    {40, "New Wall", "Toolbar 22", "tbWall", "", 255, true, "W"},
    {41, "New Wall Polygon", "Toolbar 23", "tbWalls", "", 255, true, "E"},
    {42, "New Floor Opening", "Toolbar 28", "tbStairsRect", "", 255, true, ""},
    {43, "New Elliptical Floor Opening", "Toolbar 29", "tbStairsCirc", "", 255, true, ""},
    {44, "New Polygonal Floor Opening", "Toolbar 32", "tbStairsPoly", "", 255, true, ""},
    {45, "Transformations...", "TransformDlg 1", "tbTransform", "D", 3, false, ""},
    {46, "Numerical Editor", "Toolbar 24", "", "", 255, false, ""},
    {47, "Horizontally", "TransformDlg 10", "tbFlipV", "", 255, false, ""},
    {48, "Vertically", "TransformDlg 11", "tbFlipH", "", 255, false, ""},
    {49, "Rotate 90 Degrees Left", "ObjectPopupMenu 7", "arrowOrangeRotL", "", 255, false, ""},
    {50, "Rotate 90 Degrees Right", "ObjectPopupMenu 6", "arrowOrangeRotR", "", 255, false, ""},
    {51, "Add Attachment", "Toolbar 33", "tbPlus", "", 255, true, "T"},
    {52, "Remove", "LayersWindow 4", "tbMinus", "", 255, false, ""},
    {53, "Build on Image with Floor Plan", "Toolbar 31", "tbWallsDraw", "", 255, true, ""},
    {54, "Build on Image with Floor Plan", "Toolbar 31", "tbWallsDraw", "", 255, false, ""},
    {55, "Show Objects", "Toolbar 30", "tbViewObjects", "", 255, true, ""},
    {56, "Pen", "Toolbar 41", "tbAnnotPenRed", "", 255, true, ""},
    {57, "Pen", "Toolbar 41", "tbAnnotPenBlue", "", 255, true, ""},
    {58, "Pen", "Toolbar 41", "tbAnnotPenBlack", "", 255, true, ""},
    {59, "Highlighter", "Toolbar 42", "tbAnnotHltr", "", 255, true, ""},
    {60, "Eraser", "Toolbar 43", "tbAnnotEraser", "", 255, true, ""},
    {61, "Clear", "Toolbar 44", "tbClear", "", 255, false, ""},
    {62, "Show Library Window", "MainMenu 72", "tbLibraryWnd", "", 3, true, "Ctrl+B"},
    {63, "Show Object Listing", "MainMenu 63", "tbObjectListing", "", 3, true, "F9"},
    {64, "Local Coordinates", "Toolbar 17", "", "", 255, false, "L"},
    {65, "Show Layers Window", "MainMenu 39", "", "", 255, true, "Ctrl+I"},
    {66, "Show Alignment Palette", "MainMenu 62", "", "", 255, true, "F11"},
    {67, "Shopping Cart", "Toolbar 34", "tbCart", "D", 255, false, ""},
    {68, "Explore in 3D", "Toolbar 18", "tbView3D", "", 255, false, "F5"},
    {69, "Explore in 3D - Setup...", "Explore3DDlg 1", "tbView3DGear", "D", 3, false, "Ctrl+W"},
    {70, "Options...", "OptionsDlg 1", "tbSettings2", "", 12, false, ""},
    {71, "Help", "MainMenu 17", "tbInfo", "", 255, false, ""},
    {72, "Floor", "Messages 115", "", "", 255, false, ""},
    {73, "Add New Floor", "MainMenu 83", "", "", 255, false, ""},
    {74, "Remove Floor...", "MainMenu 84", "", "", 255, false, ""},
    {75, "Swap with Higher Floor", "MainMenu 87", "", "", 255, false, ""},
    {76, "Swap with Lower Floor", "MainMenu 88", "", "", 255, false, ""},
    {77, "Go Up One Floor", "MainMenu 85", "", "", 255, false, "PgUp"},
    {78, "Go Down One Floor", "MainMenu 86", "", "", 255, false, "PgDn"},
    {79, "Transformations...", "TransformDlg 1", "", "", 255, false, ""},
    {80, "Browse...", "MergeRoomsDlg 4", "", "", 255, false, "Ctrl+J"},
    {81, "New Window", "MainMenu 61", "", "", 255, false, ""},
    {82, "Object Listing...", "PartsListDlg 1...", "", "", 255, false, ""},
    {83, "Save as Image...", "MainMenu 7", "", "", 255, false, ""},
    {84, "Copy to Clipboard", "MainMenu 25", "", "", 255, false, ""},
    {85, "Copy Object Listing to Clipboard...", "MainMenu 30", "", "", 255, false, ""},
    {86, "Export more statistics to clipboard", "RoomMngDlg 15", "", "", 255, false, ""},
    {87, "Web Page with 3D...", "MainMenu 67", "", "", 255, false, ""},
    {88, "Send as E-mail...", "MainMenu 65", "", "", 255, false, ""},
    {89, "Merge Projects...", "MainMenu 58", "", "", 255, false, ""},
    {90, "Samples1", "Samples1", "", "", 255, false, ""},
    {91, "Samples2", "Samples2", "", "", 255, false, ""},
    {92, "Samples3", "Samples3", "", "", 255, false, ""},
    {93, "Cut", "MainMenu 43", "", "", 255, false, "Ctrl+X"},
    {94, "Copy", "MainMenu 44", "", "", 255, false, "Ctrl+C"},
    {95, "Paste", "MainMenu 45", "", "", 255, false, "Ctrl+V"},
    {96, "Select All", "MainMenu 46", "", "", 255, false, "Ctrl+A"},
    {97, "Deselect", "MainMenu 47", "", "", 255, false, "Ctrl+D"},
    {98, "Add Label...", "MainMenu 34", "", "", 255, false, "Ctrl+E"},
    {99, "Add Line", "MainMenu 78", "", "", 255, false, "Ctrl+H"},
    {100, "Add Dimension Line", "MainMenu 68", "", "", 255, false, "Ctrl+M"},
    {101, "Insert Areas to Project...", "RoomMngDlg 12", "", "", 255, false, ""},
    {102, "Dimension All Walls", "MainMenu 69", "", "", 255, false, ""},
    {103, "Move Labels to New Layer", "MainMenu 66", "", "", 255, false, ""},
    {104, "Remove All Objects", "MainMenu 11", "", "", 255, false, ""},
    {105, "Remove All Labels", "MainMenu 70", "", "", 255, false, ""},
    {106, "Remove All Dimension Lines", "MainMenu 71", "", "", 255, false, ""},
    {107, "Browse User Library...", "MainMenu 13", "", "", 255, false, ""},
    {108, "Draw in Black && White", "MainMenu 98", "", "", 255, true, ""},
    {109, "Show Annotations", "MainMenu 100", "", "", 255, true, ""},
    {110, "Draw Floor Textures", "MainMenu 95", "", "", 255, true, ""},
    {111, "Show Grid", "MainMenu 27", "", "", 255, true, ""},
    {112, "Show Grid Labels", "MainMenu 64", "", "", 255, true, ""},
    {113, "Show Captions", "MainMenu 29", "", "", 255, true, ""},
    {114, "Language...", "MainMenu 20", "", "", 255, false, ""},
    {115, "Additional Libraries...", "MainMenu 77", "", "", 255, false, ""},
    {116, "View Help File...", "MainMenu 22", "", "", 255, false, "F1"},
    {117, "What's New", "MainMenu 41", "", "", 255, false, ""},
    {118, "Show Log File", "MainMenu 104", "", "", 255, false, ""},
    {119, "Visit Web Site", "MainMenu 40", "", "", 255, false, ""},
    {120, "Wiki", "Wiki", "", "", 255, false, ""},
    {121, "Check for New Version", "MainMenu 81", "", "", 255, false, ""},
    {122, "", "", "", "", 255, false, ""},
    {123, "", "", "", "", 255, false, ""},
    {124, "Report App Crash...", "MainMenu 103...", "", "", 255, false, ""},
    {125, "About...", "MainMenu 18", "", "", 255, false, ""},
    {126, "Exit", "MainMenu 8", "", "", 255, false, ""},
    {127, "Show", "MainMenu 90", "", "", 255, false, ""},
    {128, "Select Image...", "ObjectAdvancedPropertiesDlg 8...", "", "", 255, false, ""},
    {129, "Set Image Size and Position...", "MainMenu 91...", "", "", 255, false, ""},
    {130, "Remove", "LayersWindow 4", "", "", 255, false, ""},
    {131, "Remove", "LayersWindow 4", "ctxDelete", "", 255, false, "Del"},
    {132, "Group / Create Complex Object", "Toolbar 27", "tbGroup", "", 255, false, "Ctrl+G"},
    {133, "Ungroup", "ObjectPopupMenu 13", "tbUngroup", "", 3, false, "Ctrl+U"},
    {134, "Edit from Side...", "Toolbar 26", "tbSideview", "", 255, false, "Ctrl+K"},
    {135, "Relocate", "ObjectPopupMenu 21", "ctxMover", "D", 255, false, ""},
    {136, "Copy Properties", "Toolbar 38", "tbPaintFormat", "", 255, true, ""},
    {137, "Properties...", "ObjectPopupMenu 1", "ctxProperties", "", 255, false, "Alt+Enter"},
    {138, "Lock", "ObjectPopupMenu 10", "ctxLock", "", 255, true, ""},
    {139, "Lock Size", "ObjectPopupMenu 20", "ctxLockSize", "D", 255, true, ""},
    {140, "Unlock", "ObjectPopupMenu 11", "", "", 255, false, ""},
    {141, "Copy", "MainMenu 44", "ctxCopy", "D", 255, false, ""},
    {142, "Duplicate Object", "ObjectPopupMenu 5", "ctxDuplicate", "", 255, false, "Shift+D"},
    {143, "Align or Distribute", "MainMenu 48", "ctxAlignHCenter", "D", 255, false, ""},
    {144, "Place to Layer", "ObjectPopupMenu 8", "ctxPlaceToLayer", "", 255, false, ""},
    {145, "Edit Polygon Points", "ObjectPopupMenu 18", "ctxEditPoints", "", 255, false, ""},
    {146, "Straight Segment", "WallPropertiesDlg 9", "ctxSegmentStr", "", 255, false, ""},
    {147, "Curved Segment", "WallPropertiesDlg 10", "ctxSegmentCur", "", 255, false, ""},
    {148, "Add Control Point", "WallPropertiesDlg 6", "ctxAddPoint", "", 255, false, ""},
    {149, "Dimension This Wall", "NewObjectPopupMenu 3", "tbMeasure", "", 255, false, ""},
    {150, "Dimension Object", "ObjectPopupMenu 19", "tbMeasure", "D", 255, false, ""},
    {151, "Select Image...", "ObjectAdvancedPropertiesDlg 8", "ctxSelectImage", "", 255, false, ""},
    {152, "Follow the Link", "Messages 76", "", "", 255, false, ""},
    {153, "Rotate 90 Degrees Left", "ObjectPopupMenu 7", "", "", 255, false, "Ctrl+L"},
    {154, "Rotate 90 Degrees Right", "ObjectPopupMenu 6", "", "", 255, false, "Ctrl+R"},
    {155, "Rotate 180 Degrees", "ObjectPopupMenu 9", "", "", 255, false, ""},
    {156, "Mirror - Horizontally", "TransformDlg 9 - TransformDlg 10", "tbFlipV", "", 255, false, ""},
    {157, "Mirror - Vertically", "TransformDlg 9 - TransformDlg 11", "tbFlipH", "", 255, false, ""},
    {158, "Objects with Same Color", "ObjectPopupMenu 15", "", "", 255, false, ""},
    {159, "Objects with Same Type", "ObjectPopupMenu 23", "", "", 255, false, ""},
    {160, "Add Label Here...", "NewObjectPopupMenu 2", "", "", 255, false, ""},
    {161, "Rooms in the Project...", "RoomMngDlg 1", "tbRooms", "", 255, false, ""},
    {162, "Floor color...", "RoomPropertiesDlg 4...", "", "", 255, false, ""},
    {163, "Bring Forward", "ObjectPopupMenu 16", "", "", 255, false, ""},
    {164, "Send Backward", "ObjectPopupMenu 17", "", "", 255, false, ""},
    {165, "Set Z to Terrain Level", "ObjectPopupMenu 22", "", "", 255, false, ""},
    {166, "Close", "Messages 3", "tbCancel", "", 255, false, ""},
    {167, "Relative to Project", "MainMenu 57", "ctxAlignRespect", "", 255, true, ""},
    {168, "Relative to Entire Drawing", "MainMenu 99", "ctxAlignRespDrawing", "", 255, true, ""},
    {169, "Align Left", "MainMenu 49", "ctxAlignLeft", "D", 255, false, "Alt+left"},
    {170, "Align Horizontal Center", "MainMenu 50", "ctxAlignHCenter", "D", 255, false, ""},
    {171, "Align Right", "MainMenu 51", "ctxAlignRight", "D", 255, false, "Alt+right"},
    {172, "Align Top", "MainMenu 52", "ctxAlignTop", "D", 255, false, "Alt+up"},
    {173, "Align Vertical Center", "MainMenu 53", "ctxAlignVCenter", "D", 255, false, ""},
    {174, "Align Bottom", "MainMenu 54", "ctxAlignBottom", "D", 255, false, "Alt+down"},
    {175, "Distribute Horizontally", "MainMenu 55", "ctxDistrHorz", "D", 255, false, ""},
    {176, "Distribute Vertically", "MainMenu 56", "ctxDistrVert", "D", 255, false, ""},
    {177, "Snap Horizontally", "MainMenu 79", "ctxDistrSnapHorz", "D", 255, false, ""},
    {178, "Snap Vertically", "MainMenu 80", "ctxDistrSnapVert", "D", 255, false, ""},
    {179, "Bring to Front", "ObjectPopupMenu 3", "ctxZOrderFront", "D", 255, false, ""},
    {180, "Bring Forward", "ObjectPopupMenu 16", "ctxZOrderUp", "D", 255, false, ""},
    {181, "Send Backward", "ObjectPopupMenu 17", "ctxZOrderBack", "D", 255, false, ""},
    {182, "Send to Back", "ObjectPopupMenu 4", "ctxZOrderBottom", "D", 255, false, ""},
    {183, "Order by Z-position", "ObjectPopupMenu 14", "ctxZOrderZPos", "", 255, false, ""},
    {184, "", "", "", "", 255, false, ""},
    {200, "", "", "", "", 255, false, ""},
};

// Runs on the desktop without a language file or an active editor, so what is compared is the
// core's own table.
TEST_F(CommandTableTest, EveryCodeHasItsEnglishCaptionIconPresenceAndShortcut)
{
    for (const SCommandCase& c : kCommandCases)
    {
        // The expectations below do not print the code themselves. The trace adds it to each
        // failure message inside this iteration.
        SCOPED_TRACE("code " + std::to_string(c.code));
        const EHmMainToolbarButtonCode code = Code(c.code);
        EXPECT_EQ(Hint(code, false), c.english);
        // Both flags start as true so that the core has to write them. A row with no flags, or a
        // code with no icon, passes only if the call really resets them to false.
        bool mirror = true;
        bool dark = true;
        EXPECT_EQ(m_pCore->GetMainToolbarButtonIconName(code, mirror, dark).str(), c.icon);
        // Exactly one result follows from each letter: for "R" mirror must be true and dark false,
        // for "D" the reverse, and for an empty string both must be false.
        EXPECT_EQ(mirror, std::string(c.iconFlags) == "R");
        EXPECT_EQ(dark, std::string(c.iconFlags) == "D");
        EXPECT_EQ(m_pCore->GetMainToolbarButtonInterfacePresence(code), c.presence);
        EXPECT_EQ(m_pCore->IsMainToolbarButtonCheckable(code), c.checkable);

        // 99 is a marker that no row expects. If the core returned false and left its outputs
        // alone, the marker would survive and the zero checks below would fail.
        unsigned modifiers = 99;
        EHmKey key = static_cast<EHmKey>(99);
        const bool has = m_pCore->GetMainToolbarButtonShortcut(code, modifiers, key);
        // Looks at the first character, so an empty string gives false. The return value is
        // thereby tied to the same column as the text.
        EXPECT_EQ(has, *c.shortcut != 0);
        // Also holds for codes without a shortcut: their outputs must be zero, and
        // ShortcutToString gives an empty text for modifiers 0 and key 0.
        EXPECT_EQ(Text(modifiers, key), c.shortcut);
        if (!has)
        {
            // Checked separately from the text, so that callers may use the outputs without
            // looking at the return value first.
            EXPECT_EQ(modifiers, 0u);
            EXPECT_EQ(static_cast<int>(key), 0);
        }

        // The long form adds the shortcut; three codes have a longer text of
        // their own, checked below.
        if (c.code != 20 && c.code != 136 && c.code != 137)
        {
            // Code 5 gives "Save" plus " (Ctrl+S)", and code 2 gives "Open... (Ctrl+O)", so the
            // ellipsis stays in front of the shortcut. Without a shortcut the suffix is empty and
            // the long form equals the short one.
            const std::string suffix = has ? std::string(" (") + c.shortcut + ")" : std::string();
            EXPECT_EQ(Hint(code, true), c.english + suffix);
        }
    }
}

// Finds captions that are wired to the wrong item even when the English text is right, since the
// English fallback would hide such a mix-up.
TEST_F(CommandTableTest, EveryCaptionIsLocalisedFromItsOwnSectionAndItem)
{
    LoadNumberedLanguage();
    // The touch interface drops the ellipsis that the core appends to dialog commands, so code 1
    // shows the bare "Messages 134". On the desktop its dots would follow the number.
    m_Host.m_bTouch = true;
    for (const SCommandCase& c : kCommandCases)
    {
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(Hint(Code(c.code), false), c.localised);
    }
}

TEST_F(CommandTableTest, TheTouchInterfaceDropsOnlyTheDialogEllipsis)
{
    // No language file is loaded here, so the English captions are compared and the dots can be
    // seen directly.
    m_Host.m_bTouch = true;
    // Codes 1 and 137 lose their dots. Code 6 keeps them because they belong to its English text,
    // as its localised form "MainMenu 6" has none. Codes 82, 124 and 162 keep them because the
    // core adds them in either interface, as in "PartsListDlg 1...".
    const struct
    {
        int code;
        const char* caption;
    } cases[] = {{1, "Start New Project"}, {82, "Object Listing..."}, {137, "Properties"},
                 {6, "Save As..."},        {162, "Floor color..."},   {124, "Report App Crash..."}};
    for (const auto& c : cases)
        EXPECT_EQ(Hint(Code(c.code), false), c.caption) << c.code;
}

TEST_F(CommandTableTest, LongFormsOfCopyPropertiesAndPropertiesCarryTheirExplanations)
{
    // These two codes have no shortcut, so the bracket holds only the explanation. Their long
    // forms are the reason why the table walk skips 20 and 136.
    EXPECT_EQ(Hint(HmCmd_CopyProperties, true), "Copy Properties (Double-click to apply to multiple objects)");
    EXPECT_EQ(Hint(HmCmd_CtxCopyProperties, true), "Copy Properties (Double-click to apply to multiple objects)");
    // The double-click hint and the shortcut are both part of the long form here. The run of
    // spaces is compared literally, so changing its width breaks this line.
    EXPECT_EQ(Hint(HmCmd_Properties, true), "Properties...         DblClick (Alt+Enter)");

    // Loaded in the middle of the test on purpose of the comparison: the same core must now give
    // the new texts, so nothing from the English calls above may be kept.
    LoadNumberedLanguage();
    EXPECT_EQ(Hint(HmCmd_CopyProperties, true), "Toolbar 38 (Toolbar 39)");
    // With a language file a single item replaces the whole English phrase, dots and double-click
    // hint included, and the shortcut is still appended after it.
    EXPECT_EQ(Hint(HmCmd_Properties, true), "PartsListDlg 5 (Alt+Enter)");
}

TEST_F(CommandTableTest, SampleEntriesShowTheSampleProjectTitles)
{
    // The title is the file name without its folder and its last extension only: "Big.House.vep"
    // becomes "Big.House", not "Big". With two entries in the list the third code has no project
    // and falls back to its plain caption.
    m_pCore->m_SampleProjects = {"/usr/share/vellomar/samples/Flat One.vep", "/home/u/Big.House.vep"};
    EXPECT_EQ(Hint(HmCmd_SampleProject1, false), "Flat One");
    EXPECT_EQ(Hint(HmCmd_SampleProject2, false), "Big.House");
    EXPECT_EQ(Hint(HmCmd_SampleProject3, false), "Samples3");
}

TEST_F(CommandTableTest, ActiveEditorCaptionReplacesTheCoresAndKeepsTheShortcut)
{
    // The shortcut code stays at -1, so this editor declines shortcut requests and the ones seen
    // below come from the core's table.
    CHmCaptionEditor editor;
    Activate(editor);

    editor.m_nHintCode = HmCmd_Save;
    editor.m_sHint = "Store Walls";
    EXPECT_EQ(Hint(HmCmd_Save, false), "Store Walls");
    // Has to be checked before the long form is requested, because each hint call overwrites the
    // flag. Together with the check after it, this shows that longForm is passed on to the editor
    // unchanged.
    EXPECT_FALSE(editor.m_bAskedLong);
    // The editor returned "Store Walls" for the long form too, so the bracket was added by the
    // core. An editor that put the shortcut in its own hint would show it twice.
    EXPECT_EQ(Hint(HmCmd_Save, true), "Store Walls (Ctrl+S)");
    EXPECT_TRUE(editor.m_bAskedLong);

    // Also for a code the core leaves empty.
    editor.m_nHintCode = HmCmd_RecentFile2;
    // RecentFile2 has no caption in the core. The editor must therefore be asked before the core
    // settles for an empty text.
    editor.m_sHint = "Editor entry";
    EXPECT_EQ(Hint(HmCmd_RecentFile2, false), "Editor entry");

    // Declined: the core's caption.
    EXPECT_EQ(Hint(HmCmd_Undo, true), "Undo (Ctrl+Z)");
}

TEST_F(CommandTableTest, ActiveEditorShortcutWinsOverTheTableAndDeclinedCodesKeepTheirs)
{
    CHmCaptionEditor editor;
    // Only the shortcut is taken over. The hint code stays at -1, so the caption "Save" below
    // still comes from the core.
    editor.m_nShortcutCode = HmCmd_Save;
    Activate(editor);

    unsigned modifiers = 0;
    EHmKey key = static_cast<EHmKey>(0);
    ASSERT_TRUE(m_pCore->GetMainToolbarButtonShortcut(HmCmd_Save, modifiers, key));
    EXPECT_EQ(Text(modifiers, key), "Alt+F1");
    // The long caption must look up its shortcut the same way as the direct call. If it read the
    // table itself, it would still announce Ctrl+S.
    EXPECT_EQ(Hint(HmCmd_Save, true), "Save (Alt+F1)");

    // The variables still hold Alt+F1 from the call above, so the core has to overwrite both the
    // modifier and the key after the editor declines.
    ASSERT_TRUE(m_pCore->GetMainToolbarButtonShortcut(HmCmd_Open, modifiers, key));
    EXPECT_EQ(Text(modifiers, key), "Ctrl+O");
}

TEST_F(CommandTableTest, CommandKeyPreferenceSwapsTheFunctionKeyShortcuts)
{
    // The preference is answered by the host, so the same core changes its shortcuts without being
    // rebuilt.
    m_Host.m_bCmdKey = true;
    const unsigned C = HM_KEY_CTRL;
    const unsigned S = HM_KEY_SHIFT;
    // Each code in the first group has another shortcut in kCommandCases: 6 moves from F12 to
    // Ctrl+Shift+S and 68 from F5 to Ctrl+W. As Ctrl+W normally belongs to 69, that code has to
    // move on to Ctrl+Shift+W, so the two must be changed together.
    const struct
    {
        int code;
        unsigned modifiers;
        int key;
    } cases[] = {{6, C | S, 'S'},
                 {22, C, '2'},
                 {23, C, '3'},
                 {63, C | S, 'L'},
                 {66, C | S, 'A'},
                 {68, C, 'W'},
                 {69, C | S, 'W'},
                 {116, C, '?'},
                 // Codes with one shortcut keep it.
                 {5, C, 'S'},
                 {16, 0, HmKey_Escape}};
    for (const auto& c : cases)
    {
        unsigned modifiers = 0;
        EHmKey key = static_cast<EHmKey>(0);
        EXPECT_TRUE(m_pCore->GetMainToolbarButtonShortcut(Code(c.code), modifiers, key)) << c.code;
        // Compares the raw values rather than the text, which would show symbols under this
        // preference. The modifier is still HM_KEY_CTRL; only ShortcutToString presents it as the
        // Command key.
        EXPECT_EQ(modifiers, c.modifiers) << c.code;
        EXPECT_EQ(static_cast<int>(key), c.key) << c.code;
    }
}

TEST_F(CommandTableTest, ShortcutTextFollowsTheModifierOrderAndKeyNames)
{
    // Words come in the order Ctrl, Shift, Alt, whatever order the flags are combined in. With
    // cmdKey set they become UTF-8 symbols in the order Shift, Alt, Command, without plus signs.
    // Key 0 leaves the modifiers alone, as in "Ctrl+Shift+". F1 + 9 giving "F10" needs consecutive
    // function key codes, character 0xC4 turns into two UTF-8 bytes, and codes with neither a name
    // nor a printable character appear as decimal numbers, such as 7.
    const struct
    {
        unsigned modifiers;
        int key;
        bool cmdKey;
        const char* text;
    } cases[] = {
        {HM_KEY_CTRL, 'S', false, "Ctrl+S"},
        {HM_KEY_ALT, HmKey_Enter, false, "Alt+Enter"},
        {HM_KEY_ALT, HmKey_Left, false, "Alt+left"},
        {HM_KEY_CTRL | HM_KEY_SHIFT, 'S', false, "Ctrl+Shift+S"},
        {HM_KEY_ALT | HM_KEY_SHIFT | HM_KEY_CTRL, 'X', false, "Ctrl+Shift+Alt+X"},
        {HM_KEY_CTRL | HM_KEY_SHIFT, 0, false, "Ctrl+Shift+"},
        {0, 0, false, ""},
        {HM_KEY_CTRL | HM_KEY_SHIFT, 'S', true, "\xE2\x87\xA7\xE2\x8C\x98S"},
        {HM_KEY_ALT | HM_KEY_SHIFT | HM_KEY_CTRL, 'X', true, "\xE2\x87\xA7\xE2\x8C\xA5\xE2\x8C\x98X"},
        {HM_KEY_CTRL, 0, true, "\xE2\x8C\x98"},
        {0, HmKey_Escape, false, "Esc"},
        {0, HmKey_Delete, false, "Del"},
        {0, HmKey_PageUp, false, "PgUp"},
        {0, HmKey_PageDown, false, "PgDn"},
        {0, HmKey_Shift, false, "Shift"},
        {0, HmKey_Ctrl, false, "Ctrl"},
        {0, HmKey_Alt, false, "Alt"},
        {0, HmKey_Up, false, "up"},
        {0, HmKey_Down, false, "down"},
        {0, HmKey_Right, false, "right"},
        {0, HmKey_F1, false, "F1"},
        {0, HmKey_F1 + 9, false, "F10"},
        {0, HmKey_F12, false, "F12"},
        {0, HmKey_LeftButton, false, "4108"},
        {0, HmKey_RightButton, false, "4109"},
        {0, '*', false, "*"},
        {0, '<', false, "<"},
        {0, '>', false, ">"},
        {HM_KEY_CTRL, '?', false, "Ctrl+?"},
        {HM_KEY_CTRL, '+', false, "Ctrl++"},
        {0, 0xC4, false, "\xC3\x84"},
        {0, 7, false, "7"},
    };
    for (const auto& c : cases)
    {
        // Set for every row, since the host keeps its value between iterations and a Command-key
        // row would otherwise affect the ones after it.
        m_Host.m_bCmdKey = c.cmdKey;
        EXPECT_EQ(Text(c.modifiers, static_cast<EHmKey>(c.key)), c.text) << c.modifiers << " " << c.key;
    }
}

TEST_F(CommandTableTest, InterfaceVariantsMatchThePresenceMask)
{
    // Code 38 has the mask 6 and is shown for TouchAvailable and TouchOnlyDevice but not for
    // NoTouch or Touch. Code 1 with mask 3 is shown for TouchAvailable and not for
    // TouchOnlyDevice, and code 3 with mask 12 for Touch but not NoTouch. A mask of 255 is shown
    // in each variant tried, even for the empty codes 0 and 200.
    const struct
    {
        int code;
        EHmInterface variant;
        bool shown;
    } cases[] = {{38, HmInterface_NoTouch, false},        {38, HmInterface_TouchAvailable, true},
                 {38, HmInterface_TouchOnlyDevice, true}, {38, HmInterface_Touch, false},
                 {150, HmInterface_Touch, true},          {1, HmInterface_TouchAvailable, true},
                 {1, HmInterface_TouchOnlyDevice, false}, {3, HmInterface_Touch, true},
                 {3, HmInterface_NoTouch, false},         {0, HmInterface_NoTouch, true},
                 {200, HmInterface_Touch, true}};
    for (const auto& c : cases)
        EXPECT_EQ(m_pCore->IsMainToolbarButtonForInterface(Code(c.code), c.variant), c.shown)
            << c.code << " " << c.variant;
}

} // namespace
