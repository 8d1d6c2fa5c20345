// The texture library window: building it, the page list, choosing a texture
// while browsing, loading and pasting a picture, saving one as a file, and
// what OK, Cancel, showing and hiding do.

#include "library/TextureLibraryDlg.h"
#include "platform/SaveFileQt.h"
#include "widgets/PlainText.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>

#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "foundation/UtilsWindow.h"
#include "graphics/GdiMinusPickers.h"
#include "graphics/PicBuf.h"
#include "libraries/TextureLibrary.h"
#include "library/TextureLibraryDlgUi.h"
#include "platform/DrawingQt.h"
#include "widgets/CustomWidgets.h"
#include "widgets/FileDialog.h"

namespace
{
int Section(CHmLocalize::EKnownSection section)
{
    return HM_GetLoc()->m_nSectionIdx[section];
}

// Looks up a text by the section's known name; the section's index is read from the localizer at
// each call and not cached here.
CHmString Text(CHmLocalize::EKnownSection section, int item, const char* english)
{
    return HM_GetLoc()->LocalizeDlgString(Section(section), item, english);
}

QString ImageFilter()
{
    return QString(Text(CHmLocalize::eObjectAdvancedPropertiesDlg, 9, "Images")) +
           " (*.bmp *.png *.jpg *.jpeg *.tif *.gif *.webp)";
}

// The window's two small toolbars keep the plain style of the desktop's
// classic toolbars whatever the application style.
QToolBar* MakeToolbar(QWidget* parent, const char* name, Qt::Orientation orientation, int iconSize)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setOrientation(orientation);
    // The factory returns null when the style is not available, and the bar then keeps the
    // application's style. setStyle takes no ownership, so the bar is made the style's parent and
    // frees it.
    if (QStyle* style = QStyleFactory::create("windows"))
    {
        style->setParent(bar);
        bar->setStyle(style);
    }
    bar->setIconSize(QSize(iconSize, iconSize));
    return bar;
}

QIcon Icon(const char* file, int size)
{
    // Renders the file once at the given size and wraps that single pixmap. Qt does not enlarge a
    // pixmap icon, so one made at 12 stays at 12 in a toolbar whose icon size is 16.
    QIcon icon(file);
    return QIcon(icon.pixmap(size, size));
}

// Each row of the page list stores its page code under this role; see GetListBoxLibPage for the
// layout.
constexpr int kUserRole = Qt::UserRole;
} // namespace

