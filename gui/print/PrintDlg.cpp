// The print dialog's form, its construction, the loading and storing of the
// settings, the enabling rules, the fonts, the page-layout files and the
// hand-over to the print-area editing.

#include "print/PrintDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QPrinter>
#include <QRadioButton>

#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "print/PrintDlgForm.h"
#include "widgets/FileDialog.h"
#include "widgets/FixedDialog.h"

// The printer of the dialog closed last; reject() stores it here so that it outlives the dialog.
QPrinterInfo g_aSelPrinter;
// Optional hook that BtnHeaderEditClick() runs after saving the settings and before the
// page-layout editor starts.
std::function<void()> CHmPrintDlg::s_fnBeforeHandOver;

namespace
{
// Turns a known section into the index that the LocalizeDlg calls expect.
int Section(CHmLocalize::EKnownSection section)
{
    return HM_GetLoc()->m_nSectionIdx[section];
}

CHmString PrintText(int item, const char* english)
{
    return HM_GetLoc()->LocalizeDlgString(Section(CHmLocalize::ePrintDlg), item, english);
}

// Empty when the project has no file name yet; the constructor then falls back to a "Room
// (untitled)" title.
CHmString ProjectFileTitle()
{
    return HM_GetCore()->m_sProjectPath.ExtractFileTitleWithoutExt();
}
} // namespace

