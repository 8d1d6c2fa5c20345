#pragma once

// The user library editor. What is built of it so far is the listing of a
// library's page tree that every library window shares: the pages indented
// under their parents, in a list or in a menu.

#include <vector>

class QListWidget;
class QMenu;
class CHmLibraryPage;

class CHmUserLibEditDlg
{
public:
    // What is not null is cleared and filled: one list row per page (text:
    // three blanks per level and the display name; Qt::UserRole: the level),
    // one menu entry per page (the same text; data: the page's index, the
    // list index of command 107, which the entry stands for).
    static void FillLibPagesView(QListWidget* list, QMenu* menu, const std::vector<CHmLibraryPage>& pages);
};

// The command code a page entry of the menu carries as its "hmCode" property.
constexpr int HM_LIB_PAGE_MENU_CODE = 107;
