#pragma once

// Commands whose windows belong to parts of the program not yet built. Their
// menu entries exist; choosing one says plainly that it is not available yet.
// The table shrinks as the windows arrive.

class QWidget;

// True when the command opens a window that is not there yet; the message
// has then been shown.
bool HM_ShowPendingCommandMessage(int code, QWidget* parent);
// Whether the command is in the table, without showing anything.
bool HM_IsPendingCommand(int code);
// The same for a callback slot of the core whose dialog is not there yet.
bool HM_ShowPendingSlotMessage(const char* slot, QWidget* parent);