// Runs the window modally. With OK the delegate, if there is one, has been told before this
// returns, and chosen is filled when given. After Cancel the result is false and chosen is left
// untouched.
bool HM_RunTextureLibraryDlg(QWidget* parent, CHmTextureDialogDelegate* delegate, const CHmString& file,
                             double tileWidth, unsigned textureFlags, const CHmString& textureName,
                             SHmChosenTexture* chosen)
{
    CHmTextureLibraryDlg dialog(delegate, parent);
    dialog.SetParams(file, tileWidth, textureFlags, textureName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (chosen)
        dialog.GetParams(chosen->file, chosen->tileWidth, chosen->textureFlags, chosen->textureName);
    return true;
}

CHmTextureLibraryDlg::CHmTextureLibraryDlg(CHmTextureDialogDelegate* delegate, QWidget* parent)
    : QDialog(parent), ui(new Ui_CHmTextureLibraryDlg), m_pDelegate(delegate)
{
    m_Chosen.Reset();
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(Text(CHmLocalize::eObjectAdvancedPropertiesDlg, 2, "Texture"));
    const int objProps = Section(CHmLocalize::eObjectPropertiesDlg);
    const int messages = Section(CHmLocalize::eMessages);
    const int mainMenu = Section(CHmLocalize::eMainMenu);
    const int layers = Section(CHmLocalize::eLayersWindow);
    loc->LocalizeDlgItem(objProps, 4, ui->LbCaption);
    loc->LocalizeDlgItem(objProps, 5, ui->LbTileWidth);
    loc->LocalizeDlgItem(objProps, 27, ui->LbLink);
    loc->LocalizeDlgItem(messages, 151, ui->ChkTiles);
    loc->LocalizeDlgItem(messages, 154, ui->BtnLoadFromFile);
    loc->LocalizeDlgItem(messages, 157, ui->BtnPaste);
    loc->LocalizeDlgItem(messages, 171, ui->LbNote);
    loc->LocalizeDlgItem(messages, 175, ui->LbNoteLegend);
    loc->LocalizeDlgItem(mainMenu, 42, ui->BtnEdit);
    loc->LocalizeDlgItem(mainMenu, 40, ui->LbVisitWebSite);
    loc->LocalizeButtonBox(ui->buttonBox);

    // Page toolbar, before the edit button.
    m_pPageToolbar = MakeToolbar(this, "PageToolbar", Qt::Horizontal, 14);
    m_pActPageAdd = m_pPageToolbar->addAction(Icon(":/icons/svg/LayerAdd.svg", 14),
                                              loc->LocalizeDlgString(objProps, 33, "Add Page"));
    m_pActPageRemove = m_pPageToolbar->addAction(Icon(":/icons/svg/LayerRemove.svg", 14),
                                                 loc->LocalizeDlgString(objProps, 35, "Remove"));
    m_pActPageRename = m_pPageToolbar->addAction(Icon(":/icons/svg/LayerRename.svg", 14),
                                                 loc->LocalizeDlgString(layers, 5, "Rename"));
    m_pActPageUp = m_pPageToolbar->addAction(Icon(":/icons/svg/LayerUp.svg", 14),
                                             loc->LocalizeDlgString(layers, 8, "Move Up"));
    m_pActPageDown = m_pPageToolbar->addAction(Icon(":/icons/svg/LayerDown.svg", 14),
                                               loc->LocalizeDlgString(layers, 9, "Move Down"));
    // Pins the bar to its full width; a squeezed toolbar would move its last buttons into an
    // extension popup.
    m_pPageToolbar->setMinimumWidth(m_pPageToolbar->sizeHint().width());
    ui->LayoutCatEdit->insertWidget(0, m_pPageToolbar);

    // Side toolbar, after the preview.
    m_pSideToolbar = MakeToolbar(this, "SideToolbar", Qt::Vertical, 16);
    m_pActSaveToLib = m_pSideToolbar->addAction(Icon(":/icons/svg/CopyToUp.svg", 12),
                                                loc->LocalizeMessage(156, "Save to Library"));
    m_pActSaveAsImage = m_pSideToolbar->addAction(Icon(":/icons/svg/tbFileSave16.svg", 16),
                                                  loc->LocalizeDlgString(mainMenu, 7, "Save as Image..."));
    // The arrow points towards the library, so it is flipped horizontally when the layout runs
    // from right to left.
    if (loc->IsRightToLeft())
    {
        const QPixmap mirrored = m_pActSaveToLib->icon().pixmap(12, 12).transformed(QTransform().scale(-1, 1));
        m_pActSaveToLib->setIcon(QIcon(mirrored));
    }
    ui->LayoutTextureInfo->insertWidget(2, m_pSideToolbar, 0, Qt::AlignTop);

    // Popup menu of the grid.
    m_pPopupMenu = new QMenu(this);
    m_pTransferMenu = m_pPopupMenu->addMenu(loc->LocalizeDlgString(objProps, 36, "Transfer to Page"));
    m_pActPopupRemove = m_pPopupMenu->addAction(loc->LocalizeDlgString(layers, 4, "Remove"));

    // Overlays over the grid.
    QWidget* gridParent = ui->ImgThumbs->parentWidget();
    // The overlays are siblings of the grid, created after it, and so are stacked above it. They
    // can be moved and shown without painting the thumbnails again.
    m_pHoverFrame = new CHmThumbBorderWidget(gridParent);
    m_pHoverFrame->setObjectName("HoverFrame");
    m_pHoverFrame->hide();
    m_pDropMarker = new CHmThumbBorderWidget(gridParent);
    m_pDropMarker->setObjectName("DropMarker");
    m_pDropMarker->hide();
    ui->ImgThumbs->installEventFilter(this);
    // The grid area also changes size when the editing fields come and go.
    ui->ScrollBoxThumbs->installEventFilter(this);

    // OK goes through BtnOKClick so that the delegate hears of the choice, and Cancel through the
    // overridden reject, which behaves differently while editing.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmTextureLibraryDlg::BtnOKClick);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CHmTextureLibraryDlg::reject);
    connect(ui->BtnEdit, &QPushButton::clicked, this, &CHmTextureLibraryDlg::BtnEditClick);
    connect(m_pActPageAdd, &QAction::triggered, this, &CHmTextureLibraryDlg::BtnPageAddClick);
    connect(m_pActPageRemove, &QAction::triggered, this, &CHmTextureLibraryDlg::BtnPageRemoveClick);
    connect(m_pActPageRename, &QAction::triggered, this, &CHmTextureLibraryDlg::BtnPageRenameClick);
    connect(m_pActPageUp, &QAction::triggered, this, &CHmTextureLibraryDlg::BtnPageMoveUpClick);
    connect(m_pActPageDown, &QAction::triggered, this, &CHmTextureLibraryDlg::BtnPageMoveDownClick);
    connect(m_pActSaveToLib, &QAction::triggered, this, &CHmTextureLibraryDlg::BtnSaveToLibClick);
    connect(m_pActSaveAsImage, &QAction::triggered, this, &CHmTextureLibraryDlg::BtnTextureSaveClick);
    // A change of the current row, by the user or by code, drives the whole page display. Code
    // that moves the row without wanting that has to block the list's signals first.
    connect(ui->LsCategory, &QListWidget::currentRowChanged, this, &CHmTextureLibraryDlg::CbCategoryChange);
    // textChanged is also emitted when code fills a field, unlike the check box's clicked signal
    // below, which follows user action.
    connect(ui->EdCaption, &QLineEdit::textChanged, this, &CHmTextureLibraryDlg::EdCaptionChange);
    connect(ui->EdLink, &QLineEdit::textChanged, this, &CHmTextureLibraryDlg::EdCaptionChange);
    connect(ui->EdTileWidth, &QLineEdit::textChanged, this, &CHmTextureLibraryDlg::EdCaptionChange);
    connect(ui->ChkTiles, &QCheckBox::clicked, this, &CHmTextureLibraryDlg::ChkTilesClick);
    connect(m_pActPopupRemove, &QAction::triggered, this, &CHmTextureLibraryDlg::Remove1Click);
    connect(ui->BtnLoadFromFile, &QPushButton::clicked, this, &CHmTextureLibraryDlg::BtnLoadFromFileClick);
    connect(ui->BtnPaste, &QPushButton::clicked, this, &CHmTextureLibraryDlg::BtnPasteClick);
    // A label that opens links by itself does not emit linkActivated, and the handler is needed to
    // pass the link together with the texture's name.
    ui->LbVisitWebSite->setOpenExternalLinks(false);
    ui->LbVisitWebSite->setTextFormat(Qt::RichText);
    connect(ui->LbVisitWebSite, &QLabel::linkActivated, this, [this](const QString&) {
        CHmTextureLibItem::OpenWebUrl(m_sLink, m_Chosen.m_sTextureName);
    });

    // The clipboard is polled once a second to enable or disable Paste, so the button can lag
    // behind by up to a second. BtnPasteClick checks again for that reason.
    m_pClipboardTimer = new QTimer(this);
    m_pClipboardTimer->setInterval(1000);
    connect(m_pClipboardTimer, &QTimer::timeout, this, &CHmTextureLibraryDlg::TimerCheckClipboardTimer);
    m_pClipboardTimer->start();
}

CHmTextureLibraryDlg::~CHmTextureLibraryDlg()
{
    delete ui;
}

// Gives a unit that can index the unit tables: without a project, or with a stored value out of
// range, it is centimetres.
int CHmTextureLibraryDlg::ProjectUnit() const
{
    CHmProject* project = HM_GetCore()->m_pProject;
    const int unit = project ? project->m_nUnit : CHmUnits::eCentimeter;
    return unit >= 0 && unit < CHmUnits::kUnitCount ? unit : CHmUnits::eCentimeter;
}

// Loads the caller's texture and prepares the window for browsing. The tile width is in the
// project's unit, both here and in GetParams. The page list is filled before a page is selected,
// and the preview and the editing fields are refreshed last, when the choice and the link are
// known.
void CHmTextureLibraryDlg::SetParams(const CHmString& file, double tileWidth, unsigned textureFlags,
                                     const CHmString& libItemId)
{
    m_Chosen.Reset();
    m_Chosen.m_Material1.m_sTexture = file;
    m_Chosen.m_dTileWidth = tileWidth;
    m_Chosen.m_nTextureFlags = textureFlags;
    m_Chosen.m_sTextureName = libItemId;
    const int unit = ProjectUnit();
    // The table gives centimetres per unit: a tile 2 wide in a unit of 100 cm is kept as 200.
    m_dWidthCm = DblRound2x(tileWidth * CHmUnits::dUnitCal[unit]);
    m_sLink.Clear();
    ui->LbTileWidthUnit->setText(CHmUnits::wsUnitText[unit]);
    m_bEditing = false;

    CHmTextureLibrary* library = HM_GetTextureLibrary();
    // The front page takes in the project's pictures before the list is built, because the list
    // and the choice of the first page below both depend on whether it has items.
    if (!library->m_Pages.empty())
        library->m_Pages.front().InitWithProjectImages();
    // An id that is not in the library leaves the link empty, and UpdateLinkAnchorText then hides
    // the label.
    if (const CHmTextureLibItem* item = library->FindItemWithId(libItemId, true))
        m_sLink = item->m_sManufacturerLink;
    UpdateLinkAnchorText();

    ReloadLibPageNames(false);
    const int pageCount = static_cast<int>(library->m_Pages.size());
    if (m_nRememberedPage > pageCount)
        m_nRememberedPage = pageCount - 1;
    const bool projectPictures = !library->m_Pages.empty() && !library->m_Pages.front().m_Items.empty();
    // The project's own pictures have priority over the page remembered from the last use. If the
    // wanted page has no row, the first row is taken, so a list with rows does not stay without a
    // selection.
    const int page = projectPictures ? 0 : m_nRememberedPage;
    if (!SelectLibPage(page, 0) && ui->LsCategory->currentRow() < 0 && ui->LsCategory->count() > 0)
        ui->LsCategory->setCurrentRow(0);

    m_nHoverIndex = -1;
    m_bFilling = false;
    RenderTexturePreview();
    ReinitAllEditingControls();
}

void CHmTextureLibraryDlg::GetParams(CHmString& file, double& tileWidth, unsigned& textureFlags,
                                     CHmString& textureName) const
{
    file = m_Chosen.m_Material1.m_sTexture;
    tileWidth = m_Chosen.m_dTileWidth;
    textureFlags = m_Chosen.m_nTextureFlags;
    textureName = m_Chosen.m_sTextureName;
}

// Compares the stored page name and not the translated one shown in the list. Subpages are not
// searched, and a name that is not found leaves the selection alone.
void CHmTextureLibraryDlg::SelectPage(const CHmString& pageName)
{
    const std::vector<CHmTextureLibPage>& pages = HM_GetTextureLibrary()->m_Pages;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].m_sName == pageName)
        {
            SelectLibPage(static_cast<int>(i), 0);
            return;
        }
}

