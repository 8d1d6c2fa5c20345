// The frame of the colour and material dialog: the request and the result,
// construction, OK, placement on the screen, and the favourite colours kept
// in a material list file of the user's texture folder.

#include "colour/ColorPickerDlg.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

#include "app/AppCore.h"
#include "colour/ColorPickerDlgUi.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "graphics/ColorModels.h"
#include "graphics/PicBuf.h"
#include "widgets/FileDialog.h"

namespace
{
// The function-local static is created on first use, so a runner can be registered from any
// start-up code without depending on the order in which globals are initialised.
CHmColorPickerDlg::TextureLibraryRunner& Runner()
{
    static CHmColorPickerDlg::TextureLibraryRunner runner;
    return runner;
}

// Translates the symbolic section into the index the localisation calls expect. The result is
// passed on as their section argument.
int Section(CHmLocalize::EKnownSection section)
{
    return HM_GetLoc()->m_nSectionIdx[section];
}

// The limit is applied when a favourite is added; loading does not check it in this code.
constexpr int kMaxFavorites = 30;
// RunModal's answers.
constexpr int kDialogConfirmed = 0;
// Confirmed is 0, so an answer must be compared with these values; a plain truth test would take a
// cancel for success.
constexpr int kDialogCancelled = 1;
constexpr int kDialogDelegated = 4;
} // namespace

// Replaces any runner set before. ImgTextureClick looks it up on each click, so a runner set while
// the dialog is open is still used.
void CHmColorPickerDlg::SetTextureLibraryRunner(TextureLibraryRunner runner)
{
    Runner() = std::move(runner);
}

int CHmColorPickerDlg::RunModal(CHmColorDialogParams* params, QWidget* parent)
{
    // Without a request there is nowhere to put a result, so this counts as a cancel and no dialog
    // opens.
    if (!params)
        return kDialogCancelled;
    CHmColorPickerDlg dialog(params, parent);
    const int result = dialog.exec();
    // With a delegate the answer is the same after OK and after Cancel, and params is not written:
    // the delegate has already received the result from BtnOKClick, or nothing at all after a
    // cancel.
    if (params->m_pDelegate)
        return kDialogDelegated;
    if (result != QDialog::Accepted)
        return kDialogCancelled;
    // The caller's params change only on this path; until here the dialog works on its own copy.
    dialog.GetResultParams(params);
    return kDialogConfirmed;
}

