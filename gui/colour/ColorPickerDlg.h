#pragma once

// The colour and material dialog that every colour field of the program opens:
// colour models with a hue ring, palettes, favourites, transparency, style and
// thickness, and a texture with tiling. It edits a copy of the request and
// writes a second copy on OK; a request with a delegate gets the result
// inside OK, other callers read it back afterwards (GetResultParams).
//
// Sources: ColorPickerDlg.cpp (frame, parameters, favourites),
// ColorPickerDlgColour.cpp (colour models, picker, sliders, palettes),
// ColorPickerDlgTexture.cpp (texture and tiling).

#include <QDialog>

#include <functional>

#include "colour/TextureDialogDelegate.h"
#include "graphics/GroupColors.h"
#include "graphics/Materials.h"

class CHmPicBuf;
class CHmDC;
class QAction;
class QLabel;
class QToolBar;
class Ui_CHmColorPickerDlg;

class CHmColorPickerDlg : public QDialog, public CHmTextureDialogDelegate
{
    Q_OBJECT
public:
    // Opens the texture library window for the dialog (its parent and its
    // texture delegate) with the texture file, the tile width in project
    // units, the texture flags and the library id. The window that owns that
    // library installs it; without one the dialog says it is not available.
    using TextureLibraryRunner =
        std::function<void(CHmColorPickerDlg* dialog, const CHmString& file, double tileWidth, unsigned flags,
                           const CHmString& textureId)>;
    static void SetTextureLibraryRunner(TextureLibraryRunner runner);

    // Runs the dialog modally for a request and answers as the callback
    // does: 4 when the request has a delegate (it got the result on OK),
    // else 0 with the result copied into params after OK, 1 after Cancel.
    static int RunModal(CHmColorDialogParams* params, QWidget* parent);

    CHmColorPickerDlg(CHmColorDialogParams* params, QWidget* parent);
    ~CHmColorPickerDlg() override;

    void SetParams(CHmColorDialogParams* params);
    void GetParams(CHmColorDialogParams* params);
    void GetResultParams(CHmColorDialogParams* params) const;

    void TextureDialogFinalize(const CHmString& file, double realWidth, unsigned flags,
                               const CHmString& textureId) override;

    // For the tests and the callers that look inside.
    Ui_CHmColorPickerDlg* Form() const { return ui; }
    unsigned CurrentColor() const { return m_nCurrentColor; }
    unsigned Hue() const { return m_nHue; }
    unsigned Saturation() const { return m_nSaturation; }
    unsigned Lightness() const { return m_nLightness; }
    double RingInnerRadius() const { return m_dInnerRadius; }
    double RingOuterRadius() const { return m_dOuterRadius; }
    const CHmMaterialList& Favorites() const { return m_Favorites; }
    int FavoriteSelection() const { return m_nFavSelection; }
    int StandardSelection() const { return m_nStdSelection; }
    QAction* FavRemoveAction() const { return m_pActFavRemove; }
    QAction* FavRenameAction() const { return m_pActFavRename; }
    double TileWidth() const { return m_dTileWidth; }
    double TileHeight() const { return m_dTileHeight; }
    const CHmString& TextureFile() const { return m_sTexture; }
    void SaveToAppearance(CHmAppearance* appearance);
    void LoadFromAppearance(CHmAppearance* appearance);
    void SetFavColorSelection(int index);

public Q_SLOTS:
    void BtnOKClick();
    void BtnFavColorAddClick();
    void BtnFavColorRemoveClick();
    void BtnFavColorRenameClick();
    void BtnTextureRemoveClick();
    void BtnTextureColorPickClick();
    void ImgTextureClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void RbHSBClick();
    void EdHChange();
    void EdHTMLChange();
    void on_EdNCS_textEdited(const QString& text);
    void CbStyleChange();
    void on_BtnPantone_clicked();
    void ChkTilingClick();
    void RdgTileDesignClick();
    void ChkTileAspectLockClick();
    void EdTileWidthChange();
    void EdTileHeightChange();
    void RbTileCheck12Click();
    void ImgTile1Click();
    void ImgTileColor1Click();

private:
    // Colour (ColorPickerDlgColour.cpp).
    void ImgPickerMouseMove(int x, int y);
    void ImgHMouseMove(QLabel* slider, int x, int y);
    void ImgStdMouseDown(QLabel* palette, int x, int y);
    void ImgLastUsedMouseMove(QLabel* palette, int x, int y);
    int PaletteIndexAt(QLabel* palette, int x, int y) const;
    void OnNewColorSelected();
    void SetNewMaterial(CHmMatTableItem& item);
    void SetCurrentColor(unsigned colour); // HSL follows
    void ColorFromHSL();
    void RenderHueRing();
    void RenderSlider(QLabel* slider);
    void RenderSliders();
    void RenderResult();
    void RenderPreset(QLabel* palette);
    CHmMaterialList* PaletteList(QLabel* palette);
    int* PaletteSelection(QLabel* palette);
    // Draws into the label's pixmap at its size and pixel ratio.
    void PaintLabel(QLabel* label, const std::function<void(CHmDC&, int, int)>& draw);

