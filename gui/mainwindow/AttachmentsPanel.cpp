/*
 * Lists a project's attachments as captioned thumbnails in a dock of the main window and passes
 * the user's selections, renames and additions on to the attachments editor. A refill walks the
 * project's attachments and stores each one's position in its list item under Qt::UserRole;
 * selecting and renaming go by that number, not by the row. List signals reach the editor only
 * while it is the active one, whereas the remove button on the main toolbar follows the selection
 * either way. Each thumbnail is painted once, when its item is added.
 */
#include "mainwindow/AttachmentsPanel.h"

#include <QAbstractItemDelegate>
#include <QDockWidget>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/AttachmentEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "graphics/PicBuf.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PanelSupport.h"
#include "platform/DrawingQt.h"
#include "widgets/CustomWidgets.h"
#include "widgets/FileDialog.h"

namespace
{
constexpr int kRemoveCommand = 52;
constexpr unsigned kFrameGrey = 0xABABAB;  // red, green and blue 171

// The list reports to the attachments editor only while it is the core's
// active editor; otherwise nobody owns the attachments being shown.
CHmAttachmentEditor* ActiveAttachmentEditor()
{
    CHmAppCore* core = g_pAppCore;
    if (!core || !core->m_pAttachmentEditor || core->m_pActiveEditor != core->m_pAttachmentEditor)
        return nullptr;
    return core->m_pAttachmentEditor;
}
}

CHmAttachForm::CHmAttachForm(QWidget* parent) : QWidget(parent), m_pUi(std::make_unique<SUi>())
{
    if (objectName().isEmpty())
        setObjectName("CHmAttachForm");
    resize(175, 300);
    setWindowTitle("Attachments");
    m_pUi->verticalLayout = new QVBoxLayout(this);
    m_pUi->verticalLayout->setObjectName("verticalLayout");
    m_pUi->verticalLayout->setSpacing(4);
    m_pUi->verticalLayout->setContentsMargins(2, 2, 2, 2);
    auto* list = m_pUi->AttachmentView = new CHmDraggableListWidget(this);
    list->setObjectName("AttachmentView");
    list->setDragEnabled(true);
    // A thumbnail dropped on the plan pins its attachment there and stays
    // in the list, where the attachment is still selected, renamed and
    // removed.
    list->setDefaultDropAction(Qt::CopyAction);
    list->setIconSize(QSize(168, 126));
    list->setMovement(QListView::Snap);
    list->setResizeMode(QListView::Adjust);
    list->setViewMode(QListView::IconMode);
    list->setWordWrap(true);
    m_pUi->verticalLayout->addWidget(list);
    connect(list, &QListWidget::itemSelectionChanged, this, &CHmAttachForm::AttachmentViewSelectionChanged);
    // The view connected its own commitData slot when it took the delegate, so it has already
    // written the typed text into the item when this slot reads it. A delegate set later would
    // need this connection made again.
    connect(list->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            &CHmAttachForm::AttachmentViewTextEdited);
    Localize();
}

CHmAttachForm::~CHmAttachForm() = default;

QListWidget* CHmAttachForm::GetList() const
{
    return m_pUi->AttachmentView;
}

CHmAttachForm* CHmAttachForm::CreateAndAddToMainWindow()
{
    CHmMainWindow* window = CHmMainWindow::GetInstance();
    auto* form = new CHmAttachForm();
    QDockWidget* dock = hm_panels::WrapInDock(form, "AttachmentsDock", Qt::LeftDockWidgetArea);
    // An empty widget takes the place of the title bar, and with no dock features the user can't
    // close, move or float the panel. It starts hidden and appears through ShowDocker.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    if (window)
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->hide();
    return form;
}

void CHmAttachForm::ShowDocker(bool show)
{
    QDockWidget* dock = hm_panels::ParentDock(this);
    if (!dock)
        return;
    dock->setVisible(show);
    if (show)
        dock->raise();
}

void CHmAttachForm::Localize()
{
    const CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 94,
                                                  CHmString("Attachments"))));
    if (QDockWidget* dock = hm_panels::ParentDock(this))
        dock->setWindowTitle(windowTitle());
}

// Fits a picture into an icon with its proportions kept: p* is the picture, f* the frame two
// pixels outside it. The 6 pixels taken off each side leave room for frame and shadow. In a 168 by
// 126 icon, a 1600 by 800 picture becomes 162 by 81 at (2, 21), with its frame from (0, 19) to
// (166, 104); the outer shadow line then falls on column 167, the last one.
CHmAttachForm::SThumbGeometry CHmAttachForm::ThumbGeometry(int pictureWidth, int pictureHeight, int iconWidth,
                                                           int iconHeight)
{
    SThumbGeometry g{};
    const int w = iconWidth - 6;
    const int h = iconHeight - 6;
    // A picture without height counts as square, which avoids a division by zero.
    const double a = pictureHeight > 0 ? static_cast<double>(pictureWidth) / pictureHeight : 1.0;
    if (static_cast<double>(w) / h > a)
    {
        g.ph = h;
        g.pw = static_cast<int>(h * a + 0.5);
        g.fl = (w - g.pw) / 2;
        g.ft = 0;
        g.px = g.fl + 2;
        g.py = 2;
    }
    else
    {
        g.pw = w;
        g.ph = static_cast<int>(w / a + 0.5);
        g.fl = 0;
        g.ft = (h - g.ph) / 2;
        g.px = 2;
        g.py = g.ft + 2;
    }
    g.fr = g.px + g.pw + 2;
    g.fb = g.py + g.ph + 2;
    return g;
}