CHmColorPickerDlg::CHmColorPickerDlg(CHmColorDialogParams* params, QWidget* parent)
    : QDialog(parent), ui(new Ui_CHmColorPickerDlg)
{
    // The request is copied so that GetParams and BtnOKClick can still compare with, and pass on,
    // what was asked for. Without params the dialog runs on a default request.
    if (params)
        m_Request = *params;
    ui->setupUi(this);
    Qt::WindowFlags flags = windowFlags();
    // Qt honours the removal of single title bar buttons only together with CustomizeWindowHint.
    // The flags are set before the dialog is shown, because setWindowFlags hides a visible window.
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);

    LocalizeForm();

    // OK goes through BtnOKClick and not straight to accept, since the controls must be read into
    // m_Result first. Cancel needs no step of its own.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmColorPickerDlg::BtnOKClick);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->ChkTileAspectLock, &QCheckBox::clicked, this, &CHmColorPickerDlg::ChkTileAspectLockClick);
    connect(ui->EdTileWidth, &QLineEdit::textChanged, this, &CHmColorPickerDlg::EdTileWidthChange);
    connect(ui->EdTileHeight, &QLineEdit::textChanged, this, &CHmColorPickerDlg::EdTileHeightChange);
    // textChanged also fires when the program sets the text, unlike textEdited. That is why code
    // that fills these fields raises m_bEditGuard around setText.
    for (QLineEdit* edit : {ui->EdH, ui->EdS, ui->EdB, ui->EdTransp})
        connect(edit, &QLineEdit::textChanged, this, &CHmColorPickerDlg::EdHChange);
    connect(ui->EdHTML, &QLineEdit::textChanged, this, &CHmColorPickerDlg::EdHTMLChange);
    // clicked comes from the user only, not from setChecked, so the initial choice of HSB or RGB
    // further down does not run the slot.
    connect(ui->RbHSB, &QRadioButton::clicked, this, &CHmColorPickerDlg::RbHSBClick);
    connect(ui->RbRGB, &QRadioButton::clicked, this, &CHmColorPickerDlg::RbHSBClick);
    connect(ui->ChkTiling, &QCheckBox::clicked, this, &CHmColorPickerDlg::ChkTilingClick);
    // A picture and its radio button lead to the same slot, so the slot has to find out from its
    // sender which angle was meant.
    for (CHmColorPickerLabel* picture : {ui->ImgTile1, ui->ImgTile45, ui->ImgTile90, ui->ImgTile135})
        connect(picture, &CHmColorPickerLabel::clicked, this, &CHmColorPickerDlg::ImgTile1Click);
    for (QRadioButton* angle : {ui->RbTile0, ui->RbTile45, ui->RbTile90, ui->RbTile135})
        connect(angle, &QRadioButton::clicked, this, &CHmColorPickerDlg::ImgTile1Click);
    connect(ui->ChkJoints, &QCheckBox::clicked, this, &CHmColorPickerDlg::RdgTileDesignClick);
    for (QRadioButton* pattern : {ui->RbTileGrid, ui->RbTileBricks, ui->RbTileCheckered})
        connect(pattern, &QRadioButton::clicked, this, &CHmColorPickerDlg::RdgTileDesignClick);
    connect(ui->RbTileCheck1, &QRadioButton::clicked, this, &CHmColorPickerDlg::RbTileCheck12Click);
    connect(ui->RbTileCheck2, &QRadioButton::clicked, this, &CHmColorPickerDlg::RbTileCheck12Click);
    connect(ui->ImgTileColor1, &CHmColorPickerLabel::clicked, this, &CHmColorPickerDlg::ImgTileColor1Click);
    connect(ui->ImgTileColor2, &CHmColorPickerLabel::clicked, this, &CHmColorPickerDlg::ImgTileColor1Click);
    connect(ui->ImgTexture, &CHmColorPickerLabel::clicked, this, &CHmColorPickerDlg::ImgTextureClick);
    connect(ui->SegmStyle, &CHmSegmentedControl::selectedSegmentChanged, this, &CHmColorPickerDlg::CbStyleChange);
    QMetaObject::connectSlotsByName(this);
    // These labels have no click connection here; their events reach the dialog through its event
    // filter.
    for (QLabel* label : {ui->ImgPicker, ui->ImgH, ui->ImgS, ui->ImgB, ui->ImgTransp, ui->ImgJoint, ui->ImgStd,
                          ui->ImgLastUsed, ui->ImgFavorite})
        label->installEventFilter(this);
    ui->ImgStd->setCursor(CHmColorPickerLabel::droppperCursor());

    // Must come before SetParams and SetFavColorSelection, which use the texture bar and the
    // actions created there.
    BuildToolbars();

    m_bPickerDrag = m_bSliderDrag = false;
    m_bEditGuard = m_bHtmlGuard = m_bNcsGuard = false;
    m_nPickerMode = 0;
    m_bLoading = true;

    m_Favorites.m_sFile = CHmUtils::GetUserTextureLibFolder() + "Favorites/conf.ini";
    // The favourites are read from the options string first and from the file second, so the order
    // matters wherever both supply entries.
    m_Favorites.LoadFromString(HM_GetOptions()->sFavColors);
    m_Favorites.LoadFromDisk();

    ui->RbHSB->setChecked(HM_GetOptions()->bColorPickerSlidersInHSB);
    ui->RbRGB->setChecked(!HM_GetOptions()->bColorPickerSlidersInHSB);

    // Fills the controls from the request. It has to precede SaveToAppearance below, which reads
    // the dialog's state back to find the starting colour among the last used ones and the
    // favourites.
    SetParams(&m_Request);
    CHmUtils::GetMRUColors(&m_UsedColors, 20);
    OnNewColorSelected();

    m_bLoading = false;
    CHmAppearance shown;
    SaveToAppearance(&shown);
    m_nUsedSelection = m_UsedColors.IndexOf(shown);
    // SetFavColorSelection returns early when the index is unchanged. Starting from -1, a colour
    // that is no favourite would leave Remove and Rename enabled; -2 is neither an index nor
    // "none", so the first call goes through.
    m_nFavSelection = -2; // forces the actions' state below
    SetFavColorSelection(m_Favorites.IndexOf(shown));

    RenderPreset(ui->ImgStd);
    RenderPreset(ui->ImgLastUsed);
    RenderPreset(ui->ImgFavorite);
    RenderTexturePreview();

    // Tile sizes are labelled in the project's unit, or in centimetres when there is no project.
    const int unit = HM_GetCore()->m_pProject ? HM_GetCore()->m_pProject->m_nUnit : CHmUnits::eCentimeter;
    ui->LbTileWidthUnit->setText(CHmUnits::GetUnitText(unit));
    ui->LbTileHeightUnit->setText(CHmUnits::GetUnitText(unit));
    adjustSize();
}

