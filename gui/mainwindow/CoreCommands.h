#pragma once

// The core's command table as the window's bars and menus ask it, by plain
// command number: caption, shortcut, icon, checkability, the interfaces a
// command shows in, and whether it is shown now.

#include "app/AppCore.h"

namespace hm_commands
{
inline EHmMainToolbarButtonCode Code(int code)
{
    return static_cast<EHmMainToolbarButtonCode>(code);
}

inline CHmString Caption(int code, bool longForm)
{
    return HM_GetCore()->GetMainToolbarButtonHint(Code(code), longForm);
}

// The caption where no mnemonic is read (tool tips, labels, titles, message
// texts): the table writes a literal "&" as "&&".
inline CHmString PlainCaption(int code, bool longForm)
{
    return Caption(code, longForm).ReplaceAll("&&", "&");
}

inline bool Shortcut(int code, unsigned& modifiers, EHmKey& key)
{
    return HM_GetCore()->GetMainToolbarButtonShortcut(Code(code), modifiers, key);
}

inline CHmString IconName(int code, bool& mirror, bool& dark)
{
    return HM_GetCore()->GetMainToolbarButtonIconName(Code(code), mirror, dark);
}

inline bool IsCheckable(int code)
{
    return HM_GetCore()->IsMainToolbarButtonCheckable(Code(code));
}

inline unsigned InterfacePresence(int code)
{
    return HM_GetCore()->GetMainToolbarButtonInterfacePresence(Code(code));
}

inline bool IsVisible(int code)
{
    return HM_GetCore()->IsMainToolbarButtonVisible(Code(code));
}

// checked: the check mark to show for a checkable command.
inline bool IsContextVisible(int code, bool& checked)
{
    return HM_GetCore()->IsContextToolbarButtonVisible(Code(code), checked);
}
} // namespace hm_commands