// The order matters: texts and list entries come first, then the connections, then the stored
// settings, and last the enabling rules. m_bBusy stays set until the widgets are filled, so that
// the guarded handlers do not refresh a half-built dialog.
CHmPrintDlg::CHmPrintDlg(QWidget* parent) : QDialog(parent), m_pUi(std::make_unique<Ui_CHmPrintDlg>())
{
    Ui_CHmPrintDlg& ui = *m_pUi;
    ui.setupUi(this);
    setWindowFlags((windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)) |
                   Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    m_bBusy = true;
    m_sPdfFile = "~/test.pdf";
    Localize();

    // The list position is the stored orientation, 0 for portrait and 1 for landscape. The lists
    // are filled before Connect(), since the first entry added to an empty box already changes its
    // current index.
    ui.CbOrientation->addItem(PrintText(5, "Portrait"));
    ui.CbOrientation->addItem(PrintText(6, "Landscape"));
    static const char* const kPaperNames[] = {"A4",     "A3",     "A2",     "A1",     "A0",     "Letter",
                                              "Legal",  "Executive", "Tabloid", "AnsiC", "AnsiD", "AnsiE",
                                              "JIS B5", "JIS B4", "JIS B3", "JIS B2", "JIS B1", "JIS B0",
                                              "B5",     "B4",     "B3",     "B2",     "B1",     "B0"};
    for (const char* name : kPaperNames)
        ui.CbPaperSize->addItem(name);
    // The long text names the method; the box shows the words before it.
    QString multi = PrintText(26, "Print over more pages (vector method)");
    // "Print over more pages (vector method)" becomes "Print over more pages". A translation
    // without a bracket stays whole, as does one that begins with it.
    const qsizetype cut = multi.indexOf(" (");
    if (cut > 0)
        multi.truncate(cut);
    ui.ChkMultiPage->setText(multi);

    Connect();
    // eventFilter() draws the preview and follows the mouse over it from here on.
    ui.ImgPreview->installEventFilter(this);
    if (layoutDirection() == Qt::RightToLeft)
        ui.LbUnit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_Calc.SetProjectArea();
    // These fonts are defaults: LoadPrintConfig() replaces them only where the project holds a
    // font string, so they must be set before it runs.
    m_TitleFont = CHmFont();
    m_TitleFont.m_sFace = "Arial";
    m_TitleFont.m_dSize = 17;
    m_TitleFont.m_bBold = true;
    m_NotesFont = CHmFont();
    m_NotesFont.m_sFace = "Arial";
    m_NotesFont.m_dSize = 11;
    // A scale of zero or below stands for fitting the page. Set before loading, it also holds when
    // there is no project.
    m_Calc.m_Settings.m_dScale = -1.0;
    LoadPrintConfig(HM_GetCore()->m_pProject);

    CreatePrinter();
    CHmOptions* options = HM_GetOptions();
    // The page-layout file comes from the program options and not from the project, so it is
    // shared between projects.
    m_sLayoutFile = options->sPrintCustomLayoutFile;

    const bool editor = EditorActive();
    // While an editor is active, neither a print area nor a page layout can be chosen, so the
    // boxes are cleared as well as disabled.
    if (editor)
        ui.ChkPrintArea->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.ChkPrintArea, ui.BtnSelectPrintArea, ui.ChkHeader,
                                                      ui.BtnHeaderNew, ui.BtnHeaderOpen})
        w->setEnabled(!editor);
    ui.BtnHeaderEdit->setEnabled(!editor && !m_sLayoutFile.IsEmpty());
    ui.ChkHeader->setChecked(!editor && options->bPrintCustomLayout);
    UpdateHeaderFilename();

    // Each setText() below fires textChanged, whose handlers clear these flags. They are kept here
    // and put back afterwards, or a generated text would pass for one the user typed and be stored
    // in the project.
    const bool autoTitle = m_bAutoTitle, autoNote1 = m_bAutoNote1;
    if (ui.EdTitle->text().isEmpty() || m_bAutoTitle)
    {
        ui.EdTitle->setText(ProjectFileTitle());
        if (ui.EdTitle->text().isEmpty())
        {
            CHmLocalize* loc = HM_GetLoc();
            ui.EdTitle->setText(loc->LocalizeMessage(17, "Room") + " (" + loc->LocalizeMessage(8, "untitled") + ")");
        }
    }
    // The note is generated only when the option asks for it, and a note that came from the
    // project is left alone.
    if (options->bExpAddText && (ui.EdNote1->text().isEmpty() || m_bAutoNote1))
    {
        const CHmProject* project = HM_GetCore()->m_pProject;
        if (project)
        {
            // The unit picks a text by index, so a stored value outside the range is pulled to the
            // nearest valid one; -1 becomes 0.
            const int unit = std::clamp(project->m_nUnit, 0, CHmUnits::kUnitCount - 1);
            ui.EdNote1->setText(HM_GetLoc()->LocalizeMessage(41, "Project dimensions") + ": " +
                                CHmString(project->m_dWidth) + "x" + CHmString(project->m_dHeight) + " " +
                                CHmUnits::GetUnitText(unit));
        }
    }
    // The program option takes precedence over the scale setting that LoadPrintConfig() has just
    // put into this box.
    ui.ChkScale->setChecked(options->bPrintScale);
    m_bAutoTitle = autoTitle;
    m_bAutoNote1 = autoNote1;

    // setChecked() does not emit clicked, so the handlers have not run for the loaded states. They
    // are called by hand once the guard is down, to enable the right widgets and bring the preview
    // up to date.
    m_bBusy = false;
    ChkTitleClick();
    RbScaleClick();
    ChkPrintAreaClick();
    ChkMultiPageClick();
    HM_FitFixedDialog(this);
}

// Defined here because m_pUi deletes a Ui_CHmPrintDlg, which needs the complete type from
// PrintDlgForm.h.
CHmPrintDlg::~CHmPrintDlg() = default;

