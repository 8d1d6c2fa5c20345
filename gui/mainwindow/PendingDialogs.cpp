// The one list of commands whose windows are not built yet.

#include "mainwindow/PendingDialogs.h"

#include <iterator>

#include "mainwindow/CoreCommands.h"
#include "foundation/AppHelper.h"
#include "mainwindow/MainWindow.h"

namespace
{
// Command code (or callback slot) and the window it will open.
struct SHmPendingCommand
{
    int code;
    const char* window;
};

constexpr SHmPendingCommand kPending[] = {
    {1, "new project"},          {3, "touch menu"},            {7, "print"},
    {17, "side selection"},      {21, "project properties"},   {27, "side selection"},
    {36, "touch menu"},          {37, "touch menu"},           {45, "transformations"},
    {62, "library panel"},       {63, "object listing"},       {67, "shopping list"},
    {70, "options"},             {72, "touch menu"},           {79, "transformations"},
    {80, "project browser"},     {82, "object listing import"},
    {85, "object listing"},      {87, "web page export"},      {89, "merge projects"},
    {107, "user library"},       {114, "language"},            {115, "library files"},
    {121, "version check"},      {124, "crash reports"},       {125, "about"},
    {134, "side selection"},     {135, "mover pad"},           {151, "texture library"},
    {71, "help"},                {53, "background scan"},      {54, "background scan"},
    {127, "background scan"},    {128, "background scan"},     {129, "background scan"},
    {130, "background scan"},
};

// By the callback's slot: the window the core asks for through it, as the
// message names it.
constexpr SHmPendingCommand kPendingDialogs[] = {
    {87, "Object Properties"},   {88, "Object Properties"},   {89, "Wall Point Properties"},
    {90, "Wall Properties"},     {91, "Floor Opening Properties"}, {92, "Background Scan Calibration"},
    {93, "Rooms in the Project"}, {94, "Color"},               {95, "Group Colors"},
    {96, "Viewpoint Properties"},
};
} // namespace

bool HM_IsPendingCommand(int code)
{
    for (const SHmPendingCommand& entry : kPending)
        if (entry.code == code)
            return true;
    return false;
}

bool HM_ShowPendingCommandMessage(int code, QWidget* parent)
{
    if (!HM_IsPendingCommand(code))
        return false;
    const CHmString caption = hm_commands::Caption(code, false);
    g_pAppHelper->MsgBox(caption + ": not available yet.", "Vellomar", HM_MB_ICONINFORMATION | HM_MB_OK, parent,
                         HmMsgButton_None, HmMsgButton_None);
    return true;
}

int HM_ShowPendingDialogMessage(int slot)
{
    for (const SHmPendingCommand& entry : kPendingDialogs)
        if (entry.code == slot)
        {
            g_pAppHelper->MsgBox(CHmString(entry.window) + ": not available yet.", "Vellomar",
                                 HM_MB_ICONINFORMATION | HM_MB_OK, CHmMainWindow::GetInstance(), HmMsgButton_None,
                                 HmMsgButton_None);
            break;
        }
    return HM_DLG_CANCEL;
}