CHmColorPickerDlg::~CHmColorPickerDlg()
{
    if (m_pHueRing)
        m_pHueRing->Release();
    // Frees only the structure of pointers. The widgets are children of the dialog, and QObject
    // deletes them with it.
    delete ui;
}

// Texts are picked by section and number, several from the sections of other dialogs. Changing
// such an entry therefore changes the wording in both places.
void CHmColorPickerDlg::LocalizeForm()
{
    CHmLocalize* loc = HM_GetLoc();
    const int messages = Section(CHmLocalize::eMessages);
    const int objProps = Section(CHmLocalize::eObjectPropertiesDlg);
    const int advanced = Section(CHmLocalize::eObjectAdvancedPropertiesDlg);
    loc->LocalizeDlgItem(objProps, 22, ui->LbStyle);
    loc->LocalizeDlgItem(Section(CHmLocalize::eEditWallsDlg), 6, ui->LbLineThick);
    loc->LocalizeDlgItem(advanced, 11, ui->LbTransp);
    loc->LocalizeDlgItem(messages, 147, ui->LbFavorite);
    loc->LocalizeDlgItem(messages, 143, ui->LbLastUsed);
    loc->LocalizeDlgItem(messages, 151, ui->ChkTiling);
    loc->LocalizeDlgItem(messages, 151, ui->GroupTiling);
    loc->LocalizeDlgItem(messages, 152, ui->LbTileWidth);
    loc->LocalizeDlgItem(Section(CHmLocalize::eRoomPropertiesDlg), 3, ui->LbTileHeight);
    loc->LocalizeDlgItem(Section(CHmLocalize::eObjectPopupMenu), 10, ui->ChkTileAspectLock);
    loc->LocalizeDlgItem(messages, 167, ui->ChkJoints);
    loc->LocalizeDlgItem(messages, 164, ui->RdgTileDesign);
    loc->LocalizeDlgItem(messages, 165, ui->RbTileGrid);
    loc->LocalizeDlgItem(messages, 166, ui->RbTileBricks);
    loc->LocalizeDlgItem(messages, 153, ui->RbTileCheckered);
    loc->LocalizeButtonBox(ui->buttonBox);
    ui->BtnPantone->setText(loc->LocalizeMessage(197, "Standards") + " / " + loc->LocalizeMessage(198, "Brands") +
                            "...");
    ui->LbTexture->setText(loc->LocalizeDlgString(advanced, 2, "Texture") + " (" + loc->LocalizeMessage(48, "3D") +
                           "):");
}