// An item number counts within the section passed with it, and several labels borrow their text
// from other dialogs or the main menu. The list entries and the text of ChkMultiPage are set in
// the constructor, so another call here would leave them unchanged.
void CHmPrintDlg::Localize()
{
    Ui_CHmPrintDlg& ui = *m_pUi;
    CHmLocalize* loc = HM_GetLoc();
    const int p = Section(CHmLocalize::ePrintDlg);
    setWindowTitle(PrintText(1, "Print"));
    loc->LocalizeDlgItem(p, 2, ui.BoxPrinter);
    loc->LocalizeDlgItem(p, 7, ui.BtnSetup);
    loc->LocalizeDlgItem(p, 4, ui.LbOrientation);
    loc->LocalizeDlgItem(Section(CHmLocalize::eExportHTMLDlg), 14, ui.LbPaperSize);
    loc->LocalizeDlgItem(p, 15, ui.BoxImageScale);
    loc->LocalizeDlgItem(p, 40, ui.ChkPrintArea);
    loc->LocalizeDlgItem(p, 16, ui.RbMaximize);
    loc->LocalizeDlgItem(p, 22, ui.LbPageBorder);
    loc->LocalizeDlgItem(p, 29, ui.ChkCenterHorz);
    loc->LocalizeDlgItem(p, 30, ui.ChkCenterVert);
    loc->LocalizeDlgItem(p, 32, ui.BoxPrintRange);
    loc->LocalizeDlgItem(p, 33, ui.RbRangeAll);
    loc->LocalizeDlgItem(p, 34, ui.RbRangePages);
    loc->LocalizeDlgItem(p, 35, ui.LbPrintRangeHint);
    loc->LocalizeDlgItem(p, 18, ui.BoxPrintAttr);
    loc->LocalizeDlgItem(p, 8, ui.ChkPrintInColor);
    loc->LocalizeDlgItem(p, 27, ui.ChkCropmarks);
    loc->LocalizeDlgItem(p, 9, ui.BoxLayout);
    const int menu = Section(CHmLocalize::eMainMenu);
    loc->LocalizeDlgItem(menu, 4, ui.BtnHeaderOpen);
    loc->LocalizeDlgItem(menu, 3, ui.BtnHeaderNew);
    loc->LocalizeDlgItem(menu, 42, ui.BtnHeaderEdit);
    loc->LocalizeDlgItem(menu, 97, ui.ChkComment);
    loc->LocalizeDlgItem(p, 10, ui.ChkTitle);
    loc->LocalizeDlgItem(p, 12, ui.ChkScale);
    loc->LocalizeDlgItem(p, 31, ui.ChkScaleTextGrid);
    loc->LocalizeDlgItem(p, 13, ui.ChkNote1);
    loc->LocalizeDlgItem(p, 14, ui.ChkNote2);
    const int label = Section(CHmLocalize::eLabelPropertiesDlg);
    loc->LocalizeDlgItem(label, 3, ui.BtnFontTitle);
    loc->LocalizeDlgItem(label, 3, ui.BtnFontNote);
    loc->LocalizeDlgItem(Section(CHmLocalize::eObjectPropertiesDlg), 9, ui.BoxPreview);
    ui.BtnSelectPrintArea->setText(loc->LocalizeMessage(150, "Define") + "...");
    loc->LocalizeButtonBox(ui.buttonBox);
    // The ratio is finished by the edit field: with 50 typed in, the user reads "Scale: 1 : 50".
    ui.RbScale->setText(PrintText(17, "Scale:") + " 1 :");
}

