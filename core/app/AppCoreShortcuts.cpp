// The keyboard shortcuts of the command codes and their display text. The
// main window turns the same pairs into its actions' key sequences, so the
// long captions and the menus always agree.

#include "app/AppCore.h"
#include "editors/SpecialEditorInterface.h"

#include <utf8.h>

namespace
{

constexpr unsigned S = HM_KEY_SHIFT;
constexpr unsigned C = HM_KEY_CTRL;
constexpr unsigned A = HM_KEY_ALT;

constexpr int F(int n)
{
    return HmKey_F1 + n - 1;
}

struct SShortcutRow
{
    int code;
    unsigned modifiers;
    int key;
    // Where the GUI prefers Command-key shortcuts; key 0: the same as above.
    unsigned cmdModifiers;
    int cmdKey;
};

// Function keys are awkward on keyboards built around the Command key, so a
// few codes take a Command combination there.
constexpr SShortcutRow kShortcuts[] = {
    {1, C, 'N', 0, 0},
    {2, C, 'O', 0, 0},
    {5, C, 'S', 0, 0},
    {6, 0, F(12), C | S, 'S'},
    {7, C, 'P', 0, 0},
    {15, C, HmKey_Enter, 0, 0},
    {16, 0, HmKey_Escape, 0, 0},
    {18, C, 'Z', 0, 0},
    {19, C, 'Y', 0, 0},
    {21, C, 'T', 0, 0},
    {22, 0, F(8), C, '2'},
    {23, 0, F(7), C, '3'},
    {26, C, 'G', 0, 0},
    {27, C, 'K', 0, 0},
    {28, 0, 'M', 0, 0},
    {30, 0, '*', 0, 0},
    {31, 0, '/', 0, 0},
    {32, 0, '+', 0, 0},
    {33, 0, '-', 0, 0},
    {34, C, '+', 0, 0},
    {39, 0, 'A', 0, 0},
    {40, 0, 'W', 0, 0},
    {41, 0, 'E', 0, 0},
    {51, 0, 'T', 0, 0},
    {62, C, 'B', 0, 0},
    {63, 0, F(9), C | S, 'L'},
    {64, 0, 'L', 0, 0},
    {65, C, 'I', 0, 0},
    {66, 0, F(11), C | S, 'A'},
    {68, 0, F(5), C, 'W'},
    {69, C, 'W', C | S, 'W'},
    {77, 0, HmKey_PageUp, 0, 0},
    {78, 0, HmKey_PageDown, 0, 0},
    {80, C, 'J', 0, 0},
    {93, C, 'X', 0, 0},
    {94, C, 'C', 0, 0},
    {95, C, 'V', 0, 0},
    {96, C, 'A', 0, 0},
    {97, C, 'D', 0, 0},
    {98, C, 'E', 0, 0},
    {99, C, 'H', 0, 0},
    {100, C, 'M', 0, 0},
    {116, 0, F(1), C, '?'},
    {131, 0, HmKey_Delete, 0, 0},
    {132, C, 'G', 0, 0},
    {133, C, 'U', 0, 0},
    {134, C, 'K', 0, 0},
    {137, A, HmKey_Enter, 0, 0},
    {142, S, 'D', 0, 0},
    {153, C, 'L', 0, 0},
    {154, C, 'R', 0, 0},
    {169, A, HmKey_Left, 0, 0},
    {171, A, HmKey_Right, 0, 0},
    {172, A, HmKey_Up, 0, 0},
    {174, A, HmKey_Down, 0, 0},
};

// Names of the keys from Left (4096) to F12 (4121); the two mouse-button
// codes in between never occur in a shortcut and have none.
constexpr const char* kKeyNames[] = {"left", "right", "up",   "down",  "Esc",   "Enter", "Del", "Shift", "Ctrl",
                                     "Alt",  "PgUp",  "PgDn", nullptr, nullptr, "F1",    "F2",  "F3",    "F4",
                                     "F5",   "F6",    "F7",   "F8",    "F9",    "F10",   "F11", "F12"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == HmKey_F12 - HmKey_Left + 1);

} // namespace

bool CHmAppCore::GetMainToolbarButtonShortcut(EHmMainToolbarButtonCode code, unsigned& modifiers, EHmKey& key) const
{
    modifiers = 0;
    key = static_cast<EHmKey>(0);
    if (m_pActiveEditor && m_pActiveEditor->GetMainToolbarButtonShortcut(code, modifiers, key))
        return true;
    modifiers = 0;
    key = static_cast<EHmKey>(0);
    for (const SShortcutRow& row : kShortcuts)
    {
        if (row.code != static_cast<int>(code))
            continue;
        const bool cmd = row.cmdKey != 0 && g_pAppHelper->PrefersKeyboardShortcutsWithCmdKey();
        modifiers = cmd ? row.cmdModifiers : row.modifiers;
        key = static_cast<EHmKey>(cmd ? row.cmdKey : row.key);
        return true;
    }
    return false;
}

CHmString CHmAppCore::ShortcutToString(unsigned modifiers, EHmKey key) const
{
    CHmString text;
    if (g_pAppHelper->PrefersKeyboardShortcutsWithCmdKey())
    {
        if (modifiers & HM_KEY_SHIFT)
            text += "\xE2\x87\xA7"; // U+21E7 upwards white arrow
        if (modifiers & HM_KEY_ALT)
            text += "\xE2\x8C\xA5"; // U+2325 option key
        if (modifiers & HM_KEY_CTRL)
            text += "\xE2\x8C\x98"; // U+2318 place of interest (Command)
    }
    else
    {
        if (modifiers & HM_KEY_CTRL)
            text += "Ctrl+";
        if (modifiers & HM_KEY_SHIFT)
            text += "Shift+";
        if (modifiers & HM_KEY_ALT)
            text += "Alt+";
    }

    const int k = static_cast<int>(key);
    if (k == 0)
        return text;
    if (k >= HmKey_Left && k <= HmKey_F12)
    {
        const char* name = kKeyNames[k - HmKey_Left];
        text += name ? CHmString(name) : CHmString(k);
        return text;
    }
    // A printable key is its character code; anything else that is no
    // character at all shows its number rather than a broken byte.
    if (k >= 32 && k != 127 && k <= 0x10FFFF && !(k >= 0xD800 && k <= 0xDFFF))
    {
        std::string ch;
        utf8::append(static_cast<char32_t>(k), std::back_inserter(ch));
        text += CHmString(ch.c_str());
    }
    else
    {
        text += CHmString(k);
    }
    return text;
}
