#pragma once

// The core's command table as the window's bars and menus ask it: caption,
// shortcut, icon, checkability, the interfaces a command shows in and its
// visibility. The table and the command enabling are parts of the core that
// are still growing; a question the core cannot answer yet gets the neutral
// answer (no caption, no shortcut, no icon, all interfaces, visible).

#include "app/AppCore.h"

namespace hm_commands
{
inline EHmMainToolbarButtonCode Code(int code)
{
    return static_cast<EHmMainToolbarButtonCode>(code);
}

template <class Core = CHmAppCore>
CHmString Caption(int code, bool longForm, Core* core = HM_GetCore())
{
    if constexpr (requires { core->GetMainToolbarButtonHint(Code(code), longForm); })
        return core->GetMainToolbarButtonHint(Code(code), longForm);
    else
        return CHmString();
}

template <class Core = CHmAppCore>
bool Shortcut(int code, unsigned& modifiers, EHmKey& key, Core* core = HM_GetCore())
{
    if constexpr (requires { core->GetMainToolbarButtonShortcut(Code(code), modifiers, key); })
        return core->GetMainToolbarButtonShortcut(Code(code), modifiers, key);
    else
        return false;
}

template <class Core = CHmAppCore>
CHmString IconName(int code, bool& mirror, bool& dark, Core* core = HM_GetCore())
{
    if constexpr (requires { core->GetMainToolbarButtonIconName(Code(code), mirror, dark); })
        return core->GetMainToolbarButtonIconName(Code(code), mirror, dark);
    else
        return CHmString();
}

template <class Core = CHmAppCore>
bool IsCheckable(int code, Core* core = HM_GetCore())
{
    if constexpr (requires { core->IsMainToolbarButtonCheckable(Code(code)); })
        return core->IsMainToolbarButtonCheckable(Code(code));
    else
        return false;
}

template <class Core = CHmAppCore>
unsigned InterfacePresence(int code, Core* core = HM_GetCore())
{
    if constexpr (requires { core->GetMainToolbarButtonInterfacePresence(Code(code)); })
        return static_cast<unsigned>(core->GetMainToolbarButtonInterfacePresence(Code(code)));
    else
        return 255;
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