// The choice of signal decides what loading sets off. clicked and textEdited come from the user
// only, while textChanged and currentIndexChanged also fire when code sets a value, so handlers on
// those two must cope with calls during the filling.
void CHmPrintDlg::Connect()
{
    Ui_CHmPrintDlg& ui = *m_pUi;
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &CHmPrintDlg::BtnOKClick);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &CHmPrintDlg::reject);
    connect(ui.buttonBox, &QDialogButtonBox::helpRequested, this, &CHmPrintDlg::BtnHelpClick);
    connect(ui.BtnSetup, &QPushButton::clicked, this, &CHmPrintDlg::BtnSetupClick);
    // The comment box has no edit field of its own; it shares this handler for the refresh at its
    // end.
    for (QCheckBox* box : {ui.ChkTitle, ui.ChkNote1, ui.ChkNote2, ui.ChkComment})
        connect(box, &QCheckBox::clicked, this, &CHmPrintDlg::ChkTitleClick);
    // textEdited keeps LoadPrintConfig() from setting off the handler when it writes the stored
    // border.
    connect(ui.EdPageBorder, &QLineEdit::textEdited, this, &CHmPrintDlg::ChkTitleClick);
    connect(ui.EdTitle, &QLineEdit::textChanged, this, &CHmPrintDlg::EdTitleChange);
    connect(ui.EdNote1, &QLineEdit::textChanged, this, &CHmPrintDlg::EdNote1Change);
    connect(ui.ChkScale, &QCheckBox::clicked, this, &CHmPrintDlg::ChkScaleClick);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             ui.RbScale, ui.RbMaximize, ui.RbRangeAll, ui.RbRangePages, ui.ChkPrintInColor, ui.ChkScaleTextGrid,
             ui.ChkScaleTextScale, ui.ChkCropmarks})
        connect(b, &QAbstractButton::clicked, this, &CHmPrintDlg::RbScaleClick);
    connect(ui.EdPrintInScale, &QLineEdit::textChanged, this, &CHmPrintDlg::EdPrintInScaleChange);
    connect(ui.BtnFontTitle, &QPushButton::clicked, this, &CHmPrintDlg::BtnFontTitleClick);
    connect(ui.BtnFontNote, &QPushButton::clicked, this, &CHmPrintDlg::BtnFontNoteClick);
    connect(ui.ChkMultiPage, &QCheckBox::clicked, this, &CHmPrintDlg::ChkMultiPageClick);
    connect(ui.ChkCenterHorz, &QCheckBox::clicked, this, &CHmPrintDlg::ChkCenterHorzClick);
    connect(ui.ChkCenterVert, &QCheckBox::clicked, this, &CHmPrintDlg::ChkCenterHorzClick);
    // Title and notes refresh the dialog when the user leaves the field or presses Enter, not at
    // each keystroke.
    for (QLineEdit* edit : {ui.EdTitle, ui.EdNote1, ui.EdNote2})
        connect(edit, &QLineEdit::editingFinished, this, &CHmPrintDlg::ChkCenterHorzClick);
    connect(ui.EdPrintRange, &QLineEdit::textChanged, this, &CHmPrintDlg::EdPrintRangeChange);
    connect(ui.CbOrientation, &QComboBox::currentIndexChanged, this, &CHmPrintDlg::CbOrientationChange);
    connect(ui.CbPaperSize, &QComboBox::currentIndexChanged, this, &CHmPrintDlg::CbPaperSizeChange);
    connect(ui.ChkPdf, &QCheckBox::clicked, this, &CHmPrintDlg::ChkPDFClicked);
    connect(ui.BtnHeaderOpen, &QPushButton::clicked, this, &CHmPrintDlg::BtnHeaderOpenClick);
    connect(ui.BtnHeaderNew, &QPushButton::clicked, this, &CHmPrintDlg::BtnHeaderNewClick);
    connect(ui.BtnHeaderEdit, &QPushButton::clicked, this, &CHmPrintDlg::BtnHeaderEditClick);
    connect(ui.ChkHeader, &QCheckBox::clicked, this, &CHmPrintDlg::ChkHeaderClick);
    connect(ui.BtnSelectPrintArea, &QPushButton::clicked, this, &CHmPrintDlg::BtnSelectPrintAreaClick);
    connect(ui.ChkPrintArea, &QCheckBox::clicked, this, &CHmPrintDlg::ChkPrintAreaClick);
}

// The constructor and ChkMultiPageClick() both ask this, so that neither enables the page-layout
// controls during editing.
bool CHmPrintDlg::EditorActive() const
{
    return HM_GetCore()->GetActiveEditor() != nullptr;
}

// ---- Settings ------------------------------------------------------------------------