// ---- The page list ----

int CHmTextureLibraryDlg::GetListBoxLibPage(int* sub, int row) const
{
    // A row of -1 stands for the current row. Without a row the result is negative and sub is not
    // written, so callers initialise sub themselves.
    if (row == -1)
    {
        row = ui->LsCategory->currentRow();
        if (row < 0)
            return row;
    }
    QListWidgetItem* item = ui->LsCategory->item(row);
    if (!item)
        return -1;
    // The page is in the upper 16 bits and the subpage in the lower 16. Page 3 with subpage 2 is 3
    // * 65536 + 2 = 196610. Subpage 0 is the page itself, and subpage n is m_SubPages[n - 1].
    const unsigned code = item->data(kUserRole).toUInt();
    if (sub)
        *sub = static_cast<int>(code & 0xFFFFu);
    return static_cast<int>(code >> 16);
}

// Finds the row by its code, since row numbers and page numbers differ. Moving to another row
// emits currentRowChanged and so runs CbCategoryChange, unless the caller has blocked the signals.
// False means that the page has no row.
bool CHmTextureLibraryDlg::SelectLibPage(int page, int sub)
{
    const int code = Page2Code(page, sub);
    for (int row = 0; row < ui->LsCategory->count(); ++row)
        if (ui->LsCategory->item(row)->data(kUserRole).toInt() == code)
        {
            ui->LsCategory->setCurrentRow(row);
            return true;
        }
    return false;
}

