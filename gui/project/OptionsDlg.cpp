// The options dialog: its form, the filling from the settings, the language
// and country lists and the OK sequence. The default colours and fonts page
// lives in OptionsDlgColours.cpp.

#include "project/OptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "project/LanguageDlg.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/CustomWidgets.h"

namespace
{
// The box is created without a parent; the layout already sits on a group box, so adding the box
// hands its ownership to that group. The object name matches the member's name, which is how the
// form's widgets are looked up.
QCheckBox* AddCheck(QVBoxLayout* layout, const char* name, const char* text)
{
    auto* box = new QCheckBox(QString::fromUtf8(text));
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

// The label comes back without a parent and belongs to nobody until the caller puts it into a
// layout of the form, so every label made here has to be added to one.
QLabel* MakeLabel(const char* name, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setObjectName(name);
    return label;
}

// The size is given in unscaled pixels; the constructor multiplies it by the display scale factor
// once the whole form is built.
CHmColorPickerLabel* MakePicker(const char* name, int w, int h)
{
    auto* picker = new CHmColorPickerLabel;
    picker->setObjectName(name);
    picker->setFixedSize(w, h);
    return picker;
}

// Shown: checked when positive, the magnitude in the field.
void ShowInterval(int stored, QCheckBox* check, QLineEdit* field)
{
    // A stored -10 shows as a cleared box with 10 in the field, so the interval the user had
    // before switching off is still there to switch on again. A stored 0 shows as a cleared box
    // with 0.
    check->setChecked(stored > 0);
    field->setText(QString::number(std::abs(stored)));
}

// The sign carries on/off, the magnitude survives switching off; a checked
// box never stores 0, which would mean off.
int ReadInterval(int stored, const QCheckBox* check, const QLineEdit* field)
{
    // The fraction is cut and the sign dropped, so 7.9 gives 7 and a typed -5 gives 5. The sign
    // must not come from the text, because it is reserved for the on/off state.
    const double read = DblRead(CHmString(field->text()), stored);
    const long long n = std::llabs(static_cast<long long>(std::trunc(read)));
    // The cap is applied while the value is still a long long, so the narrowing to int cannot
    // overflow.
    const int magnitude = static_cast<int>(std::min<long long>(n, 1000000000LL));
    // With 15 in the field, a checked box gives 15 and a cleared one -15. A checked box over 0.5
    // truncates to 0 and is stored as 1.
    if (check->isChecked())
        return magnitude == 0 ? 1 : magnitude;
    return -magnitude;
}
} // namespace

// The order matters here: the form is built first because everything after it uses the widgets,
// the captions are translated before the category list copies them, the combos and segments get
// their items before the settings select among them, and the size is frozen last, when all
// contents are known.
CHmOptionsDlg::CHmOptionsDlg(QWidget* parent, const SHmOptionsServices& services)
    : QDialog(parent), m_Services(services)
{
    BuildForm();
    // The remaining flags are kept, and the window gets a fixed frame without maximize and context
    // help buttons. Changing window flags hides a window that is already visible, so this belongs
    // here, before the dialog is shown.
    setWindowFlags((windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)) |
                   Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    // The services are optional callbacks and are empty with the default argument. Calling an
    // empty std::function throws, so each one is tested before use.
    if (m_Services.setCommandIcon)
        m_Services.setCommandIcon(this, 70);
    // Each picker is scaled from the size MakePicker gave it: 64 x 24 at a factor of 1.5 becomes
    // 96 x 36. Running this twice would scale twice. It comes before the settings are filled in,
    // so the swatches are drawn at their final size.
    for (CHmColorPickerLabel* picker : {ImgLine, ImgFill, ImgTextColor, ImgFloorColor, ImgWallColor})
        picker->setFixedSize(picker->size() * m_Services.scaleFactor);

    CHmLocalize* loc = HM_GetLoc();
    // In a right-to-left language the rest of the dialog may be mirrored, but the list of
    // languages keeps its left-to-right layout.
    if (loc->IsRightToLeft())
        LsLang->setLayoutDirection(Qt::LeftToRight);
    // Many captions are borrowed from the sections of the main menu, the messages and the object
    // and room dialogs, so that one translation serves several places. A text number means
    // something only together with its section: number 4 is a different text in the options,
    // language and room sections.
    const int secOptions = loc->m_nSectionIdx[CHmLocalize::eOptionsDlg];
    const int secMenu = loc->m_nSectionIdx[CHmLocalize::eMainMenu];
    const int secMessages = loc->m_nSectionIdx[CHmLocalize::eMessages];
    const int secObject = loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    const int secRoom = loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg];
    const int secLang = loc->GetDlgIndex("LanguagesDlg");
    setWindowTitle(loc->LocalizeDlgString(secOptions, 1, "Options"));
    loc->LocalizeDlgItem(secMenu, 26, BoxView);
    loc->LocalizeDlgItem(secMenu, 98, ChkDrawBW);
    loc->LocalizeDlgItem(secMenu, 95, ChkDrawFloorTextures);
    loc->LocalizeDlgItem(secMenu, 27, ChkShowGrid);
    loc->LocalizeDlgItem(secMenu, 64, ChkShowGridLabels);
    loc->LocalizeDlgItem(secMenu, 29, ChkShowCaptions);
    loc->LocalizeDlgItem(secLang, 1, BoxLanguage);
    loc->LocalizeDlgItem(secLang, 4, LbCountry);
    loc->LocalizeDlgItem(secOptions, 11, BoxGeneral);
    loc->LocalizeDlgItem(secOptions, 8, LbDefUnit);
    loc->LocalizeDlgItem(secOptions, 16, ChkAutoOpenLast);
    loc->LocalizeDlgItem(secOptions, 13, ChkMoveNonSelected);
    loc->LocalizeDlgItem(secOptions, 29, ChkMeasLineRotated);
    loc->LocalizeDlgItem(secOptions, 26, ChkShowUserLibCaptions);
    loc->LocalizeDlgItem(secOptions, 27, ChkUseCalculator);
    loc->LocalizeDlgItem(secOptions, 31, ChkShowObjPositions);
    loc->LocalizeDlgItem(secOptions, 22, ChkAutoSave);
    loc->LocalizeDlgItem(secOptions, 23, LbMin);
    loc->LocalizeDlgItem(secOptions, 24, ChkCheckVersion);
    loc->LocalizeDlgItem(secOptions, 25, LbDays);
    loc->LocalizeDlgItem(secOptions, 2, BoxColors);
    loc->LocalizeDlgItem(secOptions, 3, LbLine);
    loc->LocalizeDlgItem(secOptions, 4, LbFill);
    loc->LocalizeDlgItem(secOptions, 5, LbCaption);
    loc->LocalizeDlgItem(secRoom, 4, LbFloorColor);
    loc->LocalizeDlgItem(secRoom, 9, LbWallColor);
    loc->LocalizeDlgItem(secMessages, 73, LbMeasLine);
    loc->LocalizeDlgItem(secObject, 41, LbLineEnds);
    loc->LocalizeDlgItem(secObject, 5, LbMeasLineWidth);
    loc->LocalizeDlgItem(secOptions, 9, BoxExport);
    loc->LocalizeDlgItem(secOptions, 7, ChkExport100);
    loc->LocalizeDlgItem(secOptions, 10, ChkExpAddText);
    // The shortcut is appended after translation, so the language files hold the sentence without
    // it.
    ChkConvertFeet->setText(
        loc->LocalizeDlgString(secOptions, 28, "Display inches values as feet + inches") + " (Shift+F)");
    // The menu's text ends in dots that make no sense in a label. "Language..." becomes "Language"
    // here and "Language:" on the label, and the stripped form is used again for the category list
    // below.
    CHmString language = loc->LocalizeDlgString(secMenu, 20, "Language...");
    language = language.ReplaceAll(".", "");
    LbLang->setText(language + ":");
    loc->LocalizeButtonBox(buttonBox);

