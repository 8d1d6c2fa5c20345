// The popup menu of the object list on the user's own pages: properties,
// remove, rename, move to another page, export, sort, import and the user
// library editor. Every change is saved at once and the panel rebuilt.

#include "library/LibraryForm.h"
#include "platform/SaveFileQt.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Units.h"
#include "library/LibraryFormUi.h"
#include "library/LibraryPanelHost.h"
#include "library/UserLibEditDlg.h"
#include "widgets/CustomWidgets.h"
#include "widgets/FileDialog.h"

namespace
{
constexpr int kUserLibraryEditorCommand = 107;

CHmString PropText(int item, const char* english)
{
    // The text is looked up by item number in the section of the object properties dialog, so the
    // menu shares that dialog's wording.
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], item, english);
}

CHmString MenuText(int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], item, english);
}

// Centimetres per unit of the open project.
double ProjectUnitCal()
{
    // Without a project, unit index 1 is used. An index outside the unit table gives 1.0, which
    // makes the scaling in LibObjProperties1Click change nothing.
    const CHmProject* project = HM_GetCore()->m_pProject;
    const int unit = project ? project->m_nUnit : 1;
    return unit >= 0 && unit < CHmUnits::kUnitCount ? CHmUnits::GetUnitCal(unit) : 1.0;
}
} // namespace

void CHmLibraryForm::BuildLibPopupMenu()
{
    // Creates the menu and its connections but leaves the transfer submenu empty; ShowLibPopupMenu
    // fills that at each opening. The menu has no Qt parent, and a former menu is not deleted
    // here, so this is meant to run once.
    IHmLibraryPanelHost* host = HM_GetLibraryPanelHost();
    m_pLibPopupMenu = new QMenu();
    QAction* properties = m_pLibPopupMenu->addAction(PropText(1, "Object Properties") + "...");
    properties->setIcon(QIcon(host->ScaledPixmap(":/icons/svg/ctxProperties.svg", 0, false, false)));
    connect(properties, &QAction::triggered, this, &CHmLibraryForm::LibObjProperties1Click);
    QAction* remove = m_pLibPopupMenu->addAction(PropText(21, "Remove Object"));
    remove->setIcon(QIcon(host->ScaledPixmap(":/icons/svg/ctxDelete.svg", 0, false, false)));
    connect(remove, &QAction::triggered, this, &CHmLibraryForm::LibRemoveObject1Click);
    connect(m_pLibPopupMenu->addAction(PropText(25, "Rename Object") + "..."), &QAction::triggered, this,
            &CHmLibraryForm::LibRenameObject1Click);
    m_pTransferMenu = m_pLibPopupMenu->addMenu(PropText(36, "Transfer to Page"));
    connect(m_pLibPopupMenu->addAction(PropText(32, "Export Object") + "..."), &QAction::triggered, this,
            &CHmLibraryForm::LibExportObject1Click);
    m_pLibPopupMenu->addSeparator();
    connect(m_pLibPopupMenu->addAction(MenuText(74, "Sort by Name")), &QAction::triggered, this,
            &CHmLibraryForm::LibSortbyName1Click);
    connect(m_pLibPopupMenu->addAction(MenuText(76, "Sort by ID")), &QAction::triggered, this,
            &CHmLibraryForm::LibSortbyID1Click);
    connect(m_pLibPopupMenu->addAction(MenuText(75, "Sort by Type")), &QAction::triggered, this,
            &CHmLibraryForm::LibSortbyType1Click);
    m_pLibPopupMenu->addSeparator();
    connect(m_pLibPopupMenu->addAction(PropText(30, "Import Objects") + "..."), &QAction::triggered, this,
            &CHmLibraryForm::LibImportObject1Click);
    connect(m_pLibPopupMenu->addAction(MenuText(13, "Browse User Library")), &QAction::triggered, this,
            &CHmLibraryForm::LibBrowseClick);
}