void CHmPrintDlg::LoadPrintConfig(CHmProject* project)
{
    // Without a project the defaults set by the constructor stay in force.
    if (!project)
        return;
    Ui_CHmPrintDlg& ui = *m_pUi;
    if (!project->m_sPrintTitle.IsEmpty())
    {
        ui.EdTitle->setText(project->m_sPrintTitle);
        // The flag is cleared because a title stored in the project counts as the user's own;
        // SavePrintConfig() will write it back.
        m_bAutoTitle = false;
    }
    if (!project->m_sPrintNote1.IsEmpty())
    {
        ui.EdNote1->setText(project->m_sPrintNote1);
        m_bAutoNote1 = false;
    }
    // The second note is never generated, so it needs no flag and may be set to an empty text.
    ui.EdNote2->setText(project->m_sPrintNote2);
    if (!project->m_sPrintTitleFont.IsEmpty())
        m_TitleFont.LoadFromString(project->m_sPrintTitleFont);
    if (!project->m_sPrintNotesFont.IsEmpty())
        m_NotesFont.LoadFromString(project->m_sPrintNotesFont);

    CHmPrintConfig& cfg = m_Calc.m_Settings;
    // The settings string is unpacked into the calculator's settings first, and the widgets are
    // then filled from there.
    cfg.LoadFromString(project->m_sPrintSetup);
    ui.CbOrientation->setCurrentIndex(cfg.m_nOrientation != 0 ? 1 : 0);
    ui.ChkMultiPage->setChecked(cfg.m_bMultiPage);
    ui.ChkPrintInColor->setChecked(cfg.m_bColor);
    ui.ChkCropmarks->setChecked(cfg.m_bCropMarks);
    ui.ChkScale->setChecked(cfg.m_bScaleLine);
    // A stored -1 checks RbMaximize and leaves the scale field alone; a stored 50 checks RbScale
    // and writes 50 into the field.
    if (cfg.m_dScale <= 0)
        ui.RbMaximize->setChecked(true);
    else
    {
        ui.RbScale->setChecked(true);
        ui.EdPrintInScale->setText(HM_DblFormat(cfg.m_dScale, eHmDblPlain));
    }
    ui.ChkCenterHorz->setChecked(cfg.m_bCenterH);
    ui.ChkCenterVert->setChecked(cfg.m_bCenterV);
    ui.ChkScaleTextGrid->setChecked(cfg.m_bScaleTextGrid);
    ui.ChkScaleTextScale->setChecked(cfg.m_bScaleTextRatio);
    ui.ChkTitle->setChecked(cfg.m_bTitle);
    ui.ChkNote1->setChecked(cfg.m_bNote1);
    ui.ChkNote2->setChecked(cfg.m_bNote2);
    ui.ChkComment->setChecked(cfg.m_bComment);
    ui.ChkPrintArea->setChecked(cfg.m_bPrintArea);
    ui.EdPageBorder->setText(CHmString(cfg.m_dPageBorder));
}

// Writes to three places: the calculator's settings, the program options and the project. Without
// a project the first two are still updated. It runs on reject() and before either editor takes
// over.
void CHmPrintDlg::SavePrintConfig(CHmProject* project)
{
    Ui_CHmPrintDlg& ui = *m_pUi;
    CHmPrintConfig& cfg = m_Calc.m_Settings;
    cfg.m_nOrientation = ui.CbOrientation->currentIndex() != 0 ? 1 : 0;
    cfg.m_bMultiPage = ui.ChkMultiPage->isChecked();
    cfg.m_bColor = ui.ChkPrintInColor->isChecked();
    cfg.m_bCropMarks = ui.ChkCropmarks->isChecked();
    cfg.m_bScaleLine = ui.ChkScale->isChecked();
    // The negative value is what LoadPrintConfig() turns back into RbMaximize.
    if (ui.RbMaximize->isChecked())
        cfg.m_dScale = -1.0;
    else
        cfg.m_dScale = DblRead(CHmString(ui.EdPrintInScale->text()), cfg.m_dScale);
    cfg.m_nPrintMethod = 0;
    cfg.m_bCenterH = ui.ChkCenterHorz->isChecked();
    cfg.m_bCenterV = ui.ChkCenterVert->isChecked();
    cfg.m_bScaleTextGrid = ui.ChkScaleTextGrid->isChecked();
    cfg.m_bScaleTextRatio = ui.ChkScaleTextScale->isChecked();
    cfg.m_bTitle = ui.ChkTitle->isChecked();
    cfg.m_bNote1 = ui.ChkNote1->isChecked();
    cfg.m_bNote2 = ui.ChkNote2->isChecked();
    cfg.m_sTitle = CHmString(ui.EdTitle->text());
    cfg.m_sNote1 = CHmString(ui.EdNote1->text());
    cfg.m_sNote2 = CHmString(ui.EdNote2->text());
    cfg.m_bComment = ui.ChkComment->isChecked();
    cfg.m_bPrintArea = ui.ChkPrintArea->isChecked();

    CHmOptions* options = HM_GetOptions();
    options->bPrintCustomLayout = ui.ChkHeader->isChecked();
    options->sPrintCustomLayoutFile = m_sLayoutFile;
    options->nPaperOrientation = cfg.m_nOrientation;
    options->bPrintToPDF = ui.ChkPdf->isChecked();
    options->nPrintPaperSize = GetQPapeSizeFromCombo();

    if (!project)
        return;
    // A generated title is not stored, so the project keeps no title and a later dialog can build
    // one from the file name of that time. The first note follows the same rule.
    if (!m_bAutoTitle)
        project->m_sPrintTitle = cfg.m_sTitle;
    if (!m_bAutoNote1)
        project->m_sPrintNote1 = cfg.m_sNote1;
    project->m_sPrintNote2 = cfg.m_sNote2;
    project->m_sPrintSetup = cfg.SaveToString();
    const CHmString titleFont = m_TitleFont.SaveToString();
    const CHmString notesFont = m_NotesFont.SaveToString();
    // A font that differs from the project's also becomes the program default. The comparison has
    // to come before the project's strings are overwritten below, or it would find no difference.
    if (titleFont != project->m_sPrintTitleFont)
        options->sDefPrintTitleFont = titleFont;
    if (notesFont != project->m_sPrintNotesFont)
        options->sDefPrintNoteFont = notesFont;
    project->m_sPrintTitleFont = titleFont;
    project->m_sPrintNotesFont = notesFont;
}

