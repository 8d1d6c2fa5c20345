#pragma once

// The core's command table as the window's bars and menus ask it: caption,
// shortcut, icon, checkability, the interfaces a command shows in and its
// visibility. The command enabling is a part of the core still on its way; a
// visibility question the core cannot answer yet counts as visible.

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

template <class Core = CHmAppCore>
bool IsVisible(int code, Core* core = HM_GetCore())
{
    if constexpr (requires { core->IsMainToolbarButtonVisible(Code(code)); })
        return core->IsMainToolbarButtonVisible(Code(code));
    else
        return true;
}

template <class Core = CHmAppCore>
bool IsContextVisible(int code, bool& checked, Core* core = HM_GetCore())
{
    if constexpr (requires { core->IsContextToolbarButtonVisible(Code(code), checked); })
        return core->IsContextToolbarButtonVisible(Code(code), checked);
    else
        return true;
}

template <class Core = CHmAppCore>
void CheckViewMenuItems(Core* core = HM_GetCore())
{
    if constexpr (requires { core->CheckViewMenuItems(); })
        core->CheckViewMenuItems();
}
} // namespace hm_commands