void CHmColorPickerDlg::BuildToolbars()
{
    CHmLocalize* loc = HM_GetLoc();
    const int layers = Section(CHmLocalize::eLayersWindow);
    auto* favorites = new QToolBar(this);
    favorites->setObjectName("FavoritesBar");
    favorites->setOrientation(Qt::Horizontal);
    favorites->setIconSize(QSize(14, 14));
    m_pActFavAdd = favorites->addAction(QIcon(":/icons/svg/LayerAdd.svg"), loc->LocalizeMessage(148, "Add Color"),
                                        this, &CHmColorPickerDlg::BtnFavColorAddClick);
    m_pActFavRemove = favorites->addAction(QIcon(":/icons/svg/LayerRemove.svg"),
                                           loc->LocalizeMessage(149, "Remove Color"), this,
                                           &CHmColorPickerDlg::BtnFavColorRemoveClick);
    m_pActFavRename = favorites->addAction(QIcon(":/icons/svg/LayerRename.svg"),
                                           loc->LocalizeDlgString(layers, 5, "Rename"), this,
                                           &CHmColorPickerDlg::BtnFavColorRenameClick);
    // Position 1 puts the bar after the first item of the layout, so the form's order of items
    // matters here.
    ui->LayoutFavorite->insertWidget(1, favorites);

    m_pTextureBar = new QToolBar(this);
    m_pTextureBar->setObjectName("TextureBar");
    m_pTextureBar->setOrientation(Qt::Vertical);
    m_pTextureBar->setIconSize(QSize(12, 12));
    m_pActTexRemove = m_pTextureBar->addAction(QIcon(":/icons/svg/Clear10.svg"),
                                               loc->LocalizeDlgString(layers, 4, "Remove"), this,
                                               &CHmColorPickerDlg::BtnTextureRemoveClick);
    QPixmap pick = QIcon(":/icons/svg/CopyToDown.svg").pixmap(QSize(12, 12));
    // The arrow is mirrored left to right for right-to-left languages, where the layout is
    // reversed as well. An empty pixmap is left alone.
    if (loc->IsRightToLeft() && !pick.isNull())
        pick = QPixmap::fromImage(pick.toImage().mirrored(true, false));
    m_pActTexColor = m_pTextureBar->addAction(QIcon(pick), loc->LocalizeMessage(145, "Use color from texture"), this,
                                              &CHmColorPickerDlg::BtnTextureColorPickClick);
    ui->LayoutTexture->insertWidget(1, m_pTextureBar);
}

