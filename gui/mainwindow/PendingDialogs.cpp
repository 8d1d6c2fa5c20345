// The one list of commands whose windows are not built yet.

#include "mainwindow/PendingDialogs.h"

#include <array>
#include <iterator>

#include "mainwindow/CoreCommands.h"
#include "foundation/AppHelper.h"

namespace
{
// Command code and the window it will open.
struct SHmPendingCommand
{
    int code;
    const char* window;
};

// Sending the project by e-mail needs a mail program that takes a file,
// which this platform has no common way to reach.
constexpr SHmPendingCommand kPending[] = {
    {88, "sending by e-mail"},
};
} // namespace

bool HM_IsPendingCommand(int code)
{
    for (const SHmPendingCommand& entry : kPending)
        if (entry.code == code)
            return true;
    return false;
}

// Dialogs the core asks for through the callback interface whose windows are
// not built yet: the slot and the caption of its message.
struct SHmPendingSlot
{
    const char* slot;
    const char* caption;
};
// Empty now; an entry is "slot name", "caption".
constexpr std::array<SHmPendingSlot, 0> kPendingSlots{};

bool HM_ShowPendingSlotMessage(const char* slot, QWidget* parent)
{
    for (const auto& entry : kPendingSlots)
        if (CHmString(entry.slot) == slot)
        {
            g_pAppHelper->MsgBox(CHmString(entry.caption) + ": not available yet.", "Vellomar",
                                 HM_MB_ICONINFORMATION | HM_MB_OK, parent, HmMsgButton_None, HmMsgButton_None);
            return true;
        }
    return false;
}

bool HM_ShowPendingCommandMessage(int code, QWidget* parent)
{
    if (!HM_IsPendingCommand(code))
        return false;
    const CHmString caption = hm_commands::PlainCaption(code, false);
    g_pAppHelper->MsgBox(caption + ": not available yet.", "Vellomar", HM_MB_ICONINFORMATION | HM_MB_OK, parent,
                         HmMsgButton_None, HmMsgButton_None);
    return true;
}