// ---- Enabling rules ------------------------------------------------------------------

void CHmPrintDlg::ChkTitleClick()
{
    // The constructor calls this again after clearing m_bBusy, so nothing is lost by leaving
    // early.
    if (m_bBusy)
        return;
    Ui_CHmPrintDlg& ui = *m_pUi;
    ui.EdTitle->setEnabled(ui.ChkTitle->isChecked());
    ui.EdNote1->setEnabled(ui.ChkNote1->isChecked());
    ui.EdNote2->setEnabled(ui.ChkNote2->isChecked());
    FillPrinterProps();
}

// Runs for code as well as for typing, and has no busy check; whoever sets a generated title must
// restore the flag afterwards.
void CHmPrintDlg::EdTitleChange()
{
    m_bAutoTitle = false;
}

void CHmPrintDlg::EdNote1Change()
{
    m_bAutoNote1 = false;
}

// The option is written at once and not only on saving. Both dependent boxes follow the main one,
// so switching it off and on again checks both, whatever they were before.
void CHmPrintDlg::ChkScaleClick()
{
    Ui_CHmPrintDlg& ui = *m_pUi;
    const bool on = ui.ChkScale->isChecked();
    HM_GetOptions()->bPrintScale = on;
    for (QCheckBox* box : {ui.ChkScaleTextGrid, ui.ChkScaleTextScale})
    {
        box->setEnabled(on);
        box->setChecked(on);
    }
    FillPrinterProps();
}

// Scale, range and colour choices only need a new preview; the enabled state of other widgets does
// not depend on them.
void CHmPrintDlg::RbScaleClick()
{
    if (!m_bBusy)
        ShowPreview();
}

void CHmPrintDlg::EdPrintInScaleChange()
{
    if (!m_bBusy)
        ShowPreview();
}

// Crop marks and the page range belong to printing over several pages and are enabled only then.
// There is no busy check, so a call always applies the rules.
void CHmPrintDlg::ChkMultiPageClick()
{
    Ui_CHmPrintDlg& ui = *m_pUi;
    const bool m = ui.ChkMultiPage->isChecked();
    ui.LbMaxScale->setEnabled(!m);
    ui.ChkCropmarks->setChecked(m);
    ui.ChkCropmarks->setEnabled(m);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.BoxPrintRange, ui.RbRangeAll, ui.RbRangePages,
                                                      ui.EdPrintRange, ui.LbPrintRangeHint})
        w->setEnabled(m);
    // Each switch falls back to printing all pages, so an earlier page range does not stay
    // selected unnoticed.
    ui.RbRangeAll->setChecked(true);
    if (m)
    {
        // A page layout frames one sheet; it has no meaning across several.
        ui.ChkHeader->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{ui.ChkHeader, ui.BtnHeaderOpen, ui.BtnHeaderNew,
                                                          ui.BtnHeaderEdit})
            w->setEnabled(false);
    }
    else if (!EditorActive())
    {
        // Reached only without an active editor; otherwise the state set by the constructor has to
        // stay. The layout box is enabled again but not checked again, which is left to the user.
        ui.ChkHeader->setEnabled(true);
        ui.BtnHeaderOpen->setEnabled(true);
        ui.BtnHeaderNew->setEnabled(true);
        ui.BtnHeaderEdit->setEnabled(!m_sLayoutFile.IsEmpty());
    }
    FillPrinterProps();
}