void CHmColorPickerDlg::SetParams(CHmColorDialogParams* params)
{
    // SetParams raises this flag and leaves it set; the constructor clears it once the first state
    // is complete, and showEvent clears it again.
    m_bLoading = true;
    CHmLocalize* loc = HM_GetLoc();
    const CHmString picker = loc->LocalizeMessage(144, "Color Picker");
    setWindowTitle(params->m_sTitle.IsEmpty() ? picker : params->GetDialogTitle(picker));

    m_nFlags = static_cast<unsigned>(params->m_nFlags);
    m_nCurrentColor = m_nInitialColor = params->m_nColor;
    // Hue, saturation and lightness are derived from the colour here so that both forms describe
    // the same colour from the start.
    HM_RGBtoHSL(m_nCurrentColor, m_nHue, m_nSaturation, m_nLightness);

    // Both styles are reset first, so a request without a style does not keep values from an
    // earlier call.
    m_nFillStyle = m_nLineStyle = 0;
    if (params->m_bShowStyle)
    {
        m_bFillStyleMode = params->m_bFillStyleMode;
        m_nFillStyle = params->m_nFillStyle;
        m_nLineStyle = params->m_nLineStyle;
        // The kind of segments is chosen before the selection, because the index counts within
        // that set: fill styles or line styles.
        ui->SegmStyle->setStandardType(m_bFillStyleMode ? CHmSegmentedControl::eFillStyle
                                                        : CHmSegmentedControl::eLineStyle);
        ui->SegmStyle->setSelecedSegment(m_bFillStyleMode ? m_nFillStyle : m_nLineStyle);
    }
    else
        m_bFillStyleMode = params->m_bFillStyleMode;
    ui->SegmStyle->setEnabled(params->m_bShowStyle);
    ui->SegmStyle->setVisible(params->m_bShowStyle);
    ui->LbStyle->setVisible(params->m_bShowStyle);

    m_nSecondColor = params->m_nSecondColor;

    if (params->m_bShowThickness)
    {
        ui->SegmLineThick->setStandardType(CHmSegmentedControl::eLineThickness);
        // kThicknessDiffers stands for objects of unequal thickness. No segment is selected then,
        // so the control does not claim a value that fits only some of them.
        if (params->m_dThickness != CHmColorDialogParams::kThicknessDiffers)
            ui->SegmLineThick->setSelecedSegment(CHmColorDialogParams::ThicknessToChoice(params->m_dThickness));
    }
    ui->SegmLineThick->setEnabled(params->m_bShowThickness);
    ui->SegmLineThick->setVisible(params->m_bShowThickness);
    ui->LbLineThick->setVisible(params->m_bShowThickness);

    if (params->m_bShowTransparency)
    {
        m_nInitialTransparency = params->m_nTransparency;
        // setText emits textChanged at once, and the guard marks this as the program's own change
        // and not typing.
        m_bEditGuard = true;
        ui->EdTransp->setText(CHmColorDialogParams::TransparencyToText(params->m_nTransparency));
        m_bEditGuard = false;
    }
    else
        m_nInitialTransparency = 0;
    ui->EdTransp->setEnabled(params->m_bShowTransparency);
    ui->EdTransp->setVisible(params->m_bShowTransparency);
    ui->LbTransp->setVisible(params->m_bShowTransparency);
    ui->ImgTransp->setVisible(params->m_bShowTransparency);

    // A request without a texture field clears the texture, even if params carries a name.
    m_sTexture = params->m_bShowTexture ? params->m_sTexture : CHmString();
    m_nTextureFlags = 0;
    ui->LbTexture->setVisible(params->m_bShowTexture);
    m_pTextureBar->setVisible(params->m_bShowTexture);
    m_pActTexRemove->setVisible(params->m_bShowTexture);
    m_pActTexColor->setVisible(params->m_bShowTexture);
    ui->ImgTexture->setVisible(params->m_bShowTexture);
    if (params->m_bShowTexture)
    {
        CHmString caption = loc->LocalizeDlgString(Section(CHmLocalize::eObjectAdvancedPropertiesDlg), 2, "Texture");
        // The caption says "3D" unless the flag tells that the texture appears in the plan too, in
        // which case the addition would mislead.
        if (!(m_nFlags & CHmColorDialogParams::FlagTextureInPlan))
            caption += " (" + loc->LocalizeMessage(48, "3D") + ")";
        ui->LbTexture->setText(caption + ":");
    }
    // Without an appearance the edited material still carries the texture.
    m_Material1.m_sTexture = m_sTexture;

    // Tiling needs an appearance to store it in and must not be hidden by the flag: with
    // m_bShowAppearance set and FlagHideTilingPage set as well, the result is false.
    m_bTilingAllowed = params->m_bShowAppearance && !(m_nFlags & CHmColorDialogParams::FlagHideTilingPage);
    ui->ChkTiling->setEnabled(m_bTilingAllowed);
    ui->ChkTiling->setVisible(m_bTilingAllowed);
    // Shown or hidden by ChkTilingClick from its enabled state.
    ui->GroupTiling->setEnabled(true);
    if (params->m_bShowAppearance)
    {
        LoadFromAppearance(&params->m_Appearance);
        EnableTileSizeControls();
    }
    // Called for every request, with or without an appearance, since it settles whether the tiling
    // group is shown.
    ChkTilingClick();
}