// Returns false and adds no item when the picture can't be loaded. The index is kept in the item
// for later lookups and doesn't affect where the item is placed.
bool CHmAttachForm::AttachmentAddFileToView(const CHmString& file, const CHmString& name, int index)
{
    CHmPicBuf* picture = CHmPicBuf::CreateFromFile(file, CHmPicBuf::LoadQualityNormal);
    if (!picture)
        return false;
    const QSize icon = m_pUi->AttachmentView->iconSize();
    QImage image(icon, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the area around the frame is never painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    {
        // The inner block ends the life of dc, which draws through the painter, before
        // painter.end().
        const SThumbGeometry g = ThumbGeometry(picture->m_nWidth, picture->m_nHeight, icon.width(), icon.height());
        CHmQtDC dc(&painter, true, false);
        dc.SelectPen(0, 1, kFrameGrey, 255);
        dc.SelectBrush(0, 0xFFFFFF);
        dc.Rectangle(g.fl, g.ft, g.fr, g.fb);
        dc.SelectOldBrush();
        dc.SelectOldPen();
        // A soft shadow of two fading lines along the bottom and right edges.
        dc.SelectPen(0, 1, kFrameGrey, 40);
        dc.Line(g.fl + 1, g.fb, g.fr, g.fb);
        dc.Line(g.fr, g.ft + 1, g.fr, g.py + g.ph + 1);
        dc.SelectOldPen();
        dc.SelectPen(0, 1, kFrameGrey, 16);
        dc.Line(g.px, g.py + g.ph + 3, g.fr, g.py + g.ph + 3);
        dc.Line(g.px + g.pw + 3, g.py, g.px + g.pw + 3, g.fb);
        dc.SelectOldPen();
        dc.DrawPicture(g.px, g.py, g.pw, g.ph, 0.0, picture, true);
    }
    picture->Release();
    painter.end();

    auto* item = new QListWidgetItem(QString(name.IsEmpty() ? DefaultCaption() : name));
    item->setData(Qt::UserRole, index);
    item->setIcon(QIcon(QPixmap::fromImage(image)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_pUi->AttachmentView->addItem(item);
    return true;
}

void CHmAttachForm::AttachmentRefillList(CHmProject* project)
{
    m_pUi->AttachmentView->clear();
    if (project)
    {
        // The index advances even when a file fails to load, so it stays the position in m_Items.
        // If the second of three fails, rows 0 and 1 carry the indices 0 and 2.
        int index = 0;
        for (const CHmAttachments::CHmAttachItem& item : project->m_Attachments.m_Items)
            AttachmentAddFileToView(item.m_sFile, item.m_sName, index++);
    }
    // Nothing is selected after a refill, so the editor is told -1 and the remove button goes off,
    // just as when the user clears the selection.
    if (CHmAttachmentEditor* editor = ActiveAttachmentEditor())
        editor->OnAttachmentViewSelectionChanged(-1);
    if (CHmMainToolbar* bar = hm_panels::MainToolbar())
        bar->EnableButton(kRemoveCommand, false);
}

void CHmAttachForm::AttachmentSelectItem(int index)
{
    // Rows and indices can differ after a failed load, hence the search. Changing the row raises
    // the selection signal, so the editor and the toolbar follow. An index that no item carries,
    // such as -1, leaves no current row.
    QListWidget* list = m_pUi->AttachmentView;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == index)
        {
            list->setCurrentRow(row);
            return;
        }
    list->setCurrentRow(-1);
}

void CHmAttachForm::AttachmentViewSelectionChanged()
{
    QListWidgetItem* item = m_pUi->AttachmentView->currentItem();
    // An item can stay current after it is deselected, so being current isn't enough to count as
    // selected.
    const int index = item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
    if (CHmAttachmentEditor* editor = ActiveAttachmentEditor())
        editor->OnAttachmentViewSelectionChanged(index);
    if (CHmMainToolbar* bar = hm_panels::MainToolbar())
        bar->EnableButton(kRemoveCommand, index != -1);
}

void CHmAttachForm::AttachmentViewTextEdited()
{
    QListWidgetItem* item = m_pUi->AttachmentView->currentItem();
    if (!item || item->data(Qt::UserRole).toInt() < 0)
        return;
    // An emptied name shows the placeholder again.
    CHmString text = CHmString(item->text());
    // With no active editor the new name lives only in the list item, and the next refill brings
    // back the project's name.
    if (CHmAttachmentEditor* editor = ActiveAttachmentEditor())
        editor->OnAttachmentViewEdited(item->data(Qt::UserRole).toInt(), text);
    else if (text.IsEmpty())
        text = DefaultCaption();
    // This can't call the slot again, because the slot listens to the delegate's commitData and
    // not to item changes.
    item->setText(QString(text));
}

void CHmAttachForm::OnButtonAdd()
{
    const CHmLocalize* loc = HM_GetLoc();
    // The patterns are appended outside the localized text, so a translation can't alter which
    // files are offered.
    const QString filter =
        QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg], 9,
                                       CHmString("Images"))) +
        " (*.jpg *.jpeg)";
    const QString caption =
        QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eToolbar], 33, CHmString("Add Attachment")));
    const QStringList files = CHmFileDialog::getOpenFileNames(this, caption, filter);
    if (files.isEmpty())
        return;
    // The editor stores each file with the project and shows it here with
    // AttachmentAddFileToView.
    if (CHmAttachmentEditor* editor = ActiveAttachmentEditor())
        for (const QString& file : files)
            editor->OnAttachmentAdd(CHmString(file));
    // One repaint serves all the added files; a cancelled dialog has returned before it.
    g_pAppHelper->DrawRoom(nullptr);
}

CHmString CHmAttachForm::DefaultCaption()
{
    return CHmAttachmentEditor::BuildDefaultCaption();
}