void CHmPrintDlg::ChkCenterHorzClick()
{
    FillPrinterProps();
}

void CHmPrintDlg::EdPrintRangeChange()
{
    Ui_CHmPrintDlg& ui = *m_pUi;
    // The field is enabled only for printing over several pages. Typing a range such as "2-3"
    // selects the pages button by itself; clearing the field leaves the buttons as they are.
    if (ui.EdPrintRange->isEnabled() && !ui.EdPrintRange->text().isEmpty())
    {
        ui.RbRangePages->setChecked(true);
        if (!m_bBusy)
            ShowPreview();
    }
}

void CHmPrintDlg::ChkHeaderClick()
{
    if (!m_bBusy)
        FillPrinterProps();
}

void CHmPrintDlg::ChkPrintAreaClick()
{
    Ui_CHmPrintDlg& ui = *m_pUi;
    // Set even while the dialog is busy, since the button must match the box in any case; only the
    // refresh below waits.
    ui.BtnSelectPrintArea->setEnabled(ui.ChkPrintArea->isChecked());
    if (!m_bBusy)
        FillPrinterProps();
}

// ---- Fonts ---------------------------------------------------------------------------

bool CHmPrintDlg::ChooseFont(CHmFont& font)
{
    QFont start;
    font.ToQFont(&start);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, this, QString(), QFontDialog::DontUseNativeDialog);
    // On cancel the font stays untouched, and the false result spares the callers a refresh.
    if (!ok)
        return false;
    font.FromQFont(&chosen);
    return true;
}

void CHmPrintDlg::BtnFontTitleClick()
{
    if (ChooseFont(m_TitleFont))
        FillPrinterProps();
}

void CHmPrintDlg::BtnFontNoteClick()
{
    if (ChooseFont(m_NotesFont))
        FillPrinterProps();
}

// ---- Page-layout files and the print area --------------------------------------------

void CHmPrintDlg::UpdateHeaderFilename()
{
    // Gives for example "Header, footer: none selected" as long as no file is chosen, so it has to
    // run after each change of m_sLayoutFile.
    const CHmString name =
        m_sLayoutFile.IsEmpty() ? PrintText(38, "none selected") : m_sLayoutFile.ExtractFileTitle();
    m_pUi->ChkHeader->setText(PrintText(37, "Header, footer") + ": " + name);
}

void CHmPrintDlg::BtnHeaderOpenClick()
{
    CHmLocalize* loc = HM_GetLoc();
    const CHmString file =
        CHmFileDialog::getOpenFileName(this, loc->LocalizeMessage(21, "Open saved project"),
                                       loc->LocalizeMessage(18, "Vellomar projects") + " (*.vep *.mst)");
    // An empty name means the user cancelled; the layout chosen before stays in use.
    if (file.IsEmpty())
        return;
    m_sLayoutFile = file;
    m_pUi->BtnHeaderEdit->setEnabled(true);
    UpdateHeaderFilename();
    FillPrinterProps();
    // A layout that is too large stays selected; the user is only warned.
    if (m_Calc.IsCustomPageLayoutLargerThenPage())
        g_pAppHelper->MsgBox(PrintText(39, "The loaded header/footer layout does not fit the current page size."),
                             loc->LocalizeMessage(33, "Warning"), HM_MB_ICONWARNING | HM_MB_OK, this,
                             HmMsgButton_None, HmMsgButton_None);
}