// The reverse of SetParams: reads the controls into params. It also saves the favourites, so it
// does more than collect values.
void CHmColorPickerDlg::GetParams(CHmColorDialogParams* params)
{
    params->m_nColor = m_nCurrentColor;
    // isVisibleTo(this) tells whether the control would show along with the dialog, so the answer
    // does not depend on the dialog being on the screen. isVisible would be false for everything
    // in a hidden dialog.
    params->m_bShowStyle = ui->SegmStyle->isVisibleTo(this);
    params->m_bFillStyleMode = m_Request.m_bFillStyleMode;
    // Only the index of the requested kind is written; the other style field of params keeps its
    // value.
    if (m_Request.m_bFillStyleMode)
        params->m_nFillStyle = ui->SegmStyle->selectedIndex();
    else
        params->m_nLineStyle = ui->SegmStyle->selectedIndex();
    params->m_dThickness = CHmColorDialogParams::ChoiceToThickness(ui->SegmLineThick->selectedIndex());
    params->m_bShowThickness = ui->SegmLineThick->isVisibleTo(this);
    params->m_nTransparency = CHmColorDialogParams::TextToTransparency(CHmString(ui->EdTransp->text()));
    params->m_bShowTransparency = ui->EdTransp->isVisibleTo(this);
    params->m_sTexture = m_sTexture;
    params->m_bShowTexture = ui->ImgTexture->isVisibleTo(this);
    SaveToAppearance(&params->m_Appearance);
    params->m_bShowAppearance = ui->ChkTiling->isVisibleTo(this);
    // Carried over from the request, so that the receiver of the result can tell whom it belongs
    // to.
    params->m_pDelegate = m_Request.m_pDelegate;
    params->m_pSender = m_Request.m_pSender;
    // A failed save is only traced: the chosen colour is still valid and OK goes on.
    if (!m_Favorites.SaveToDisk())
        HmTrace("Color picker - favourites not saved to %s\n", m_Favorites.m_sFile.c_str());
}

void CHmColorPickerDlg::GetResultParams(CHmColorDialogParams* params) const
{
    // Holds the values from the last OK, or defaults if OK was never pressed. A null params is
    // ignored.
    if (params)
        *params = m_Result;
}

void CHmColorPickerDlg::BtnOKClick()
{
    // The order counts: the result is collected, then completed by the core with the request at
    // hand, then handed to the delegate, and only then does the dialog close. The delegate thus
    // runs while the dialog still exists.
    GetParams(&m_Result);
    if (m_Request.m_pDelegate)
    {
        HM_GetCore()->FinalizeCommonColorDialog(&m_Result, &m_Request);
        m_Request.m_pDelegate->ColorDialogFinalize(&m_Result);
    }
    accept();
}

void CHmColorPickerDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_bLoading = false;
    // The labels have their final sizes only now.
    RenderHueRing();
    RenderPreset(ui->ImgStd);
    RenderPreset(ui->ImgLastUsed);
    RenderPreset(ui->ImgFavorite);
    RenderResult();
    RenderSliders();
    RenderJointSlider();
    RenderTexturePreview();
    RdgTileDesignClick();

    QScreen* screen = this->screen();
    if (!screen)
        return;
    // The available area leaves out task bars and docks. Each axis is first pushed in from the
    // left or top, then from the right or bottom. With an area from 0 to 1919 and a frame 400 wide
    // at x 1700, 2100 exceeds 1919 and x becomes 1519.
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    int x = std::max(frame.x(), area.left());
    if (x + frame.width() > area.right())
        x = area.right() - frame.width();
    int y = std::max(frame.y(), area.top());
    if (y + frame.height() > area.bottom())
        y = area.bottom() - frame.height();
    // Moves only when a coordinate was corrected, so a dialog that already fits keeps its place.
    if (x != frame.x() || y != frame.y())
        move(x, y);
}

// ---- Favourites ----