    const bool touch = g_pAppHelper->IsTouchOnlyDevice();
    QFont catFont = listCat->font();
    if (touch)
    {
        // The copy is taken before catFont itself is enlarged below. Taken afterwards, the factor
        // would apply twice, giving 1.69 instead of 1.3.
        QFont bigger = catFont;
        bigger.setPointSizeF(catFont.pointSizeF() * 1.3);
        for (QWidget* widget : std::initializer_list<QWidget*>{LsLang, CbCountry, CbDefUnit, CbMeasLineWidthUnit})
            widget->setFont(bigger);
    }
    // A 10 point font becomes 13 points on a touch device and 11 points on a desktop.
    catFont.setPointSizeF(catFont.pointSizeF() * (touch ? 1.3 : 1.1));
    listCat->setFont(catFont);
    // In other languages the English word stays in front, as in "Language / Sprache", so the page
    // can be found by someone who cannot read the current language.
    if (language != "Language")
        language = "Language / " + language;

    // Row n of this list opens page n of the stack, so the order must match the order in which
    // BuildForm adds its pages. The titles are read back from the group boxes, which are
    // translated by now.
    const QString categories[5] = {BoxView->title(), language, BoxGeneral->title(), BoxColors->title(),
                                   BoxExport->title()};
    // These run parallel to the categories above: a new category needs an entry in both arrays, a
    // page at the same position and a higher loop bound.
    const char* icons[5] = {":/icons/svg/s_switch.svg", ":/icons/svg/s_globe.svg", ":/icons/svg/s_gear.svg",
                            ":/icons/svg/s_brush.svg", ":/icons/svg/s_print.svg"};
    for (int row = 0; row < 5; ++row)
    {
        // An item constructed with the list as its parent appends itself and is owned by the list.
        auto* item = new QListWidgetItem(categories[row], listCat);
        if (m_Services.scaledPixmap)
            item->setIcon(QIcon(m_Services.scaledPixmap(icons[row], 16)));
    }
    listCat->setSpacing(3);
    // Connected before the first row is selected below, so that this selection already switches
    // the stack to the matching page.
    connect(listCat, &QListWidget::currentRowChanged, stackedWidget, &QStackedWidget::setCurrentIndex);
    if (touch)
        listCat->setCurrentRow(0);
    else
    {
        // The view switches are on the menu and the toolbar of the desktop.
        listCat->item(0)->setHidden(true);
        // Row 0 is hidden rather than removed, which keeps the row numbers equal to the page
        // numbers. The first visible row is therefore 1, the language page.
        listCat->setCurrentRow(1);
    }
    // The width is measured from the items, so this has to follow the adding of texts and icons
    // and the change of font.
    listCat->setMaximumWidth(listCat->sizeHintForColumn(0) + 25);