int CHmLibraryForm::CurrentObjectIndex() const
{
    // The item's user data holds the object's index in the user library, which need not be its row
    // in the list. Without a current item the result is -1, and callers check the index or the
    // part they get for it.
    const QListWidgetItem* item = ui->LibView->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void CHmLibraryForm::SaveAndRebuildUserLibrary()
{
    // The step that ends each direct change to the library in these slots. Fetch part pointers
    // anew after it rather than keeping them across the rebuild.
    HM_GetCore()->m_UserLibrary.SaveUserLibrary();
    g_pAppHelper->LibRebuildOnUserLibChange(false);
}

void CHmLibraryForm::ShowLibPopupMenu(const QPoint&)
{
    // While a search of two or more characters is active there is no menu; with an empty or
    // one-character search text it still opens.
    if (m_bSearchMode && ui->EdLibSearch->text().length() > 1)
        return;
    // Page numbers from 0 to UserPageCount() - 1 are the user's own pages; the menu's actions
    // apply to those alone.
    if (m_nCurPage < 0 || m_nCurPage >= UserPageCount())
        return;
    // The submenu is filled from the current page list each time, and its new actions need their
    // check mark and connection again.
    CHmUserLibEditDlg::FillLibPagesView(nullptr, m_pTransferMenu, HM_GetCore()->m_UserLibrary.m_Pages);
    for (QAction* action : m_pTransferMenu->actions())
    {
        action->setCheckable(true);
        // The action's data is its page number, so the page being shown carries the check mark.
        // setChecked does not emit triggered, so marking it moves nothing.
        action->setChecked(action->data().toInt() == m_nCurPage);
        connect(action, &QAction::triggered, this, &CHmLibraryForm::OnLibTransferPopupClick);
    }
    // exec wants global coordinates, which the cursor position already has, so the slot's own
    // argument is not used. The chosen action's slot runs before exec returns.
    m_pLibPopupMenu->exec(QCursor::pos());
}

void CHmLibraryForm::LibObjProperties1Click()
{
    CHmPart* part = HM_GetCore()->m_UserLibrary.SafeGetPart(CurrentObjectIndex());
    if (!part)
        return;
    // The dialog shows project units and works on a copy, so that a cancel
    // leaves the library object exactly as it was.
    const double f = ProjectUnitCal();
    // With a factor of 2.54, a part 254 cm wide reaches the dialog as 100 and is multiplied back
    // to 254 afterwards. The factor is read once, before the dialog, so both directions use the
    // same value.
    CHmPart copy = *part;
    copy.Scale(1.0 / f, 1.0 / f, 1.0 / f, true);
    // A result other than 0 means the dialog was not confirmed, and the copy is dropped.
    if (g_pAppHelper->ObjPropPartShowModal(&copy, true) != 0)
        return;
    // The dialog may have run the core, which can move the library's storage.
    part = HM_GetCore()->m_UserLibrary.SafeGetPart(CurrentObjectIndex());
    if (!part)
        return;
    *part = copy;
    // The assignment above put project units into the library, so scaling back has to come before
    // saving.
    part->Scale(f, f, f, true);
    SaveAndRebuildUserLibrary();
}

void CHmLibraryForm::LibRemoveObject1Click()
{
    // Without a current item the index is -1 and the core is not called.
    const int index = CurrentObjectIndex();
    if (index >= 0)
        HM_GetCore()->LibRemoveObject(index);
}

void CHmLibraryForm::LibRenameObject1Click()
{
    // The part only supplies the old caption for the dialog; the change itself goes through the
    // core by index. A cancel or an empty name changes nothing.
    const int index = CurrentObjectIndex();
    CHmPart* part = HM_GetCore()->m_UserLibrary.SafeGetPart(index);
    if (!part)
        return;
    CHmLocalize* loc = HM_GetLoc();
    const CHmString title = loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eLayersWindow], 5, "Rename");
    const CHmString label = loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRenameDlg], 2, "Enter new name");
    CHmString name;
    if (CHmRenameDialog::exec(HM_GetLibraryPanelHost()->MainWindow(), title, label, part->m_sCaption, name) &&
        !name.IsEmpty())
        HM_GetCore()->LibRenameObject(index, name);
}

