/*
 * Lets the user choose the fields and separators of the copied object listing and keeps the choice
 * as one string in the options. The string has five fields, each ended by "~": six component
 * digits, the size separator, the position separator, a flags number and the column separator. The
 * constructor builds the widgets, translates them and fills them from that string; OK collects the
 * separators, writes the string back and closes. The export reads the same string through a
 * separate parser, so the writer and both readers must agree on the order of fields.
 */
#include "print/PartListExportDlg.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "print/PartListForm.h"

namespace
{
constexpr int kExportCommand = 36;

// Empty fields between two marks are kept, but nothing is added after a closing mark: "a~~b~"
// gives "a", "" and "b". An empty text gives no fields at all, so callers check the size before
// they index.
std::vector<std::string> SplitFields(const CHmString& text)
{
    std::vector<std::string> fields;
    const std::string& s = text.str();
    size_t start = 0;
    for (size_t at = s.find('~'); at != std::string::npos; at = s.find('~', start))
    {
        fields.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    // Text after the last "~" still counts as a field, so a string without its closing mark loses
    // nothing.
    if (start < s.size())
        fields.push_back(s.substr(start));
    return fields;
}

// std::stoi throws when the text starts with no number or the number does not fit an int; that
// becomes false, with value left as it was. Characters after the number are ignored, so "3a" reads
// as 3.
bool ReadNumber(const std::string& text, int& value)
{
    try
    {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used > 0;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

int Section(CHmLocalize::EKnownSection s) { return HM_GetLoc()->m_nSectionIdx[s]; }
} // namespace

// Removes every colon, not just a final one, so that captions of the properties dialog can serve
// as column headings and check box texts.
CHmString HM_WithoutColons(const CHmString& text)
{
    std::string s = text.str();
    std::erase(s, ':');
    return CHmString(std::move(s));
}

// Fields that are absent keep the defaults of the structure. For example "110000~x~, ~1~;~" turns
// on width and length, joins sizes with "x" and positions with ", ", asks for headings without
// rotation, and parts columns with ";".
SHmListExportOptions SHmListExportOptions::Parse(const CHmString& stored)
{
    SHmListExportOptions o;
    const std::vector<std::string> f = SplitFields(stored);
    // Once there is a first field it decides all six components: digits 0 to 2 are width, length
    // and height, 3 to 5 are X, Y and Z. A field that is too short switches the remaining ones
    // off.
    if (f.size() > 0)
        for (size_t k = 0; k < 6; ++k)
            o.components[k] = k < f[0].size() && f[0][k] == '1';
    if (f.size() > 1)
        o.sizeSep = f[1];
    if (f.size() > 2)
        o.posSep = f[2];
    int flags = 0;
    if (f.size() > 3 && ReadNumber(f[3], flags))
    {
        // Bit 1 is the headings and bit 2 the rotation, so 3 means both and 0 neither.
        o.headings = flags & 1;
        o.rotation = flags & 2;
    }
    if (f.size() > 4)
        o.colSep = f[4];
    return o;
}

// The texts set here are only starting values, most of them replaced by the constructor's
// translations. The widgets belong to the dialog through their Qt parents; this structure merely
// points to them.
void Ui_CHmPartListExportDlg::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName("CHmPartListExportDlg");
    dialog->resize(348, 423);
    dialog->setWindowTitle("Export Options");
    auto* layout = new QVBoxLayout(dialog);
    ChkColHeadings = new QCheckBox("Headings", dialog);
    ChkColHeadings->setObjectName("ChkColHeadings");
    layout->addWidget(ChkColHeadings);
    auto* colGrid = new QGridLayout();
    LbColSep = new QLabel("Separator:", dialog);
    RbColSepTab = new QRadioButton("Tab", dialog);
    RbColSepTab->setObjectName("RbColSepTab");
    RbColSepTab->setChecked(true);
    RbColSepCustom = new QRadioButton("Other", dialog);
    RbColSepCustom->setObjectName("RbColSepCustom");
    EdColSepCustom = new QLineEdit(dialog);
    EdColSepCustom->setObjectName("EdColSepCustom");
    EdColSepCustom->setMaximumWidth(60);
    colGrid->addWidget(LbColSep, 0, 0);
    colGrid->addWidget(RbColSepTab, 0, 1);
    colGrid->addWidget(RbColSepCustom, 1, 1);
    colGrid->addWidget(EdColSepCustom, 1, 2);
    layout->addLayout(colGrid);

    auto* row = new QHBoxLayout();
    // Builds one group box and hands its widgets back through the pointer arguments, so the size
    // and position boxes share one layout. A null extra means the box has no rotation check box.
    auto makeBox = [&](const char* name, const char* title, QCheckBox** a, QCheckBox** b, QCheckBox** c,
                       const char* ta, const char* tb, const char* tc, QCheckBox** all, QLabel** sepLabel,
                       QRadioButton** tab, QRadioButton** fixed, const char* fixedText, QRadioButton** custom,
                       QLineEdit** edit, QCheckBox** extra) {
        auto* box = new QGroupBox(title, dialog);
        box->setObjectName(name);
        auto* v = new QVBoxLayout(box);
        *a = new QCheckBox(ta, box);
        *b = new QCheckBox(tb, box);
        *c = new QCheckBox(tc, box);
        *all = new QCheckBox("Select All", box);
        *sepLabel = new QLabel("Separator:", box);
        *tab = new QRadioButton("Tab", box);
        *fixed = new QRadioButton(fixedText, box);
        (*fixed)->setChecked(true);
        *custom = new QRadioButton("Other", box);
        *edit = new QLineEdit(box);
        (*edit)->setMaximumWidth(60);
        // Names as "BoxSize" gives: "ChkSizeW", "RbSizeSepTab", "EdSizeSepCustom"...
        const QString part = QString(name).mid(3) == "Size" ? "Size" : "Pos";
        // "BoxPositions" without its first three letters is "Positions", not "Size", so it takes
        // the "Pos" names: ChkPosX, RbPosSepComma, EdPosSepCustom.
        const QString first = part == "Size" ? "W" : "X", second = part == "Size" ? "L" : "Y",
                      third = part == "Size" ? "H" : "Z";
        (*a)->setObjectName("Chk" + part + first);
        (*b)->setObjectName("Chk" + part + second);
        (*c)->setObjectName("Chk" + part + third);
        (*all)->setObjectName("Chk" + part + "All");
        (*sepLabel)->setObjectName("Lb" + part + "Sep");
        (*tab)->setObjectName("Rb" + part + "SepTab");
        (*fixed)->setObjectName("Rb" + part + "Sep" + (part == "Size" ? "X" : "Comma"));
        (*custom)->setObjectName("Rb" + part + "SepCustom");
        (*edit)->setObjectName("Ed" + part + "SepCustom");
        // The "Other" button is missing from this list because it shares a row with its edit
        // field, added below.
        for (QWidget* w : {static_cast<QWidget*>(*a), static_cast<QWidget*>(*b), static_cast<QWidget*>(*c),
                           static_cast<QWidget*>(*all), static_cast<QWidget*>(*sepLabel), static_cast<QWidget*>(*tab),
                           static_cast<QWidget*>(*fixed)})
            v->addWidget(w);
        auto* other = new QHBoxLayout();
        other->addWidget(*custom);
        other->addWidget(*edit);
        v->addLayout(other);
        if (extra)
        {
            *extra = new QCheckBox("Rotation", box);
            (*extra)->setObjectName("ChkRotation");
            v->addWidget(*extra);
        }
        row->addWidget(box);
        return box;
    };
    BoxSize = makeBox("BoxSize", "Sizes", &ChkSizeW, &ChkSizeL, &ChkSizeH, "Width", "Length", "Height", &ChkSizeAll,
                      &LbSizeSep, &RbSizeSepTab, &RbSizeSepX, "x", &RbSizeSepCustom, &EdSizeSepCustom, nullptr);
    BoxPositions = makeBox("BoxPositions", "Positions", &ChkPosX, &ChkPosY, &ChkPosZ, "x", "y", "z", &ChkPosAll,
                           &LbPosSep, &RbPosSepTab, &RbPosSepComma, ",", &RbPosSepCustom, &EdPosSepCustom,
                           &ChkRotation);
    layout->addLayout(row);
    LbColSep->setObjectName("LbColSep");
    // The groups are exclusive, so checking one button clears the rest. The constructor relies on
    // this when it replaces the default choice, and BtnOKClick when it takes "Other" as whatever
    // remains.
    auto group = [dialog](std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(dialog);
        for (QRadioButton* b : buttons)
            g->addButton(b);
        return g;
    };
    GroupColSep = group({RbColSepTab, RbColSepCustom});
    GroupSizeSep = group({RbSizeSepTab, RbSizeSepX, RbSizeSepCustom});
    GroupPosSep = group({RbPosSepTab, RbPosSepComma, RbPosSepCustom});
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttonBox->setObjectName("buttonBox");
    layout->addWidget(buttonBox);
}

CHmPartListExportDlg::CHmPartListExportDlg(QWidget* parent)
    : QDialog(parent), m_pUi(std::make_unique<Ui_CHmPartListExportDlg>())
{
    Ui_CHmPartListExportDlg* ui = m_pUi.get();
    ui->setupUi(this);
    setWindowFlags((windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMaximizeButtonHint)) |
                   Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint);
    // The window shows the icon of the Export command it belongs to.
    if (CHmPartListForm::s_Hooks.findAction)
        if (QAction* action = CHmPartListForm::s_Hooks.findAction(kExportCommand))
            if (!action->icon().isNull())
                setWindowIcon(action->icon());

    CHmLocalize* loc = HM_GetLoc();
    const int s = Section(CHmLocalize::ePartListExportDlg);
    const int props = Section(CHmLocalize::eObjectPropertiesDlg);
    setWindowTitle(loc->LocalizeDlgString(s, 1, "Export Options"));
    loc->LocalizeDlgItem(s, 2, ui->BoxSize);
    loc->LocalizeDlgItem(s, 3, ui->BoxPositions);
    const QString separator = QString(loc->LocalizeDlgString(s, 4, "Separator")) + ":";
    for (QLabel* label : {ui->LbSizeSep, ui->LbPosSep, ui->LbColSep})
        label->setText(separator);
    for (QRadioButton* button : {ui->RbSizeSepTab, ui->RbPosSepTab, ui->RbColSepTab})
        loc->LocalizeDlgItem(s, 5, button);
    loc->LocalizeDlgItem(s, 6, ui->ChkColHeadings);
    ui->ChkSizeW->setText(HM_WithoutColons(loc->LocalizeDlgString(props, 5, "Width")));
    ui->ChkSizeL->setText(HM_WithoutColons(loc->LocalizeDlgString(props, 6, "Length")));
    ui->ChkSizeH->setText(HM_WithoutColons(loc->LocalizeDlgString(props, 26, "Height")));
    ui->ChkRotation->setText(HM_WithoutColons(loc->LocalizeDlgString(props, 8, "Rotation")));
    for (QCheckBox* box : {ui->ChkSizeAll, ui->ChkPosAll})
        loc->LocalizeDlgItem(Section(CHmLocalize::eMainMenu), 46, box);
    for (QRadioButton* button : {ui->RbPosSepCustom, ui->RbSizeSepCustom, ui->RbColSepCustom})
        loc->LocalizeDlgItem(Section(CHmLocalize::eLibrary), 10, button);
    loc->LocalizeButtonBox(ui->buttonBox);
    // Set after LocalizeButtonBox so that this text is the one that stays on the button.
    ui->buttonBox->button(QDialogButtonBox::Ok)
        ->setText(loc->LocalizeDlgString(Section(CHmLocalize::eMainMenu), 25, "Copy to Clipboard"));

    // Goes to BtnOKClick rather than straight to accept, because the choices must be stored before
    // the dialog closes.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmPartListExportDlg::BtnOKClick);
    // The clicked signal comes from the user's clicks and not from setChecked. With toggled,
    // "Select All" setting its boxes one by one would call back into the handler that recomputes
    // "Select All".
    for (QCheckBox* box : {ui->ChkPosX, ui->ChkPosY, ui->ChkPosZ})
        connect(box, &QCheckBox::clicked, this, &CHmPartListExportDlg::ChkPosXClick);
    connect(ui->ChkPosAll, &QCheckBox::clicked, this, &CHmPartListExportDlg::ChkPosAllClick);
    for (QCheckBox* box : {ui->ChkSizeW, ui->ChkSizeL, ui->ChkSizeH})
        connect(box, &QCheckBox::clicked, this, &CHmPartListExportDlg::ChkSizeWClick);
    connect(ui->ChkSizeAll, &QCheckBox::clicked, this, &CHmPartListExportDlg::ChkSizeAllClick);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Must follow setupUi, since it sets the check boxes directly. The separators only reach the
    // members here; the buttons are set further down.
    LoadFromString(HM_GetOptions()->sListExportOptions);
    for (CHmString* sep : {&m_sSizeSep, &m_sPosSep, &m_sColSep})
        if (sep->IsEmpty())
            *sep = ";";
    // Gives "Other" a usable text even when another button is chosen; showSeparator overwrites it
    // if the stored separator is a custom one.
    for (QLineEdit* edit : {ui->EdSizeSepCustom, ui->EdPosSepCustom, ui->EdColSepCustom})
        edit->setText(";");
    // A separator turns on its own button, or "Other" with itself as the text.
    auto showSeparator = [](const CHmString& sep, QRadioButton* tab, QRadioButton* fixed, const char* fixedText,
                            QRadioButton* custom, QLineEdit* edit) {
        if (sep == "\t")
            tab->setChecked(true);
        else if (fixed && sep == fixedText)
            fixed->setChecked(true);
        else
        {
            custom->setChecked(true);
            edit->setText(sep);
        }
    };
    showSeparator(m_sSizeSep, ui->RbSizeSepTab, ui->RbSizeSepX, "x", ui->RbSizeSepCustom, ui->EdSizeSepCustom);
    showSeparator(m_sPosSep, ui->RbPosSepTab, ui->RbPosSepComma, ", ", ui->RbPosSepCustom, ui->EdPosSepCustom);
    // Columns have no fixed button, so the null pointer sends anything but a tab to "Other".
    showSeparator(m_sColSep, ui->RbColSepTab, nullptr, nullptr, ui->RbColSepCustom, ui->EdColSepCustom);
    // Loading ticked the boxes without any click, so both "Select All" boxes are brought into line
    // by hand.
    ChkSizeWClick();
    ChkPosXClick();
    // The size is fixed only now, when the translated texts have settled how much room the widgets
    // need.
    adjustSize();
    setFixedSize(size());
}

CHmPartListExportDlg::~CHmPartListExportDlg() = default;

// Reads the fields as SHmListExportOptions::Parse does, but into widgets and members. A text of
// five characters or fewer is ignored and leaves everything as it was; SaveToString never writes
// fewer than twelve (six digits, five marks and a flags digit).
void CHmPartListExportDlg::LoadFromString(const CHmString& text)
{
    if (text.Length() <= 5)
        return;
    const std::vector<std::string> f = SplitFields(text);
    Ui_CHmPartListExportDlg* ui = m_pUi.get();
    // The order is that of the digits in the first field and must stay the same in SaveToString
    // and Parse.
    QCheckBox* boxes[6] = {ui->ChkSizeW, ui->ChkSizeL, ui->ChkSizeH, ui->ChkPosX, ui->ChkPosY, ui->ChkPosZ};
    if (f.size() > 0)
        for (size_t k = 0; k < 6; ++k)
            boxes[k]->setChecked(k < f[0].size() && f[0][k] == '1');
    if (f.size() > 1)
        m_sSizeSep = f[1];
    if (f.size() > 2)
        m_sPosSep = f[2];
    int flags = 0;
    if (f.size() > 3 && ReadNumber(f[3], flags))
    {
        ui->ChkColHeadings->setChecked(flags & 1);
        ui->ChkRotation->setChecked(flags & 2);
    }
    if (f.size() > 4)
        m_sColSep = f[4];
}

// Takes the check boxes from the widgets but the separators from the members, so BtnOKClick has to
// update the members first.
CHmString CHmPartListExportDlg::SaveToString() const
{
    const Ui_CHmPartListExportDlg* ui = m_pUi.get();
    CHmString out;
    for (const QCheckBox* box : {ui->ChkSizeW, ui->ChkSizeL, ui->ChkSizeH, ui->ChkPosX, ui->ChkPosY, ui->ChkPosZ})
        out += box->isChecked() ? "1" : "0";
    const int flags = (ui->ChkColHeadings->isChecked() ? 1 : 0) + (ui->ChkRotation->isChecked() ? 2 : 0);
    // The closing "~" keeps the fifth field present even when the column separator is empty:
    // SplitFields finds five fields in "110000~x~, ~1~~" but only four without the last mark.
    return out + "~" + m_sSizeSep + "~" + m_sPosSep + "~" + CHmString(flags) + "~" + m_sColSep + "~";
}

void CHmPartListExportDlg::BtnOKClick()
{
    Ui_CHmPartListExportDlg* ui = m_pUi.get();
    m_sSizeSep = ui->RbSizeSepTab->isChecked() ? CHmString("\t")
                 : ui->RbSizeSepX->isChecked() ? CHmString("x")
                                               : CHmString(ui->EdSizeSepCustom->text());
    // The button shows "," but stands for a comma and a space. The constructor compares with the
    // same ", ", otherwise a saved comma would come back as "Other".
    m_sPosSep = ui->RbPosSepTab->isChecked()     ? CHmString("\t")
                : ui->RbPosSepComma->isChecked() ? CHmString(", ")
                                                 : CHmString(ui->EdPosSepCustom->text());
    m_sColSep = ui->RbColSepTab->isChecked() ? CHmString("\t") : CHmString(ui->EdColSepCustom->text());
    // Stored before accept, as the caller builds the listing from the options as soon as exec
    // returns.
    HM_GetOptions()->sListExportOptions = SaveToString();
    accept();
}

void CHmPartListExportDlg::ChkSizeAllClick()
{
    const bool on = m_pUi->ChkSizeAll->isChecked();
    for (QCheckBox* box : {m_pUi->ChkSizeW, m_pUi->ChkSizeL, m_pUi->ChkSizeH})
        box->setChecked(on);
}

void CHmPartListExportDlg::ChkPosAllClick()
{
    const bool on = m_pUi->ChkPosAll->isChecked();
    for (QCheckBox* box : {m_pUi->ChkPosX, m_pUi->ChkPosY, m_pUi->ChkPosZ})
        box->setChecked(on);
}

// "Select All" is ticked only while all three are: with width and length on and height off it is
// cleared.
void CHmPartListExportDlg::ChkSizeWClick()
{
    m_pUi->ChkSizeAll->setChecked(m_pUi->ChkSizeW->isChecked() && m_pUi->ChkSizeL->isChecked() &&
                                  m_pUi->ChkSizeH->isChecked());
}

void CHmPartListExportDlg::ChkPosXClick()
{
    m_pUi->ChkPosAll->setChecked(m_pUi->ChkPosX->isChecked() && m_pUi->ChkPosY->isChecked() &&
                                 m_pUi->ChkPosZ->isChecked());
}