    // Units are added in index order to both combos, so an item's position is the unit's index and
    // currentIndex can be stored or looked up without a translation table.
    for (QComboBox* units : {CbDefUnit, CbMeasLineWidthUnit})
        for (int unit = 0; unit < CHmUnits::kUnitCount; ++unit)
            units->addItem(CHmUnits::wsUnitName[unit]);
    CbDefUnit->setCurrentIndex(1);
    // The segments must exist before FillFromSettings runs, because it checks the stored line end
    // against the segment count.
    SegmLineEnds->setStandardType(CHmSegmentedControl::eLineEnds);

    // OK goes through BtnOKClick, which stores the settings and then accepts by itself. Cancel
    // goes straight to reject and restores nothing, so view switches that were already clicked
    // stay as they are.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmOptionsDlg::BtnOKClick);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &CHmOptionsDlg::BtnHelpClick);
    connect(ChkAutoSave, &QCheckBox::clicked, this, &CHmOptionsDlg::ChkAutoSaveClick);
    connect(ChkCheckVersion, &QCheckBox::clicked, this, &CHmOptionsDlg::ChkCheckVersionClick);
    // The clicked signal is used because setChecked does not emit it. ApplyViewOptions writes all
    // five switches at once, so if the filling triggered it, boxes not yet filled would overwrite
    // their settings.
    for (QCheckBox* view : {ChkDrawBW, ChkDrawFloorTextures, ChkShowGrid, ChkShowGridLabels, ChkShowCaptions})
        connect(view, &QCheckBox::clicked, this, &CHmOptionsDlg::ApplyViewOptions);
    for (CHmColorPickerLabel* picker : {ImgLine, ImgFill, ImgTextColor, ImgFloorColor, ImgWallColor})
        connect(picker, &CHmColorPickerLabel::clicked, this, &CHmOptionsDlg::ColorPickerClick);
    connect(BtnFont, &QToolButton::clicked, this, &CHmOptionsDlg::BtnFontClick);
    connect(BtnPrintFont, &QToolButton::clicked, this, &CHmOptionsDlg::BtnPrintFontClick);

