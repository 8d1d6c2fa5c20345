#pragma once

// The program settings dialog: a category list beside five pages (view,
// language and country, general, default object colours and fonts, export
// and print). Nothing but the view check boxes reaches the settings before
// OK; the settings file itself is saved by the settings' owner.

#include <QDialog>

#include <functional>
#include <vector>

#include "foundation/MyIniFile.h"
#include "graphics/GroupColors.h"
#include "graphics/Materials.h"

class CHmColorPickerLabel;
class CHmSegmentedControl;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QToolButton;

// What the dialog needs of the main window, which this library cannot see.
struct SHmOptionsServices
{
    std::function<void(QWidget*, int)> setCommandIcon;        // the icon of a command's action
    std::function<QPixmap(const QString&, int)> scaledPixmap; // an icon at the display scale
    std::function<void(int, bool)> checkAction;               // a command's action checked or not
    std::function<void()> localizeApp;                        // re-applies the language to the window
    double scaleFactor = 1.0;
};

class CHmOptionsDlg : public QDialog, public CHmColorDialogDelegate, public IHmReadIniClient
{
    Q_OBJECT
public:
    explicit CHmOptionsDlg(QWidget* parent, const SHmOptionsServices& services = {});
    ~CHmOptionsDlg() override;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;
    void ColorDialogFinalize(CHmColorDialogParams* result) override;

    void InitLanguages();
    void DrawOptionsColorPicker(CHmColorPickerLabel* picker);
    void UpdateCaptionFontText();

    // The country codes, one per item of the country list.
    const std::vector<CHmString>& CountryCodes() const { return m_CountryCodes; }

public Q_SLOTS:
    void BtnOKClick();
    void BtnHelpClick();
    void ChkAutoSaveClick();
    void ChkCheckVersionClick();
    void ApplyViewOptions();
    void ColorPickerClick();
    void BtnFontClick();
    void BtnPrintFontClick();

private:
    void BuildForm();
    void FillFromSettings();
    void BringFloorTextureToFavorites(CHmColorDialogParams* result);

    SHmOptionsServices m_Services;
    CHmFont m_CaptionFont;
    CHmFont m_PrintCaptionFont;
    int m_nFillStyle = 0;
    int m_nWallFillStyle = 0;
    CHmAppearance m_FloorAppearance;
    std::vector<CHmString> m_CountryCodes;
    bool m_bConvertFeetAtOpen = true;

public:
    // The form's widgets, by their object names.
    QListWidget* listCat = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QGroupBox* BoxView = nullptr;
    QCheckBox* ChkDrawBW = nullptr;
    QCheckBox* ChkDrawFloorTextures = nullptr;
    QCheckBox* ChkShowGrid = nullptr;
    QCheckBox* ChkShowGridLabels = nullptr;
    QCheckBox* ChkShowCaptions = nullptr;
    QGroupBox* BoxLanguage = nullptr;
    QLabel* LbLang = nullptr;
    QListWidget* LsLang = nullptr;
    QLabel* LbCountry = nullptr;
    QComboBox* CbCountry = nullptr;
    QGroupBox* BoxGeneral = nullptr;
    QLabel* LbDefUnit = nullptr;
    QComboBox* CbDefUnit = nullptr;
    QCheckBox* ChkAutoOpenLast = nullptr;
    QCheckBox* ChkConvertFeet = nullptr;
    QCheckBox* ChkMoveNonSelected = nullptr;
    QCheckBox* ChkMeasLineRotated = nullptr;
    QCheckBox* ChkShowUserLibCaptions = nullptr;
    QCheckBox* ChkUseCalculator = nullptr;
    QCheckBox* ChkShowObjPositions = nullptr;
    QCheckBox* ChkAutoSave = nullptr;
    QLineEdit* EdAutoSave = nullptr;
    QLabel* LbMin = nullptr;
    QCheckBox* ChkCheckVersion = nullptr;
    QLineEdit* EdCheckVersion = nullptr;
    QLabel* LbDays = nullptr;
    QGroupBox* BoxColors = nullptr;
    QLabel* LbLine = nullptr;
    CHmColorPickerLabel* ImgLine = nullptr;
    QLabel* LbFill = nullptr;
    CHmColorPickerLabel* ImgFill = nullptr;
    QLabel* LbCaption = nullptr;
    CHmColorPickerLabel* ImgTextColor = nullptr;
    QLabel* LbCaptionFont = nullptr;
    QToolButton* BtnFont = nullptr;
    QLabel* LbCaptionPrintFont = nullptr;
    QToolButton* BtnPrintFont = nullptr;
    QLabel* LbFloorColor = nullptr;
    CHmColorPickerLabel* ImgFloorColor = nullptr;
    QLabel* LbWallColor = nullptr;
    CHmColorPickerLabel* ImgWallColor = nullptr;
    QLabel* LbMeasLine = nullptr;
    QLabel* LbLineEnds = nullptr;
    CHmSegmentedControl* SegmLineEnds = nullptr;
    QLabel* LbMeasLineWidth = nullptr;
    QLineEdit* EdMeasLineWidth = nullptr;
    QComboBox* CbMeasLineWidthUnit = nullptr;
    QGroupBox* BoxExport = nullptr;
    QCheckBox* ChkExport100 = nullptr;
    QCheckBox* ChkExpAddText = nullptr;
};