    // Texture and tiling (ColorPickerDlgTexture.cpp).
    CHmMaterial& EditedMaterial();
    bool IsRepaintTextureWhenColorChange() const;
    bool Use2ColorSwitchForCheckered() const;
    // The texture library item's M / Rw and Rh / Rw, when it gives them.
    bool LibraryConversion(double& metricPerRef, double& heightPerWidth) const;
    void ReadTileSizeEdits(double* width, bool* widthOk, double* height, bool* heightOk);
    void WriteTileSizeEdits(const double* width, const double* height);
    void EnableTileSizeControls();
    void Enable2colorControls();
    void RbTileCheck1Click(bool onlyWhenCheckered);
    void RenderTexturePreview();
    void RenderTextureTilingPreview(QLabel* label);
    void RenderTextureTilingPreviews();
    void RenderColorBlendPreview();
    void RenderTileCheckedColors();
    void RenderJointSlider();

    void BuildToolbars();
    void LocalizeForm();
    void CheckChkTiling(); // checks it, running ChkTilingClick when it was not checked

    Ui_CHmColorPickerDlg* ui = nullptr;
    CHmColorDialogParams m_Request;
    CHmColorDialogParams m_Result;
    CHmMaterialList m_UsedColors;
    CHmMaterialList m_Favorites;

    unsigned m_nCurrentColor = 0;
    unsigned m_nInitialColor = 0;
    unsigned m_nHue = 0, m_nSaturation = 0, m_nLightness = 0;
    int m_nPickerMode = 0; // 0 none, 1 hue ring, 2 diamond
    bool m_bPickerDrag = false;
    bool m_bSliderDrag = false;
    CHmPicBuf* m_pHueRing = nullptr;
    int m_nHueRingWidth = 0; // the ring picture is rebuilt when its size changes
    double m_dOuterRadius = 0.0, m_dInnerRadius = 0.0;
    bool m_bEditGuard = false, m_bHtmlGuard = false, m_bNcsGuard = false;
    int m_nStdSelection = -1, m_nUsedSelection = -1, m_nFavSelection = -1;

    CHmMaterial m_Material1, m_Material2;
    CHmString m_sTexture;
    CHmString m_sTextureId;
    unsigned m_nTextureFlags = 0;
    double m_dTileWidth = 0.0, m_dTileHeight = 0.0;
    double m_dTextureAspect = 1.0, m_dTileAspect = 1.0;
    bool m_bTileUpdate = false;
    bool m_bTilingAllowed = false;

    unsigned m_nFlags = 0;
    bool m_bFillStyleMode = true;
    unsigned m_nSecondColor = HM_COLOR_DIFFERS;
    int m_nFillStyle = 0, m_nLineStyle = 0;
    int m_nInitialTransparency = 0;
    bool m_bLoading = false;

    QToolBar* m_pTextureBar = nullptr;
    QAction* m_pActFavAdd = nullptr;
    QAction* m_pActFavRemove = nullptr;
    QAction* m_pActFavRename = nullptr;
    QAction* m_pActTexRemove = nullptr;
    QAction* m_pActTexColor = nullptr;
};
