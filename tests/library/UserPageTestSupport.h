#pragma once

// A user page for the library window tests: its unique name is the name with
// "-id", and a parent is named the same way.

#include "libraries/LibraryPages.h"

inline CHmLibraryPage HmTestUserPage(const char* name, const char* parent = "")
{
    CHmLibraryPage page(CHmLibraryPage::kUserPageId);
    page.m_sName = name;
    page.m_sUniqueName = CHmString(name) + "-id";
    if (*parent)
        page.m_sParentPage = CHmString(parent) + "-id";
    return page;
}