    // Both calls fill in contents that affect the layout, such as the minimum width of the
    // language list, so they come before the size is computed and fixed.
    FillFromSettings();
    InitLanguages();
    adjustSize();
    setFixedSize(sizeHint());
}

// There is nothing to delete by hand: the widgets became children of the dialog through its
// layouts, and Qt deletes them with it.
CHmOptionsDlg::~CHmOptionsDlg() = default;

// Creates every widget with its English text and object name and assigns the members, but reads no
// settings and connects no signals. The constructor does both later and relies on all member
// pointers being set when this returns.
void CHmOptionsDlg::BuildForm()
{
    setObjectName("CHmOptionsDlg");
    setWindowTitle("Options");
    auto* grid = new QGridLayout(this);
    listCat = new QListWidget;
    listCat->setObjectName("listCat");
    stackedWidget = new QStackedWidget;
    stackedWidget->setObjectName("stackedWidget");
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    buttonBox->setObjectName("buttonBox");
    grid->addWidget(listCat, 0, 0);
    grid->addWidget(stackedWidget, 0, 1);
    grid->addWidget(buttonBox, 1, 0, 1, 2);

    // Adds one page to the stack: a group box at the top with a stretch below it, so a short page
    // does not spread over the full height. The group is stored in the caller's member and also
    // returned, which lets the caller put the page's layout on it in the same statement. The order
    // of the calls decides the page numbers.
    auto page = [this](const char* name, QGroupBox*& box, const char* boxName, const char* title) {
        auto* widget = new QWidget;
        widget->setObjectName(name);
        auto* outer = new QVBoxLayout(widget);
        box = new QGroupBox(title);
        box->setObjectName(boxName);
        outer->addWidget(box);
        outer->addStretch();
        stackedWidget->addWidget(widget);
        return box;
    };

    auto* view = new QVBoxLayout(page("pageView", BoxView, "BoxView", "View"));
    // Qt reads a single ampersand in a button's text as a shortcut marker; the doubled one shows
    // as one ampersand.
    ChkDrawBW = AddCheck(view, "ChkDrawBW", "Draw in Black && White");
    ChkDrawFloorTextures = AddCheck(view, "ChkDrawFloorTextures", "Draw Floor Textures");
    ChkShowGrid = AddCheck(view, "ChkShowGrid", "Show Grid");
    ChkShowGridLabels = AddCheck(view, "ChkShowGridLabels", "Show Grid Labels");
    ChkShowCaptions = AddCheck(view, "ChkShowCaptions", "Show Captions");

    auto* lang = new QGridLayout(page("pageLang", BoxLanguage, "BoxLanguage", "Select the Language"));
    LbLang = MakeLabel("LbLang", "Language:");
    // The label stands beside a tall list, so it is aligned with the list's first lines instead of
    // its middle.
    LbLang->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LsLang = new QListWidget;
    LsLang->setObjectName("LsLang");
    LbCountry = MakeLabel("LbCountry", "Country:");
    CbCountry = new QComboBox;
    CbCountry->setObjectName("CbCountry");
    CbCountry->setMaxVisibleItems(30);
    lang->addWidget(LbLang, 0, 0);
    lang->addWidget(LsLang, 0, 1);
    lang->addWidget(LbCountry, 1, 0);
    lang->addWidget(CbCountry, 1, 1);

    auto* general = new QVBoxLayout(page("pageGeneral", BoxGeneral, "BoxGeneral", "General Options"));
    auto* unitRow = new QHBoxLayout;
    LbDefUnit = MakeLabel("LbDefUnit", "Default unit name:");
    CbDefUnit = new QComboBox;
    CbDefUnit->setObjectName("CbDefUnit");
    unitRow->addWidget(LbDefUnit);
    unitRow->addWidget(CbDefUnit);
    unitRow->addStretch();
    general->addLayout(unitRow);
    ChkAutoOpenLast = AddCheck(general, "ChkAutoOpenLast", "Start program with last opened project");
    ChkConvertFeet = AddCheck(general, "ChkConvertFeet", "Display inches values as feet + inches (Shift+F)");
    ChkMoveNonSelected = AddCheck(general, "ChkMoveNonSelected", "Can move objects without selection");
    ChkMeasLineRotated = AddCheck(general, "ChkMeasLineRotated", "Rotate measurement line captions");
    ChkShowUserLibCaptions =
        AddCheck(general, "ChkShowUserLibCaptions", "Show caption for new objects from user library");
    ChkUseCalculator = AddCheck(general, "ChkUseCalculator", "Use integrated calculator");
    ChkShowObjPositions = AddCheck(general, "ChkShowObjPositions", "Edit object position in properties window");
    // Builds a row of check box, number field and unit, and writes the three widgets into the
    // members passed by reference. The field's enabled state is not set here; it follows from the
    // check box once the settings are loaded.
    auto intervalRow = [general](QCheckBox*& check, const char* checkName, const char* text, QLineEdit*& field,
                                 const char* fieldName, QLabel*& unit, const char* unitName, const char* unitText) {
        auto* row = new QHBoxLayout;
        check = new QCheckBox(text);
        check->setObjectName(checkName);
        field = new QLineEdit;
        field->setObjectName(fieldName);
        field->setMaximumWidth(50);
        unit = MakeLabel(unitName, unitText);
        row->addWidget(check);
        row->addWidget(field);
        row->addWidget(unit);
        row->addStretch();
        general->addLayout(row);
    };
    intervalRow(ChkAutoSave, "ChkAutoSave", "Auto save every", EdAutoSave, "EdAutoSave", LbMin, "LbMin", "minutes");
    intervalRow(ChkCheckVersion, "ChkCheckVersion", "Check for new version every", EdCheckVersion, "EdCheckVersion",
                LbDays, "LbDays", "days");

    // The grid has three columns. The font captions span the first two, which leaves the third for
    // their "..." buttons, and the same column holds the unit of the line width.
    auto* colours = new QGridLayout(page("pageDefaults", BoxColors, "BoxColors", "Default object colors"));
    LbLine = MakeLabel("LbLine", "Line:");
    ImgLine = MakePicker("ImgLine", 64, 24);
    LbFill = MakeLabel("LbFill", "Fill:");
    ImgFill = MakePicker("ImgFill", 64, 24);
    LbCaption = MakeLabel("LbCaption", "Caption:");
    ImgTextColor = MakePicker("ImgTextColor", 64, 24);
    LbCaptionFont = MakeLabel("LbCaptionFont", "Caption font: Tahoma 8pt");
    BtnFont = new QToolButton;
    BtnFont->setObjectName("BtnFont");
    BtnFont->setText("...");
    LbCaptionPrintFont = MakeLabel("LbCaptionPrintFont", "Print: Tahoma 10pt");
    LbCaptionPrintFont->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BtnPrintFont = new QToolButton;
    BtnPrintFont->setObjectName("BtnPrintFont");
    BtnPrintFont->setText("...");
    LbFloorColor = MakeLabel("LbFloorColor", "Floor color:");
    ImgFloorColor = MakePicker("ImgFloorColor", 64, 50);
    LbWallColor = MakeLabel("LbWallColor", "Wall color:");
    ImgWallColor = MakePicker("ImgWallColor", 64, 24);
    LbMeasLine = MakeLabel("LbMeasLine", "Measurement line");
    LbLineEnds = MakeLabel("LbLineEnds", "Ends:");
    LbLineEnds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SegmLineEnds = new CHmSegmentedControl;
    SegmLineEnds->setObjectName("SegmLineEnds");
    SegmLineEnds->setMinimumHeight(24);
    LbMeasLineWidth = MakeLabel("LbMeasLineWidth", "Width:");
    LbMeasLineWidth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdMeasLineWidth = new QLineEdit;
    EdMeasLineWidth->setObjectName("EdMeasLineWidth");
    EdMeasLineWidth->setMaximumWidth(90);
    CbMeasLineWidthUnit = new QComboBox;
    CbMeasLineWidthUnit->setObjectName("CbMeasLineWidthUnit");
    colours->addWidget(LbLine, 0, 0);
    colours->addWidget(ImgLine, 0, 1);
    colours->addWidget(LbFill, 1, 0);
    colours->addWidget(ImgFill, 1, 1);
    colours->addWidget(LbCaption, 2, 0);
    colours->addWidget(ImgTextColor, 2, 1);
    colours->addWidget(LbCaptionFont, 3, 0, 1, 2);
    colours->addWidget(BtnFont, 3, 2);
    colours->addWidget(LbCaptionPrintFont, 4, 0, 1, 2);
    colours->addWidget(BtnPrintFont, 4, 2);
    colours->addWidget(LbFloorColor, 5, 0);
    colours->addWidget(ImgFloorColor, 5, 1);
    colours->addWidget(LbWallColor, 6, 0);
    colours->addWidget(ImgWallColor, 6, 1);
    colours->addWidget(LbMeasLine, 7, 0, 1, 3);
    colours->addWidget(LbLineEnds, 8, 0);
    colours->addWidget(SegmLineEnds, 8, 1, 1, 2);
    colours->addWidget(LbMeasLineWidth, 9, 0);
    colours->addWidget(EdMeasLineWidth, 9, 1);
    colours->addWidget(CbMeasLineWidthUnit, 9, 2);

    auto* exporting = new QVBoxLayout(page("pageExport", BoxExport, "BoxExport", "Export and Print"));
    ChkExport100 = AddCheck(exporting, "ChkExport100", "Export always in 100% zoom");
    ChkExpAddText = AddCheck(exporting, "ChkExpAddText", "Add text with project dimensions");
}