CHmTextureLibPage* CHmTextureLibraryDlg::GetCurrentLibPage() const
{
    if (ui->LsCategory->currentRow() < 0)
        return nullptr;
    int sub = 0;
    const int page = GetListBoxLibPage(&sub);
    // The result points into the library's own vectors. It holds until pages are added, removed or
    // moved, so fetch it again after such a change and do not store it.
    std::vector<CHmTextureLibPage>& pages = HM_GetTextureLibrary()->m_Pages;
    if (page < 0 || page >= static_cast<int>(pages.size()))
        return nullptr;
    CHmTextureLibPage& top = pages[static_cast<size_t>(page)];
    if (sub == 0)
        return &top;
    if (sub - 1 < static_cast<int>(top.m_SubPages.size()))
        return &top.m_SubPages[static_cast<size_t>(sub - 1)];
    return nullptr;
}

// Rebuilds the rows, the transfer menu and m_nFirstUserPage from the library. With keepList the
// rows and the selection stay, and just the menu and the index are renewed.
void CHmTextureLibraryDlg::ReloadLibPageNames(bool keepList)
{
    m_nFirstUserPage = 0;
    // Clearing and filling the list changes its current row; unblocked, CbCategoryChange would run
    // on a list that is half built.
    const bool blocked = ui->LsCategory->blockSignals(true);
    if (!keepList)
        ui->LsCategory->clear();
    // Clearing the menu deletes its actions. The map uses their addresses as keys, so it has to be
    // emptied along with the menu.
    m_pTransferMenu->clear();
    m_TransferMap.clear();
    std::vector<CHmTextureLibPage>& pages = HM_GetTextureLibrary()->m_Pages;
    auto addRows = [this](const CHmTextureLibPage& page, int p) {
        auto* row = new QListWidgetItem(page.GetLocalizedName(), ui->LsCategory);
        row->setData(kUserRole, Page2Code(p, 0));
        for (size_t j = 0; j < page.m_SubPages.size(); ++j)
        {
            auto* subRow = new QListWidgetItem(QString("      ") + QString(page.m_SubPages[j].GetLocalizedName()),
                                               ui->LsCategory);
            subRow->setData(kUserRole, Page2Code(p, static_cast<int>(j + 1)));
        }
    };
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const CHmTextureLibPage& page = pages[i];
        const int p = static_cast<int>(i);
        if (page.m_bReadOnly)
        {
            // An empty read-only page gets no row. This is why a row carries its page code and its
            // position cannot serve as the page number.
            if (page.m_Items.empty() && page.m_SubPages.empty())
                continue;
            if (!keepList)
                addRows(page, p);
            // Ends one past the last read-only page listed: with pages 0 to 4 read-only and 5 and
            // 6 the user's, it is 5. Other code tells the two kinds apart by comparing with this
            // index, which relies on read-only pages standing first.
            m_nFirstUserPage = p + 1;
            continue;
        }
        if (!keepList)
            addRows(page, p);
        QAction* action = m_pTransferMenu->addAction(page.m_sName);
        // Checkable so that OpenPopupMenu can tick the page now shown.
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, &CHmTextureLibraryDlg::TransferToPageItem1Click);
        m_TransferMap[action] = p;
    }
    ui->LsCategory->blockSignals(blocked);
    if (!keepList)
    {
        ui->LsCategory->setEnabled(!pages.empty());
        SetColorToPageNames();
    }
}