void CHmLibraryForm::OnLibTransferPopupClick()
{
    // One slot serves all page actions; the sender's data names the target page, and a negative
    // number is ignored.
    auto* action = qobject_cast<QAction*>(sender());
    CHmPart* part = HM_GetCore()->m_UserLibrary.SafeGetPart(CurrentObjectIndex());
    if (!action || !part)
        return;
    const int page = action->data().toInt();
    if (page < 0)
        return;
    // The move changes only the object's page number; its place in the library's storage stays the
    // same.
    part->m_nUserLibID = page;
    SaveAndRebuildUserLibrary();
}

void CHmLibraryForm::LibExportObject1Click()
{
    const int index = CurrentObjectIndex();
    CHmPart* part = HM_GetCore()->m_UserLibrary.SafeGetPart(index);
    if (!part)
        return;
    const QString filter = QString(HM_GetLoc()->LocalizeMessage(18, "Vellomar projects")) + " (*.veo)";
    const CHmString path = CHmFileDialog::getSaveFileName(this, PropText(32, "Export Object"),
                                                          ExportFileName(part->m_sCaption), filter);
    // A cancelled dialog gives an empty path and ends quietly. Only an export that was tried and
    // failed is reported.
    if (!path.IsEmpty() && !HM_GetCore()->LibExportObject(index, path))
        HM_ReportFileNotWritten(QString(path), this);
}

CHmString CHmLibraryForm::ExportFileName(const CHmString& caption)
{
    // Captions come from library files too: the proposed name stays a name
    // in the folder the dialog shows, whatever the caption holds.
    QString name = QString(caption);
    // Path separators and control characters become underscores: "Sofa 2/3" is proposed as "Sofa
    // 2_3.veo".
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    // Checked before the suffix is added, because ".." would otherwise turn into "...veo". An
    // empty caption gives "Object.veo".
    if (name.isEmpty() || name == "." || name == "..")
        name = "Object";
    return CHmString(name + ".veo");
}

void CHmLibraryForm::SortCurrentPage(int key)
{
    // The three sort slots meet here with their key. The new order is saved, so it outlasts the
    // session.
    if (m_nCurPage < 0 || m_nCurPage >= UserPageCount())
        return;
    HM_GetCore()->m_UserLibrary.SortObjects(static_cast<CHmUserLibrary::ESortType>(key), m_nCurPage);
    SaveAndRebuildUserLibrary();
}

void CHmLibraryForm::LibSortbyName1Click()
{
    SortCurrentPage(CHmUserLibrary::eSortByCaption);
}

void CHmLibraryForm::LibSortbyID1Click()
{
    SortCurrentPage(CHmUserLibrary::eSortByCustomID);
}

void CHmLibraryForm::LibSortbyType1Click()
{
    SortCurrentPage(CHmUserLibrary::eSortByType);
}

void CHmLibraryForm::LibImportObject1Click()
{
    // The page is checked before the file dialog opens, since the loaded objects go to the page
    // being shown.
    if (m_nCurPage < 0 || m_nCurPage >= UserPageCount())
        return;
    const QString filter = QString(HM_GetLoc()->LocalizeMessage(18, "Vellomar projects")) + " (*.veo *.mst)";
    const QStringList files = CHmFileDialog::getOpenFileNames(this, PropText(30, "Import Objects"), filter);
    if (files.isEmpty())
        return;
    // All chosen files are loaded first, then the library is saved and the panel rebuilt once for
    // the whole batch.
    for (const QString& file : files)
        HM_GetCore()->m_UserLibrary.LoadFromProjectFile(CHmString(file), m_nCurPage);
    SaveAndRebuildUserLibrary();
}

void CHmLibraryForm::LibBrowseClick()
{
    HM_GetLibraryPanelHost()->DoCommand(kUserLibraryEditorCommand, -1);
}