// Copies the settings into the widgets without changing them. What has no widget to hold it,
// namely the fill styles, the floor's appearance and the two fonts, goes into members. BtnOKClick
// reads both back, so a setting added here needs its counterpart there.
void CHmOptionsDlg::FillFromSettings()
{
    const CHmOptions* options = HM_GetOptions();
    // Colours are stored as int and handled by the pickers as unsigned. BtnOKClick casts them
    // back, so an unchanged colour is stored with the same bits.
    ImgLine->SetColor(static_cast<unsigned>(options->nDefLineColor));
    ImgFill->SetColor(static_cast<unsigned>(options->nDefFillColor));
    ImgTextColor->SetColor(static_cast<unsigned>(options->nDefTextColor));
    ImgWallColor->SetColor(static_cast<unsigned>(options->nDefWallColor));
    // The floor gets no plain colour like the other pickers; its whole appearance is kept in this
    // member and saved again as a string.
    m_FloorAppearance.LoadFromString(options->sFloorAppear, nullptr);
    m_nFillStyle = options->nDefFillStyle;
    m_nWallFillStyle = options->nDefWallFillStyle;
    // Drawing waits until the colours, the fill styles and the floor appearance are all loaded.
    for (CHmColorPickerLabel* picker : {ImgLine, ImgTextColor, ImgFill, ImgFloorColor, ImgWallColor})
        DrawOptionsColorPicker(picker);
    m_CaptionFont.LoadFromString(options->sDefCaptionFont);
    m_PrintCaptionFont.LoadFromString(options->sDefCaptionPrintFont);
    UpdateCaptionFontText();

    ChkDrawFloorTextures->setChecked(options->bDrawFloorTextures);
    ChkShowGrid->setChecked(options->bShowGrid);
    ChkShowGridLabels->setChecked(options->bShowGridLabels);
    ChkShowCaptions->setChecked(options->bShowCaptions);
    CHmAppCore* core = HM_GetCore();
    // Black and white is a state of the core, not of the options. Without a core the box is simply
    // cleared.
    ChkDrawBW->setChecked(core && core->m_bBlackAndWhite);
    // The default unit is stored by its English name, which does not depend on the interface
    // language or the order of the list. A name that yields no valid index falls back to unit 1,
    // as it does when storing.
    const int unit = CHmUnits::GetUnitEngTextIdx(options->sDefaultUnit);
    CbDefUnit->setCurrentIndex(unit >= 0 && unit < CHmUnits::kUnitCount ? unit : 1);
    ChkAutoOpenLast->setChecked(options->bAutoOpenLastProject);
    ChkConvertFeet->setChecked(options->bConvertFeetInEdit);
    ChkMoveNonSelected->setChecked(options->bMoveNonSelected);
    ChkMeasLineRotated->setChecked(options->bRotatedMeasLineCaption);
    ChkShowUserLibCaptions->setChecked(options->bShowUserLibCaptions);
    ChkUseCalculator->setChecked(options->bUseIntegratedCalc);
    ChkShowObjPositions->setChecked(options->bShowObjPositionsInGui);
    ShowInterval(options->nAutoSaveInterval, ChkAutoSave, EdAutoSave);
    ShowInterval(options->nAutoCheckVersionInterval, ChkCheckVersion, EdCheckVersion);
    // setChecked does not emit clicked, so the two slots are called by hand to bring the fields'
    // enabled state in line with the boxes.
    ChkAutoSaveClick();
    ChkCheckVersionClick();
    // A stored value outside the available segments selects none of them instead of passing on a
    // bad index.
    if (options->nDefMeasLineEnds >= 0 && options->nDefMeasLineEnds < SegmLineEnds->segmentCount())
        SegmLineEnds->setSelecedSegment(options->nDefMeasLineEnds);
    else
        SegmLineEnds->setSelecedSegment(-1);
    const int widthUnit = options->nDefMeasLineWidthUnit;
    EdMeasLineWidth->setText(HM_DblFormat(options->dDefMeasLineWidth, eHmDblInches, false, widthUnit));
    CbMeasLineWidthUnit->setCurrentIndex(widthUnit >= 0 && widthUnit < CHmUnits::kUnitCount ? widthUnit : 1);
    ChkExport100->setChecked(options->bExpIn100);
    ChkExpAddText->setChecked(options->bExpAddText);
    // The width text above was formatted with this setting in force. It is remembered so that
    // BtnOKClick can read the text back under the same rule, even if the setting has changed in
    // between.
    m_bConvertFeetAtOpen = options->bConvertFeetInEdit;
}