void CHmTextureLibraryDlg::SetColorToPageNames()
{
    const QPalette& palette = ui->LsCategory->palette();
    // Both colours are written to every row, also to rows that need no marking, so a call after
    // editing ends takes the grey away again.
    for (int row = 0; row < ui->LsCategory->count(); ++row)
    {
        QListWidgetItem* item = ui->LsCategory->item(row);
        QBrush background = palette.brush(QPalette::Base);
        QBrush text = palette.brush(QPalette::WindowText);
        if (m_bEditing && GetListBoxLibPage(nullptr, row) < m_nFirstUserPage)
        {
            background = QBrush(Qt::lightGray);
            text = QBrush(Qt::darkGray);
        }
        item->setData(Qt::BackgroundRole, background);
        item->setData(Qt::ForegroundRole, text);
    }
}

// Brings everything beside the list in line with the current row: logo, motto, notes, selection,
// buttons and thumbnails. It may first move the row itself, in two steps, and does so with signals
// blocked so that it does not call itself.
void CHmTextureLibraryDlg::CbCategoryChange()
{
    int p = GetListBoxLibPage(nullptr);
    const int pageCount = static_cast<int>(HM_GetTextureLibrary()->m_Pages.size());
    // While editing, a read-only page cannot stay current; the first user page is taken instead,
    // provided there is one.
    if (m_bEditing && p < m_nFirstUserPage && m_nFirstUserPage < pageCount)
    {
        const bool blocked = ui->LsCategory->blockSignals(true);
        SelectLibPage(m_nFirstUserPage, 0);
        ui->LsCategory->blockSignals(blocked);
        p = m_nFirstUserPage;
    }
    CHmTextureLibPage* page = GetCurrentLibPage();
    // A page that merely groups subpages has nothing to show, so its first subpage is opened. p
    // keeps the number of the top page, and the note below is still decided by that page.
    if (page && page->m_Items.empty() && !page->m_SubPages.empty())
    {
        const bool blocked = ui->LsCategory->blockSignals(true);
        if (SelectLibPage(p, 1))
            page = GetCurrentLibPage();
        ui->LsCategory->blockSignals(blocked);
    }
    if (page)
    {
        HM_SetPlainText(ui->LbCompanyMotto, page->m_sMotto);
        ui->LbCompanyMotto->setVisible(!page->m_sMotto.IsEmpty());
        QPalette palette = ui->PanelCompanyLogo->palette();
        // The colour has red in its lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue
        // 0xFF. A top byte of 0xEF leaves the panel's background unpainted.
        const unsigned bg = page->m_nLogoBgColor;
        palette.setColor(QPalette::All, QPalette::Window, QColor(bg & 0xFF, (bg >> 8) & 0xFF, (bg >> 16) & 0xFF));
        ui->PanelCompanyLogo->setPalette(palette);
        ui->PanelCompanyLogo->setAutoFillBackground((bg & 0xFF000000u) != 0xEF000000u);
        if (page->m_sLogo.IsEmpty())
            ui->ImgCompanyLogo->hide();
        else
            ui->ImgCompanyLogo->setVisible(RepaintCompanyLogo(page->m_sLogo));
        ui->PanelCompanyLogo->setVisible(!page->m_sMotto.IsEmpty() || !page->m_sLogo.IsEmpty());
        // One item with any of these flag bits set is enough to show the legend for the page.
        bool tinted = false;
        for (const CHmTextureLibItem& item : page->m_Items)
            tinted = tinted || (item.m_Appearance.m_nTextureFlags & 0x0Eu) != 0;
        ui->ImgNoteLegend->setVisible(!m_bEditing && tinted);
        ui->LbNoteLegend->setVisible(!m_bEditing && tinted);
    }
    if (p >= 0 && p < pageCount)
        ui->LbNote->setVisible(!m_bEditing && HM_GetTextureLibrary()->m_Pages[static_cast<size_t>(p)].m_sName ==
                                                  "Decorations");
    // The index belonged to the page shown before and would now point at an unrelated item, so it
    // is dropped before the fields, buttons and thumbnails are refreshed.
    if (m_bEditing && m_nSelectedItem >= 0)
    {
        m_nSelectedItem = -1;
        FillLibEditedItem();
    }
    EnableEditingButtons();
    RenderLibTextures();
}