void CHmColorPickerDlg::SetFavColorSelection(int index)
{
    // Leaves at once when nothing changes, which saves a redraw. Code that alters the favourites
    // but not the selection must therefore call RenderPreset itself, as BtnFavColorAddClick does.
    if (index == m_nFavSelection)
        return;
    m_nFavSelection = index;
    m_pActFavRemove->setEnabled(index != -1);
    m_pActFavRename->setEnabled(index != -1);
    RenderPreset(ui->ImgFavorite);
}

void CHmColorPickerDlg::BtnFavColorAddClick()
{
    CHmLocalize* loc = HM_GetLoc();
    CHmString name;
    // Cancelling the name dialog leaves the favourites as they were.
    if (!CHmRenameDialog::exec(this, loc->LocalizeMessage(148, "Add Color"),
                               loc->LocalizeDlgString(Section(CHmLocalize::eRenameDlg), 2, "Enter new name"),
                               CHmString(), name))
        return;
    CHmMatTableItem item;
    item.m_sName = name;
    item.m_Appearance.m_Material1.m_nColor = m_nCurrentColor;
    // Text that is no number counts as 0, and the range is limited to 0 to 100: "150" is stored as
    // 100.
    item.m_Appearance.m_Material1.m_nTransparency =
        std::clamp(CHmString(ui->EdTransp->text()).ToIntDef(0), 0, 100);
    item.m_Appearance.m_Material1.m_sTexture = m_sTexture;
    item.m_Appearance.m_sTextureName = m_sTextureId;
    // A plain colour needs only the fields set above. With tiling switched on, the appearance is
    // filled from the dialog's tiling state as well.
    if (m_bTilingAllowed && ui->ChkTiling->isChecked())
        SaveToAppearance(&item.m_Appearance);
    // With 30 favourites stored, the list does not grow: the new one replaces the entry at index
    // 29.
    if (m_Favorites.size() < kMaxFavorites)
        m_Favorites.m_Items.push_back(item);
    else
        m_Favorites[kMaxFavorites - 1] = item;
    RenderPreset(ui->ImgFavorite);
}

void CHmColorPickerDlg::BtnFavColorRemoveClick()
{
    // Covers "none selected" (-1) as well as an index beyond the end of the list.
    if (m_nFavSelection < 0 || m_nFavSelection >= m_Favorites.size())
        return;
    m_Favorites.m_Items.erase(m_Favorites.m_Items.begin() + m_nFavSelection);
    // The erased position may now hold the next favourite, so the selection is dropped. This also
    // disables Remove and Rename and redraws the list.
    SetFavColorSelection(-1);
}

void CHmColorPickerDlg::BtnFavColorRenameClick()
{
    if (m_nFavSelection < 0 || m_nFavSelection >= m_Favorites.size())
        return;
    CHmLocalize* loc = HM_GetLoc();
    const int rename = Section(CHmLocalize::eRenameDlg);
    CHmString name;
    // The new name arrives in a separate string and is stored only after confirmation, so
    // cancelling keeps the old one.
    if (CHmRenameDialog::exec(this, loc->LocalizeDlgString(rename, 1, "Rename"),
                              loc->LocalizeDlgString(rename, 2, "Enter new name"), m_Favorites[m_nFavSelection].m_sName,
                              name))
        m_Favorites[m_nFavSelection].m_sName = name;
}

// ---- The texture library ----

void CHmColorPickerDlg::ImgTextureClick()
{
    double width = 0.0;
    // Only the width is wanted here; null is passed for the values that are not needed.
    ReadTileSizeEdits(&width, nullptr, nullptr, nullptr);
    // The library window is reached through the registered runner, which receives this dialog as
    // its first argument. If none is registered, the user gets a message and the texture stays as
    // it is.
    if (Runner())
    {
        Runner()(this, m_sTexture, width, m_nTextureFlags, m_sTextureId);
        return;
    }
    g_pAppHelper->MsgBox("Texture library: not available yet.", "Vellomar", HM_MB_ICONINFORMATION | HM_MB_OK, this,
                         HmMsgButton_None, HmMsgButton_None);
}