// Passes each entry to a short-lived reader working on this dialog's own code list and combo, so
// nothing is kept between calls except what lands in those two.
bool CHmOptionsDlg::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    return CHmFormLangCountryReader(m_CountryCodes, CbCountry).OnReadIniValue(key, value, reader);
}

// The country codes are read first because the second call takes them as input. The width is
// measured last, when the list has its items.
void CHmOptionsDlg::InitLanguages()
{
    CHmFormLangCountryReader::ReadCountries(m_CountryCodes, CbCountry);
    HM_FillLanguageAndCountry(LsLang, CbCountry, m_CountryCodes);
    LsLang->setMinimumWidth(LsLang->sizeHintForColumn(0) + 30);
}

// Writes all pages into the settings in place, then switches the language, applies the view
// options, closes the dialog and redraws. Nothing here refuses the input, so OK closes the dialog
// in every case.
void CHmOptionsDlg::BtnOKClick()
{
    CHmOptions* options = HM_GetOptions();
    options->nDefFillColor = static_cast<int>(ImgFill->GetColor());
    options->nDefTextColor = static_cast<int>(ImgTextColor->GetColor());
    options->nDefLineColor = static_cast<int>(ImgLine->GetColor());
    options->nDefWallColor = static_cast<int>(ImgWallColor->GetColor());
    options->sFloorAppear = m_FloorAppearance.SaveToString(nullptr);
    options->nDefFillStyle = m_nFillStyle;
    options->nDefWallFillStyle = m_nWallFillStyle;
    options->nDefMeasLineEnds = SegmLineEnds->selectedIndex();
    // Stored before the width is read, because the reading below interprets the typed number in
    // this unit: after a switch of the combo, the same digits mean a length in the newly chosen
    // unit.
    options->nDefMeasLineWidthUnit = CbMeasLineWidthUnit->currentIndex();
    {
        // The width is read under the feet conversion in force when the dialog
        // opened: the new value of that setting is written further down.
        const bool convertNow = options->bConvertFeetInEdit;
        // The conversion is switched through the global setting itself, for the one call below,
        // and put back right after it.
        options->bConvertFeetInEdit = m_bConvertFeetAtOpen;
        options->dDefMeasLineWidth = HM_DblReadText(CHmString(EdMeasLineWidth->text()), options->dDefMeasLineWidth,
                                                    nullptr, options->nDefMeasLineWidthUnit);
        options->bConvertFeetInEdit = convertNow;
    }
    options->bAutoOpenLastProject = ChkAutoOpenLast->isChecked();
    options->bMoveNonSelected = ChkMoveNonSelected->isChecked();
    options->bExpIn100 = ChkExport100->isChecked();
    options->bExpAddText = ChkExpAddText->isChecked();
    // A combo without a selection reports -1, so the index is checked before it is used on the
    // name table, with unit 1 as the fallback.
    const int unit = CbDefUnit->currentIndex();
    options->sDefaultUnit = CHmUnits::sUnitEngText[unit >= 0 && unit < CHmUnits::kUnitCount ? unit : 1];
    options->bShowUserLibCaptions = ChkShowUserLibCaptions->isChecked();
    options->bRotatedMeasLineCaption = ChkMeasLineRotated->isChecked();
    options->bShowObjPositionsInGui = ChkShowObjPositions->isChecked();
    options->bUseIntegratedCalc = ChkUseCalculator->isChecked();
    options->bConvertFeetInEdit = ChkConvertFeet->isChecked();
    // The field is read even while it is disabled. Clearing the box over a 10 stores -10, and the
    // next opening shows 10 again beside a cleared box.
    options->nAutoSaveInterval = ReadInterval(options->nAutoSaveInterval, ChkAutoSave, EdAutoSave);
    options->nAutoCheckVersionInterval =
        ReadInterval(options->nAutoCheckVersionInterval, ChkCheckVersion, EdCheckVersion);
    options->sDefCaptionFont = m_CaptionFont.SaveToString();
    options->sDefCaptionPrintFont = m_PrintCaptionFont.SaveToString();

    CHmLocalize* loc = HM_GetLoc();
    if (QListWidgetItem* item = LsLang->currentItem())
    {
        // The language is identified by the id kept in the item's user data, not by its row, so
        // the order of the list is free to change.
        const int id = item->data(Qt::UserRole).toInt();
        // The tests run from left to right: an unchanged language is not selected again, and the
        // window is retranslated only after the selection has succeeded. Without the callback the
        // language is still selected.
        if (id != loc->GetSelectedLanguageID() && loc->SelectLanguageID(id) && m_Services.localizeApp)
            m_Services.localizeApp();
    }
    // Relies on the list of codes having one entry per combo item. With no selection the index is
    // -1 and the stored country stays untouched; the sign is tested before the cast to size_t.
    const int country = CbCountry->currentIndex();
    if (country >= 0 && country < static_cast<int>(m_CountryCodes.size()))
        options->sCountry = m_CountryCodes[static_cast<size_t>(country)];
    // On a desktop the view page is hidden, so its boxes still hold what was loaded at opening and
    // that state is written back.
    ApplyViewOptions();
    accept();
    // Redrawn after all settings are stored, so the view and the status bar pick up the new
    // colours, fonts and units together.
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->RefreshMainViewStatusBar();
}