// Draws the logo fitted into its label. The result tells the caller whether there is anything to
// show: an empty name or a file that cannot be loaded gives false, and the label is then hidden.
bool CHmTextureLibraryDlg::RepaintCompanyLogo(const CHmString& logo)
{
    if (logo.IsEmpty())
        return false;
    CHmPicBuf* picture = CHmPicBuf::CreateFromFile(logo, CHmPicBuf::LoadQualityNormal);
    if (!picture)
        return false;
    QLabel* label = ui->ImgCompanyLogo;
    const qreal ratio = label->devicePixelRatioF();
    // The image is made in device pixels: a label of 100 by 50 at a ratio of 2 needs 200 by 100.
    // With the ratio set on the image, the drawing code goes on using the label's coordinates.
    QImage image(QSize(label->width(), label->height()) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        HmRECT box = HmRectMake(0, 0, label->width(), label->height());
        HmRECT fit{};
        picture->CalcBestFitRect(fit, box, 0x22);
        dc.DrawPicture(fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top, 0.0, picture, true);
    }
    // The painter's block has closed by now; painting on the image has to end before the image is
    // converted.
    label->setPixmap(QPixmap::fromImage(image));
    picture->Release();
    return true;
}

// ---- The chosen texture ----

void CHmTextureLibraryDlg::RenderTexturePreview()
{
    QLabel* label = ui->ImgTexture;
    const qreal ratio = label->devicePixelRatioF();
    const int w = label->width(), h = label->height();
    QImage image(QSize(w, h) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    CHmAppearance* shown = nullptr;
    // While editing, the preview follows the item selected in the grid; while browsing, it shows
    // the chosen texture. If neither has a file, an empty grey frame is drawn.
    CHmTextureLibItem* selected = m_bEditing ? SelectedLibItem() : nullptr;
    if (selected && !selected->GetTextureFile().IsEmpty())
        shown = &selected->m_Appearance;
    else if (!m_bEditing && !m_Chosen.m_Material1.m_sTexture.IsEmpty())
        shown = &m_Chosen;
    {
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        if (shown)
            GMDrawAppearancePicker(dc, w, h, *shown, HmFillSolid, 0xEEFFFFFEu);
        else
        {
            dc.SelectPen(2, 0, 0xB0B0B0);
            dc.SelectBrush(1, 0);
            dc.Rectangle(0, 0, w, h);
        }
    }
    label->setPixmap(QPixmap::fromImage(image));
}

void CHmTextureLibraryDlg::UpdateLinkAnchorText()
{
    if (m_sLink.IsEmpty())
    {
        ui->LbVisitWebSite->hide();
        return;
    }
    const QString address = CHmTextureLibItem::GetCompleteWebUrl(m_sLink, m_Chosen.m_sTextureName);
    const QString text = Text(CHmLocalize::eMainMenu, 40, "Visit Web Site");
    // Address and text are escaped because the label reads them as HTML; a raw ampersand or quote
    // in the address could break the link.
    ui->LbVisitWebSite->setText("<a href=\"" + address.toHtmlEscaped() + "\">" + text.toHtmlEscaped() + "</a>");
    ui->LbVisitWebSite->setVisible(!m_bEditing);
}

void CHmTextureLibraryDlg::UpdateTextureSaveButton()
{
    if (m_bEditing)
    {
        m_pActSaveAsImage->setEnabled(SelectedLibItem() != nullptr);
        return;
    }
    m_pActSaveAsImage->setEnabled(!m_Chosen.m_Material1.m_sTexture.IsEmpty());
}

// Null when nothing is selected or the index lies beyond the current page. The pointer leads into
// the page's items, so it must not be kept across a change to them.
CHmTextureLibItem* CHmTextureLibraryDlg::SelectedLibItem() const
{
    CHmTextureLibPage* page = GetCurrentLibPage();
    if (!page || m_nSelectedItem < 0 || m_nSelectedItem >= static_cast<int>(page->m_Items.size()))
        return nullptr;
    return &page->m_Items[static_cast<size_t>(m_nSelectedItem)];
}

void CHmTextureLibraryDlg::ChooseItem(int index, int x, int y)
{
    CHmTextureLibPage* page = GetCurrentLibPage();
    if (!page || index < 0 || index >= static_cast<int>(page->m_Items.size()))
        return;
    const CHmTextureLibItem& item = page->m_Items[static_cast<size_t>(index)];
    // Copies the item's appearance first and then overwrites two fields: the tile width, converted
    // to the project's unit, and the name, which becomes the library id. In the reverse order the
    // copy would undo both.
    m_Chosen = item.m_Appearance;
    m_Chosen.m_dTileWidth = item.GetTileWidth(ProjectUnit());
    m_Chosen.m_sTextureName = item.GetLibraryId();
    m_sLink = item.m_sManufacturerLink;
    UpdateLinkAnchorText();
    RenderTexturePreview();
    const HmRECT cell = GetLibItemRect(index);
    // A click in the lower right corner of the cell, where items with a link react, also opens the
    // web page. For a cell ending at 100, 100 this means x and y from 84 to 100. The texture is
    // chosen in either case.
    if (!item.m_sManufacturerLink.IsEmpty() && x >= cell.right - 16 && y >= cell.bottom - 16 && x <= cell.right &&
        y <= cell.bottom)
        item.OpenWebUrl();
    UpdateTextureSaveButton();
}

void CHmTextureLibraryDlg::ImgThumbsMouseDown(Qt::MouseButton button, int x, int y)
{
    int index = -1;
    const bool onItem = GetLibItemFromPoint(x, y, &index);
    if (m_bEditing)
    {
        // While editing, any button selects, and a press beside the items clears the selection.
        // The fields and the grid are updated before the press is taken further as a drag or a
        // menu.
        m_nSelectedItem = onItem ? index : -1;
        FillLibEditedItem();
        RenderLibTextures();
        DrawLibTempSelection();
        if (!onItem)
            return;
        if (button == Qt::LeftButton)
        {
            // A press is not yet a drag. The position and state 1 are kept for the mouse move and
            // release handlers, which receive the events that follow.
            m_nPressX = x;
            m_nPressY = y;
            m_nDragState = 1;
        }
        else if (button == Qt::RightButton)
        {
            CHmTextureLibPage* page = GetCurrentLibPage();
            if (page && !page->m_bReadOnly)
                OpenPopupMenu(true);
        }
        return;
    }
    if (button == Qt::LeftButton && onItem)
    {
        ChooseItem(index, x, y);
        return;
    }
    UpdateTextureSaveButton();
    // While browsing, the menu is offered on page 0 alone, the page that SetParams fills with the
    // project's pictures, and it serves to copy one into the library. The index is stored because
    // the menu's action runs later, without the mouse position.
    if (button == Qt::RightButton && onItem && GetListBoxLibPage(nullptr) == 0)
    {
        m_nSelectedItem = index;
        OpenPopupMenu(false);
    }
}

// One menu serves two purposes: while editing it moves or removes an item, while browsing its
// submenu is retitled to save a picture to a user page. With no user page to go to, the submenu is
// disabled.
void CHmTextureLibraryDlg::OpenPopupMenu(bool editing)
{
    m_pActPopupRemove->setVisible(editing);
    m_pTransferMenu->setTitle(editing ? Text(CHmLocalize::eObjectPropertiesDlg, 36, "Transfer to Page")
                                      : HM_GetLoc()->LocalizeMessage(156, "Save to Library"));
    m_pTransferMenu->setEnabled(!m_TransferMap.empty());
    const int current = GetListBoxLibPage(nullptr);
    for (const auto& [action, page] : m_TransferMap)
        action->setChecked(page == current);
    // popup returns at once, before anything is picked, so the selection the actions work on must
    // remain set after this call.
    m_pPopupMenu->popup(QCursor::pos());
}

void CHmTextureLibraryDlg::BtnLoadFromFileClick()
{
    if (m_bEditing)
    {
        LoadFilesIntoPage();
        return;
    }
    const CHmString file = CHmFileDialog::getOpenFileName(
        this, Text(CHmLocalize::eObjectAdvancedPropertiesDlg, 8, "Select Image"), ImageFilter());
    // An empty name means the file dialog was cancelled, and the present choice stays as it is.
    if (file.IsEmpty())
        return;
    m_Chosen.m_Material1.m_sTexture = file;
    m_dWidthCm = 0.0;
    m_Chosen.m_nTextureFlags = 0;
    RenderTexturePreview();
    UpdateTextureSaveButton();
}

bool CHmTextureLibraryDlg::HasClipboardImage() const
{
    const QMimeData* mime = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return mime && mime->hasImage();
}

// Writes the clipboard's picture under a free name near the wanted one, so earlier pasted files
// are not overwritten. An empty result means failure. It reads the clipboard without testing it,
// so HasClipboardImage has to be asked first.
CHmString CHmTextureLibraryDlg::SaveClipboardImage(const CHmString& path) const
{
    const CHmString file = CHmUtils::GetUniqueFileName(path);
    if (file.IsEmpty())
        return file;
    const QImage image = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    // A picture that could not be written is no file to take.
    if (!HM_SavePictureFile(image, QString(file)))
        return CHmString();
    return file;
}

void CHmTextureLibraryDlg::BtnPasteClick()
{
    // The clipboard can have changed since the timer last set the button.
    if (!HasClipboardImage())
        return;
    if (m_bEditing)
    {
        PasteIntoPage();
        return;
    }
    // Without a storage folder the name would be relative, and the picture
    // would land in whatever folder the program was started from.
    CHmProject* project = HM_GetCore()->m_pProject;
    if (!project || project->m_sStoragePath.Length() <= 2)
        return;
    const CHmString file = SaveClipboardImage(project->m_sStoragePath + "pasted.jpg");
    if (file.IsEmpty())
        return;
    m_Chosen.m_Material1.m_sTexture = file;
    m_dWidthCm = 0.0;
    RenderTexturePreview();
    UpdateTextureSaveButton();
}

void CHmTextureLibraryDlg::TimerCheckClipboardTimer()
{
    ui->BtnPaste->setEnabled(HasClipboardImage());
}

void CHmTextureLibraryDlg::BtnTextureSaveClick()
{
    CHmString source = m_Chosen.m_Material1.m_sTexture;
    if (m_bEditing)
        if (CHmTextureLibItem* item = SelectedLibItem())
            source = item->GetTextureFile();
    if (source.IsEmpty())
        return;
    const CHmString ext = source.ExtractFileExt();
    QString filter;
    // The file is copied as it is and not converted, so the one format offered is that of the
    // source: ".jpg" gives "JPG (*.jpg)".
    if (ext.Length() > 1)
        filter = QString(ext.Mid(1)).toUpper() + " (*" + QString(ext) + ")";
    const CHmString target =
        CHmFileDialog::getSaveFileName(this, HM_GetLoc()->LocalizeMessage(23, "Save as image"),
                                       source.ExtractFileTitle(), filter, CHmFileDialog::eKeepLastOpenFolder);
    // A cancelled dialog gives an empty target; the test then stops before the copy, and no error
    // is reported.
    if (!target.IsEmpty() && !g_pAppHelper->FileCopy(source, target))
        HM_ReportFileNotWritten(QString(target), this);
}

void CHmTextureLibraryDlg::BtnOKClick()
{
    // The delegate is told while the window is still open. Callers without a delegate read the
    // same four values through GetParams after exec returns.
    if (m_pDelegate)
        m_pDelegate->TextureDialogFinalize(m_Chosen.m_Material1.m_sTexture, m_Chosen.m_dTileWidth,
                                           m_Chosen.m_nTextureFlags, m_Chosen.m_sTextureName);
    QDialog::accept();
}

void CHmTextureLibraryDlg::reject()
{
    // Esc also ends up here. While editing it goes to BtnEditClick, as if the edit button had been
    // pressed, and the window stays open; a cancel while browsing closes it.
    if (m_bEditing)
    {
        BtnEditClick();
        return;
    }
    QDialog::reject();
}

// ---- Events ----

bool CHmTextureLibraryDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The scroll area is watched for its size alone. Its events are not consumed and continue to
    // the base class below.
    if (watched == ui->ScrollBoxThumbs && event->type() == QEvent::Resize)
        RenderLibTextures();
    if (watched != ui->ImgThumbs)
        return QDialog::eventFilter(watched, event);
    auto pos = [](QEvent* e) {
        const QPointF p = static_cast<QMouseEvent*>(e)->position();
        // Positions arrive with fractions and are rounded to the nearest pixel, so 10.6 becomes
        // 11.
        return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
    };
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    {
        const QPoint p = pos(event);
        ImgThumbsMouseDown(static_cast<QMouseEvent*>(event)->button(), p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease:
    {
        const QPoint p = pos(event);
        ImgThumbsMouseUp(p.x(), p.y());
        return true;
    }
    case QEvent::MouseMove:
    {
        const QPoint p = pos(event);
        if (m_nDragState != 0 && !(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
            m_nDragState = 0; // the button went up outside the grid
        ImgThumbsMouseMove(p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (!m_bEditing && ui->LsCategory->currentRow() >= 0)
        {
            const QPoint p = pos(event);
            // The press that comes before a double click has already chosen the item, so all that
            // is left is to confirm. A double click on empty space does nothing.
            if (GetLibItemFromPoint(p.x(), p.y(), nullptr))
                BtnOKClick();
            return true;
        }
        break;
    case QEvent::Leave:
        ui->ImgThumbs->setCursor(Qt::ArrowCursor);
        // No mouse move arrives once the pointer has left, so the hover frame has to be cleared
        // here.
        m_nHoverIndex = -1;
        DrawLibTempSelection();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void CHmTextureLibraryDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    RenderLibTextures();
}

// Restores what hideEvent stored: x, y, width, height and page, separated by bars, as in
// "100|80|900|600|3|". Missing or unreadable numbers count as 0.
void CHmTextureLibraryDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const CHmString stored = HM_GetOptions()->sTextureLibOptions;
    if (stored.IsEmpty())
        return;
    int values[5] = {0, 0, 0, 0, 0};
    CHmStringTokenizerUtf8 tokens(stored, '|');
    int count = 0;
    while (count < 5 && tokens.IsNextToken())
        values[count++] = tokens.GetNextToken().ToIntDef(0);
    m_nRememberedPage = values[4];
    // The stored place is used if it is at least as large as the window in both directions. For a
    // window of 700 by 500, a stored 900 by 400 is ignored together with its position, and a
    // damaged record with a size of 0 fails the same test.
    if (values[2] >= width() && values[3] >= height())
    {
        setGeometry(values[0], values[1], values[2], values[3]);
        // The stored position may lie on a screen that is no longer there, so the window is
        // brought back into view after it has been placed.
        CHmUtils::EnsureWindowVisibleOnScreen(this);
    }
}

// Runs however the window is closed, so size and page are remembered after Cancel as well. The
// order of the fields must match the one showEvent reads.
void CHmTextureLibraryDlg::hideEvent(QHideEvent* event)
{
    m_nRememberedPage = GetListBoxLibPage(nullptr);
    const QRect g = geometry();
    CHmString text;
    text.sprintf("%d|%d|%d|%d|%d|", g.x(), g.y(), g.width(), g.height(), m_nRememberedPage);
    HM_GetOptions()->sTextureLibOptions = text;
    QDialog::hideEvent(event);
}
