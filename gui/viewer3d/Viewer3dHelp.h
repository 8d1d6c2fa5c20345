#pragma once

// The contents of the 3D viewer's help window: the picture of the mouse and
// the keys, what the mouse buttons, the wheel and the keys do in examine and
// in walk or fly navigation (the engine's own inputs and those the viewer
// sets), the viewer's own keys, and what each button of its button row does.
// Every text comes from the language file's section "Explore3DHelp" with
// the English default here.

#include <QString>

#include <vector>

class QToolButton;
class QVBoxLayout;
class QWidget;

// One button of the viewer's row with what it does; buttons the row hides
// are left out of the help too.
struct SHm3dHelpButton
{
    QToolButton* button;
    int item;
    const char* english;
};

// Fills the help window's layout; parent owns the widgets.
void HM_Fill3dViewerHelp(QWidget* parent, QVBoxLayout* layout, const std::vector<SHm3dHelpButton>& buttons);

// The section of the language file the help's texts come from.
inline constexpr const char* kHm3dHelpSection = "Explore3DHelp";