void CHmOptionsDlg::BtnHelpClick()
{
    // Without a core the Help button does nothing.
    if (CHmAppCore* core = HM_GetCore())
        core->OpenHelpTopic(29);
}

void CHmOptionsDlg::ChkAutoSaveClick()
{
    // Disabling leaves the text in the field, and that text is what ReadInterval later stores with
    // a minus sign.
    EdAutoSave->setEnabled(ChkAutoSave->isChecked());
}

void CHmOptionsDlg::ChkCheckVersionClick()
{
    EdCheckVersion->setEnabled(ChkCheckVersion->isChecked());
}

// Runs on every click of a view box and once more on OK. It writes all five switches each time,
// whichever was clicked, so the boxes must already be filled from the settings.
void CHmOptionsDlg::ApplyViewOptions()
{
    CHmOptions* options = HM_GetOptions();
    // A missing core skips just the black and white switch; the other four live in the options and
    // are still written.
    if (CHmAppCore* core = HM_GetCore())
        core->m_bBlackAndWhite = ChkDrawBW->isChecked();
    options->bDrawFloorTextures = ChkDrawFloorTextures->isChecked();
    options->bShowGrid = ChkShowGrid->isChecked();
    options->bShowGridLabels = ChkShowGridLabels->isChecked();
    options->bShowCaptions = ChkShowCaptions->isChecked();
    if (m_Services.checkAction)
    {
        // Command codes and boxes are paired by position, and the loop sets each command's check
        // mark to the state of its box, so menu and dialog agree.
        const int codes[5] = {108, 110, 111, 112, 113};
        const QCheckBox* boxes[5] = {ChkDrawBW, ChkDrawFloorTextures, ChkShowGrid, ChkShowGridLabels,
                                     ChkShowCaptions};
        for (int i = 0; i < 5; ++i)
            m_Services.checkAction(codes[i], boxes[i]->isChecked());
    }
    // One redraw after all switches are written, so no half-changed state is drawn.
    g_pAppHelper->DrawRoom(nullptr);
}
