/*
 * Asks for a name and a page, then stores a part in the user library. HM_SaveObjectToUserLibrary
 * is the way in: it proposes a name, runs the dialog, reads the input with GetParams and passes it
 * to the core. The input is checked only after the dialog has closed.
 */
#include "library/NewLibItemDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "library/UserLibEditDlg.h"
#include "objects/Parts.h"
#include "widgets/FixedDialog.h"

void Ui_CHmNewLibItemDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmNewLibItemDlg");
    dialog->resize(204, 303);
    dialog->setWindowTitle("Save to Library");
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName("verticalLayout");
    LbName = new QLabel("Name", dialog);
    LbName->setObjectName("LbName");
    EdName = new QLineEdit(dialog);
    EdName->setObjectName("EdName");
    LbUserLibs = new QLabel("User Library", dialog);
    LbUserLibs->setObjectName("LbUserLibs");
    LvUserLibs = new QListWidget(dialog);
    LvUserLibs->setObjectName("LvUserLibs");
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttonBox->setObjectName("buttonBox");
    // The order of this list is the order from top to bottom.
    for (QWidget* widget : {static_cast<QWidget*>(LbName), static_cast<QWidget*>(EdName),
                            static_cast<QWidget*>(LbUserLibs), static_cast<QWidget*>(LvUserLibs),
                            static_cast<QWidget*>(buttonBox)})
        verticalLayout->addWidget(widget);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

CHmNewLibItemDlg::CHmNewLibItemDlg(const CHmString& name, QWidget* parent) : QDialog(parent), ui(new Ui_CHmNewLibItemDlg)
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)) |
                   Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    // The localised texts replace the English ones from setupUi and must be in place before the
    // size is fixed below.
    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(loc->LocalizeMessage(156, "Save to Library"));
    const int section = loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    loc->LocalizeDlgItem(section, 16, ui->LbName);
    loc->LocalizeDlgItem(section, 14, ui->LbUserLibs);
    loc->LocalizeButtonBox(ui->buttonBox);
    ui->EdName->setText(name);
    CHmUserLibEditDlg::FillLibPagesView(ui->LvUserLibs, nullptr, HM_GetCore()->m_UserLibrary.m_Pages);
    if (ui->LvUserLibs->count() > 0)
        ui->LvUserLibs->setCurrentRow(0);
    // With no more than one page there is nothing to choose, so the list is hidden and GetParams
    // yields page 0.
    if (ui->LvUserLibs->count() <= 1)
    {
        ui->LvUserLibs->hide();
        ui->LbUserLibs->hide();
    }
    // The size is worked out after the hiding, or the fixed dialog would keep an empty space for
    // the list.
    resize(minimumSizeHint());
    adjustSize();
    setFixedSize(size());
    HM_WidenForTitle(this);
}

CHmNewLibItemDlg::~CHmNewLibItemDlg()
{
    // Frees only the structure of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

void CHmNewLibItemDlg::GetParams(CHmString& name, int& page) const
{
    name = CHmString(ui->EdName->text());
    // The row number is taken as the page number, so the rows must stand in page order. No
    // selection, row -1, counts as page 0.
    page = ui->LvUserLibs->currentRow() < 0 ? 0 : ui->LvUserLibs->currentRow();
}

bool HM_SaveObjectToUserLibrary(const CHmPart& part, QWidget* parent)
{
    CHmAppCore* core = HM_GetCore();
    // An object without a caption of its own is offered under its library name.
    const CHmString proposed = part.m_sCaption.IsEmpty() ? CHmPart::TypeLocalNameFromID(part.m_nType, part.m_nLibObjID)
                                                         : part.m_sCaption;
    CHmNewLibItemDlg dialog(proposed, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    CHmString name;
    int page = 0;
    dialog.GetParams(name, page);
    // An empty name gives a message and the result false, with nothing stored.
    if (name.IsEmpty())
    {
        CHmLocalize* loc = HM_GetLoc();
        g_pAppHelper->MsgBox(loc->LocalizeMessage(9, "Caption (name) of the object cannot be blank!"),
                             loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, parent, HmMsgButton_None,
                             HmMsgButton_None);
        return false;
    }
    // A negative result from the core means the object was not added.
    return core->LibAddObjectToUserLibrary(part, name, page) >= 0;
}