void CHmPrintDlg::BtnHeaderNewClick()
{
    CHmLocalize* loc = HM_GetLoc();
    const CHmString file =
        CHmFileDialog::getSaveFileName(this, PrintText(36, "New Page Layout"), PrintText(9, "Page Layout") + ".vep",
                                       loc->LocalizeMessage(18, "Vellomar projects") + " (*.vep)");
    if (file.IsEmpty())
        return;
    m_sLayoutFile = file;
    m_pUi->BtnHeaderEdit->setEnabled(true);
    UpdateHeaderFilename();
    // An empty project is written first, so that the editor has a file to open under the new name.
    CHmProject empty;
    empty.SaveToFile(file, true, nullptr);
    // Goes straight on to editing, which also closes this dialog.
    BtnHeaderEditClick();
}

// The settings are saved before the hook and the editor run, so both find the current state.
// Closing comes last, because the page description below must live until the editor has started.
void CHmPrintDlg::BtnHeaderEditClick()
{
    if (m_sLayoutFile.IsEmpty())
        return;
    SavePrintConfig(HM_GetCore()->m_pProject);
    if (s_fnBeforeHandOver)
        s_fnBeforeHandOver();
    // The editor takes what it needs of the page while it activates; the
    // dialog's copy ends with the dialog.
    CHmPrintPageInfo page = PageInfoForLayout();
    HM_GetCore()->ActivatePageLayoutEditor(true, false, m_sLayoutFile, &page);
    reject();
}

// Describes the printable part of the sheet: a page width of 5000 with margins of 100 on both
// sides gives 4800. Width and height lose their fraction in the cast, while the margins keep
// theirs.
CHmPrintPageInfo CHmPrintDlg::PageInfoForLayout() const
{
    CHmPrintPageInfo page;
    const CHmDRect& margins = m_Calc.m_HardwareMargins;
    page.m_nWidth = static_cast<int>(m_Calc.m_dPageWidth - margins.left - margins.right);
    page.m_nHeight = static_cast<int>(m_Calc.m_dPageHeight - margins.top - margins.bottom);
    page.m_nResX = m_Calc.m_nResX;
    page.m_nResY = m_Calc.m_nResY;
    page.m_dLeftMargin = margins.left;
    page.m_dTopMargin = margins.top;
    page.m_dRightMargin = margins.right;
    page.m_dBottomMargin = margins.bottom;
    return page;
}

void CHmPrintDlg::BtnSelectPrintAreaClick()
{
    // Saved before the editor starts, so that the choices made here are in place when the dialog
    // is opened again.
    SavePrintConfig(HM_GetCore()->m_pProject);
    // The editor starts from a copy of the stored area; the main window
    // stores what the user picked and opens the dialog again.
    CHmDRect area = m_Calc.m_Settings.m_PrintArea;
    HM_GetCore()->ActivatePrintAreaEditor(area);
    reject();
}

// ---- Closing -------------------------------------------------------------------------

void CHmPrintDlg::reject()
{
    // Cancelling does not discard anything: Escape, the close button and the hand-overs to the
    // editors all come through here and store the settings.
    SavePrintConfig(HM_GetCore()->m_pProject);
    // Without a printer the earlier choice in g_aSelPrinter is kept.
    if (m_pPrinter)
        g_aSelPrinter = QPrinterInfo(*m_pPrinter);
    QDialog::reject();
}

void CHmPrintDlg::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(28);
}

bool CHmPrintDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pUi->ImgPreview)
    {
        // Returning true keeps the event from the widget, so its own painting does not cover the
        // preview.
        if (event->type() == QEvent::Paint)
        {
            ImgPreviewPaint();
            return true;
        }
        if (event->type() == QEvent::MouseMove)
        {
            const QPointF pos = static_cast<QMouseEvent*>(event)->position();
            // The position has fractions and is rounded to the nearest pixel: 12.6 becomes 13.
            ImgPreviewMouseMove(static_cast<int>(std::lround(pos.x())), static_cast<int>(std::lround(pos.y())));
            return true;
        }
    }
    // Whatever is not handled above takes the normal way, including other events of the preview.
    return QDialog::eventFilter(watched, event);
}
