#include "library/UserLibEditDlg.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

#include "foundation/hmString.h"
#include "libraries/LibraryPages.h"

void CHmUserLibEditDlg::FillLibPagesView(QListWidget* list, QMenu* menu, const std::vector<CHmLibraryPage>& pages)
{
    if (list)
        list->clear();
    if (menu)
        menu->clear();
    // The unique names of the chain from the current top-level page down to
    // the page listed last; a page is indented only under a parent on it.
    std::vector<CHmString> ancestors;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const CHmLibraryPage& page = pages[i];
        int level = 0;
        if (i == 0 || page.m_sParentPage.IsEmpty())
        {
            ancestors.clear();
            ancestors.push_back(page.GetUniqueName());
        }
        else if (!ancestors.empty())
        {
            for (size_t k = 0; k < ancestors.size(); ++k)
                if (ancestors[k] == page.m_sParentPage)
                {
                    ancestors.resize(k + 1);
                    ancestors.push_back(page.GetUniqueName());
                    level = static_cast<int>(k) + 1;
                    break;
                }
        }
        const QString text = QString(level * 3, QLatin1Char(' ')) + QString(page.GetLocalName());
        if (list)
        {
            auto* item = new QListWidgetItem(text, list);
            item->setData(Qt::UserRole, level);
        }
        if (menu)
        {
            QAction* action = menu->addAction(text);
            action->setData(static_cast<int>(i));
            action->setProperty("hmCode", HM_LIB_PAGE_MENU_CODE);
        }
    }
}
