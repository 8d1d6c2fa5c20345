#pragma once

// The forms of the colour dialogs are built in code; every widget gets the
// object name the dialogs, the slots connected by name and the tests look for.

template <class TWidget>
TWidget* HmNamed(TWidget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}
