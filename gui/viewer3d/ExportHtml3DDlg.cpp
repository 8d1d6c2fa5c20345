// "Export to Web Page": the dialog built in code, its option string and OK.

#include "viewer3d/ExportHtml3DDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "platform/AppHelperQt.h"
#include "foundation/Options.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/FixedDialog.h"

namespace
{
constexpr int kHelpTopic = 34;

CHmLocalize* Loc()
{
    return HM_GetLoc();
}
// The known-section value is not itself a section index: m_nSectionIdx translates it first.
QString Dlg(CHmLocalize::EKnownSection section, int item, const char* english)
{
    return Loc()->LocalizeDlgString(Loc()->m_nSectionIdx[section], item, english);
}
QString Html(int item, const char* english)
{
    return Dlg(CHmLocalize::eExportHTMLDlg, item, english);
}

QLineEdit* NarrowEdit(int width)
{
    auto* edit = new QLineEdit;
    edit->setMaximumWidth(width);
    return edit;
}

// 0x00BBGGRR as "#RRGGBB".
QString HtmlColour(unsigned c)
{
    // Red sits in the lowest byte, so it is printed first: 0x0000FF gives "#FF0000".
    return QString::asprintf("#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
} // namespace

// Builds the widgets, then fills them in layers: the defaults, the options stored by an earlier
// OK, and last the enabled states that follow from the check boxes. The signals are connected
// before the filling, so the text handlers already run during it; m_bUpdating holds back the two
// size handlers, while the colour handler is meant to run.
CHmExportHtml3DDlg::CHmExportHtml3DDlg(QWidget* parent, SHmExportHtml3DServices services)
    : QDialog(parent), m_Services(std::move(services))
{
    setObjectName("CHmExportHtml3DDlg");
    // CustomizeWindowHint switches off the platform's default decorations, so only the title and
    // the close button asked for here are requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(Html(1, "Export to Web Page"));
    if (m_Services.setIcon)
        m_Services.setIcon(this);

    // Labels and edits are made without a parent; the layout that takes them gives them one, and
    // with it an owner that deletes them.
    auto label = [](const QString& text) { return new QLabel(text); };
    // Content.
    auto* boxContent = new QGroupBox(Html(2, "Content"));
    auto* content = new QGridLayout(boxContent);
    EdTitle = new QLineEdit;
    EdSubtitle = new QLineEdit;
    ChkInclude2D = new QCheckBox(Html(5, "Include 2D image"));
    Ed2DWidth = NarrowEdit(70);
    Ed2DHeight = NarrowEdit(70);
    Ed2DLabel = new QLineEdit;
    ChkInclude3D = new QCheckBox(Html(7, "Include 3D scene"));
    ChkUseXite = new QCheckBox(Html(24, "Use X_ITE (JavaScript X3D browser)"));
    ChkUseXite->setChecked(true);
    Cb3DWarning = new QComboBox;
    Ed3DWidth = NarrowEdit(70);
    Ed3DHeight = NarrowEdit(70);
    Ed3DLabel = new QLineEdit;
    const QString width = Dlg(CHmLocalize::eRoomPropertiesDlg, 2, "Width:");
    const QString height = Dlg(CHmLocalize::eRoomPropertiesDlg, 3, "Height:");
    Lb2DWidth = label(width);
    Lb2DHeight = label(height);
    Lb2DLabel = label(Html(6, "Label:"));
    Lb3DWarning = label(Html(8, "\"No VRML plugin\" warning:"));
    Lb3DWidth = label(width);
    Lb3DHeight = label(height);
    Lb3DLabel = label(Html(6, "Label:"));
    // row is advanced only by the last widget of each line, so the calls before it land on the
    // same grid row. A widget added to a line must go before the call with row++.
    int row = 0;
    content->addWidget(label(Html(3, "Title:")), row, 0);
    content->addWidget(EdTitle, row++, 1, 1, 4);
    content->addWidget(label(Html(4, "Subtitle:")), row, 0);
    content->addWidget(EdSubtitle, row++, 1, 1, 4);
    content->addWidget(ChkInclude2D, row++, 0, 1, 5);
    content->addWidget(Lb2DWidth, row, 0);
    content->addWidget(Ed2DWidth, row, 1);
    content->addWidget(Lb2DHeight, row, 2);
    content->addWidget(Ed2DHeight, row++, 3);
    content->addWidget(Lb2DLabel, row, 0);
    content->addWidget(Ed2DLabel, row++, 1, 1, 4);
    content->addWidget(ChkInclude3D, row++, 0, 1, 5);
    content->addWidget(ChkUseXite, row++, 0, 1, 5);
    content->addWidget(Lb3DWarning, row, 0);
    content->addWidget(Cb3DWarning, row++, 1, 1, 4);
    content->addWidget(Lb3DWidth, row, 0);
    content->addWidget(Ed3DWidth, row, 1);
    content->addWidget(Lb3DHeight, row, 2);
    content->addWidget(Ed3DHeight, row++, 3);
    content->addWidget(Lb3DLabel, row, 0);
    content->addWidget(Ed3DLabel, row++, 1, 1, 4);

    // Font and colours.
    auto* boxFont = new QGroupBox(Html(12, "Page Font and Color"));
    auto* font = new QGridLayout(boxFont);
    CbFont = new QComboBox;
    CbFontSize = new QComboBox;
    font->addWidget(label(Html(13, "Font:")), 0, 0, 1, 3);
    font->addWidget(label(Html(14, "Size:")), 0, 3, 1, 3);
    font->addWidget(CbFont, 1, 0, 1, 3);
    font->addWidget(CbFontSize, 1, 3, 1, 3);
    // The order background, text, links, visited links, active links is the index of EdColor and
    // ImgColor everywhere: the defaults, Options and LoadFromString must all keep to it.
    const QString colourNames[5] = {Dlg(CHmLocalize::eLabelPropertiesDlg, 7, "Background:"),
                                    Dlg(CHmLocalize::eLabelPropertiesDlg, 6, "Text:"), Html(19, "Links:"),
                                    Html(20, "Visited links:"), Html(21, "Active links:")};
    // Background and links, text and visited links, active links alone on the right.
    const int place[5][2] = {{2, 0}, {3, 0}, {2, 3}, {3, 3}, {4, 3}};
    for (int i = 0; i < 5; ++i)
    {
        ImgColor[i] = new CHmColorPickerLabel;
        ImgColor[i]->setFixedSize(25, 17);
        EdColor[i] = NarrowEdit(65);
        // "#RRGGBB" whole, in the font of any screen.
        HM_WidenEditForText(EdColor[i], 65, "#" + HM_WidestRun(EdColor[i], "0123456789ABCDEF", 6));
        // place gives the row and the first of three adjacent columns for caption, swatch and
        // edit: links, at {2, 3}, take columns 3 to 5 of row 2.
        font->addWidget(label(colourNames[i]), place[i][0], place[i][1]);
        font->addWidget(ImgColor[i], place[i][0], place[i][1] + 1);
        font->addWidget(EdColor[i], place[i][0], place[i][1] + 2);
        // One slot serves the five edits and finds out by sender() which of them changed.
        connect(EdColor[i], &QLineEdit::textChanged, this, &CHmExportHtml3DDlg::EdBgColorChange);
    }

    // Output.
    auto* boxOutput = new QGroupBox(Html(22, "Output Settings"));
    auto* output = new QGridLayout(boxOutput);
    LbOutputFolder = label(Html(23, "Output folder:"));
    EdOutputFolder = new QLineEdit;
    CHmString browse;
    // The caption is borrowed from another dialog's section; when the lookup fails, the English
    // word is used.
    if (!Loc()->LocalizeDlgStringEx(Loc()->GetDlgIndex("MergeRoomsDlg"), 4, browse))
        browse = "Browse...";
    BtnBrowse = new QPushButton(QString(browse));
    output->addWidget(LbOutputFolder, 0, 0, 1, 2);
    output->addWidget(EdOutputFolder, 1, 0);
    output->addWidget(BtnBrowse, 1, 1);
    BtnResetDefaults = new QPushButton(QString(Loc()->LocalizeMessage(84, "Reset to Defaults")));

    buttonBox =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, Qt::Vertical);
    Loc()->LocalizeButtonBox(buttonBox);
    auto* left = new QVBoxLayout;
    left->addWidget(boxContent);
    left->addWidget(boxFont);
    left->addWidget(boxOutput);
    left->addWidget(BtnResetDefaults, 0, Qt::AlignLeft);
    // Being the dialog's own layout, this one makes the group boxes and the buttons children of
    // the dialog.
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addWidget(buttonBox);

    // The position in this box is what the options store: 0 for no warning, 1 for English, and 2
    // for the selected language. The third entry exists only when the language ID is not 1033 and
    // is found among the known languages, so an index from a saved string may have no entry here.
    Cb3DWarning->addItems({Html(9, "none"), Html(10, "English")});
    const int languageId = Loc()->GetSelectedLanguageID();
    if (languageId != 1033)
        for (int n = 0; n < Loc()->GetLanguagesCount(); ++n)
        {
            CHmString name;
            int id = 0;
            if (Loc()->GetLanguageInfo(n, name, id) && id == languageId)
            {
                Cb3DWarning->addItem(QString(name));
                break;
            }
        }
    CbFontSize->addItems({Html(15, "Small"), Html(16, "Medium"), Html(17, "Large"), Html(18, "Extra Large")});
    CbFont->addItems(HM_WebPageFonts());

    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmExportHtml3DDlg::BtnOKClick);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &CHmExportHtml3DDlg::BtnHelpClick);
    // setChecked does not emit clicked, so code that sets these boxes itself has to call the
    // handlers afterwards.
    connect(ChkInclude2D, &QCheckBox::clicked, this, &CHmExportHtml3DDlg::ChkInclude2DClick);
    connect(ChkInclude3D, &QCheckBox::clicked, this, &CHmExportHtml3DDlg::ChkInclude3DClick);
    // Shares the handler of the 3D box, because both boxes together decide whether the plug-in
    // warning can be chosen.
    connect(ChkUseXite, &QCheckBox::clicked, this, &CHmExportHtml3DDlg::ChkInclude3DClick);
    connect(BtnResetDefaults, &QPushButton::clicked, this, &CHmExportHtml3DDlg::BtnResetDefaultsClick);
    connect(BtnBrowse, &QPushButton::clicked, this, &CHmExportHtml3DDlg::BtnBrowseClick);
    connect(Ed2DWidth, &QLineEdit::textChanged, this, &CHmExportHtml3DDlg::Ed2DWidthChange);
    connect(Ed2DHeight, &QLineEdit::textChanged, this, &CHmExportHtml3DDlg::Ed2DHeightChange);

    QWidget* order[] = {EdTitle,      EdSubtitle,     ChkInclude2D, Ed2DWidth,       Ed2DHeight, Ed2DLabel,
                        ChkInclude3D, ChkUseXite,     Cb3DWarning,  Ed3DWidth,       Ed3DHeight, Ed3DLabel,
                        CbFont,       CbFontSize,     EdColor[0],   EdColor[1],      EdColor[2], EdColor[3],
                        EdColor[4],   EdOutputFolder, BtnBrowse,    BtnResetDefaults};
    // setTabOrder needs both widgets in the same window, so this has to come after the layouts
    // have put them into the dialog.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_bUpdating = false;
    // The defaults must come before the load: it starts from what the fields hold, and leaves them
    // alone when nothing useful was saved.
    BtnResetDefaultsClick();
    LoadFromString(QString(HM_GetOptions()->sExportHTMLOptions));
    // The load may have changed the check boxes without a clicked signal, so the dependent fields
    // are brought into line here.
    ChkInclude2DClick();
    ChkInclude3DClick();
    adjustSize();
    // Fixed last, once the captions, list entries and edit widths that decide the size hint are in
    // place.
    setFixedSize(sizeHint());
}

// Gives the default picture size and, as a side effect, renews m_dPlanAspect, which the two size
// handlers and DoExport rely on. Without a project the plan counts as 600 by 450. The width is
// rounded and capped at 600, and the height follows from it: a plan of 1200 by 800 has the aspect
// 1.5 and gives 600 by 400.
void CHmExportHtml3DDlg::Get2DDefImageExportSize(int& width, int& height)
{
    const CHmProject* project = HM_GetCore()->m_pProject;
    const double w = project ? project->GetTotalWidth() : 600, h = project ? project->GetTotalHeight() : 450;
    // A plan without height counts as square, which avoids dividing by zero.
    m_dPlanAspect = h > 0 ? w / h : 1.0;
    width = std::min(600, static_cast<int>(std::floor(w + 0.5)));
    height = static_cast<int>(std::floor(width / m_dPlanAspect + 0.5));
}

// Writes the swatch colours into the edits. Each changed text also triggers EdBgColorChange, which
// m_bUpdating does not stop; it sets the same colour on the swatch again, so nothing drifts.
void CHmExportHtml3DDlg::ColorsToHTMLColors()
{
    const bool was = m_bUpdating;
    m_bUpdating = true;
    for (int i = 0; i < 5; ++i)
        EdColor[i]->setText(HtmlColour(ImgColor[i]->GetColor()));
    // Restored instead of cleared, because BtnResetDefaultsClick calls this in the middle of its
    // own guarded update.
    m_bUpdating = was;
}

// Also called by the constructor to fill the new dialog. While m_bUpdating is set, writing the
// default width does not recompute the height, and the other way round. The flag ends as false
// whatever it was before, so this must not be called inside another guarded update.
void CHmExportHtml3DDlg::BtnResetDefaultsClick()
{
    m_bUpdating = true;
    EdTitle->clear();
    EdSubtitle->clear();
    ChkInclude2D->setChecked(true);
    int w = 0, h = 0;
    Get2DDefImageExportSize(w, h);
    Ed2DWidth->setText(QString::number(w));
    Ed2DHeight->setText(QString::number(h));
    Ed2DLabel->clear();
    ChkInclude2DClick();
    ChkInclude3D->setChecked(true);
    Cb3DWarning->setCurrentIndex(1);
    Ed3DWidth->setText("600");
    Ed3DHeight->setText("450");
    Ed3DLabel->clear();
    ChkInclude3DClick();
    CbFont->setCurrentIndex(0);
    CbFontSize->setCurrentIndex(1);
    // The values are 0x00BBGGRR: 0xff0000 is blue ("#0000FF") for links and visited links, and
    // 0xff is red ("#FF0000") for active links.
    const unsigned colours[5] = {0xffffff, 0, 0xff0000, 0xff0000, 0xff};
    for (int i = 0; i < 5; ++i)
        ImgColor[i]->SetColor(colours[i]);
    ColorsToHTMLColors();
    // An edit whose text stays the same emits no textChanged, so the swatches are drawn here and
    // not left to EdBgColorChange.
    for (CHmColorPickerLabel* swatch : ImgColor)
        GMDrawColorPicker(swatch);
    // The folder name is appended without a separator, so the documents path has to end in one.
    EdOutputFolder->setText(QDir::toNativeSeparators(QString(g_pAppHelper->GetUserDocsPath()) + "VelLom Export"));
    m_bUpdating = false;
}

// Takes the fields as they stand, with the sizes still as text and nothing checked; BtnOKClick
// checks the sizes before it exports. LoadFromString also uses the result as its starting values.
SHmWebPageOptions CHmExportHtml3DDlg::Options() const
{
    SHmWebPageOptions o;
    o.title = EdTitle->text();
    o.subtitle = EdSubtitle->text();
    o.include2D = ChkInclude2D->isChecked();
    o.width2D = Ed2DWidth->text();
    o.height2D = Ed2DHeight->text();
    o.label2D = Ed2DLabel->text();
    o.include3D = ChkInclude3D->isChecked();
    o.warning = Cb3DWarning->currentIndex();
    o.width3D = Ed3DWidth->text();
    o.height3D = Ed3DHeight->text();
    o.label3D = Ed3DLabel->text();
    // Kept by name and not by position, so a saved font does not depend on the order of the list.
    o.font = CbFont->currentText();
    o.fontSize = CbFontSize->currentIndex();
    o.bgColor = EdColor[0]->text();
    o.textColor = EdColor[1]->text();
    o.linksColor = EdColor[2]->text();
    o.visitedColor = EdColor[3]->text();
    o.activeColor = EdColor[4]->text();
    o.outputFolder = EdOutputFolder->text();
    o.useXite = ChkUseXite->isChecked();
    return o;
}

// The result is what BtnOKClick stores in the program's options and the constructor hands to
// LoadFromString the next time.
QString CHmExportHtml3DDlg::SaveToString() const
{
    return HM_WebPageOptionsToString(Options());
}

// Lays a saved string over the current fields: the parser gets them as starting values, so an
// option it does not set keeps what the dialog shows.
void CHmExportHtml3DDlg::LoadFromString(const QString& text)
{
    // A string of nine UTF-8 bytes or fewer counts as no saved options, and the fields stay as
    // they are.
    if (text.toUtf8().size() <= 9)
        return;
    const bool was = m_bUpdating;
    // Without the flag, setting the saved width would recompute the height before the saved one is
    // written.
    m_bUpdating = true;
    SHmWebPageOptions o = Options();
    // The number of warning entries goes along because it depends on the selected language.
    HM_WebPageOptionsFromString(text, o, Cb3DWarning->count());
    EdTitle->setText(o.title);
    EdSubtitle->setText(o.subtitle);
    ChkInclude2D->setChecked(o.include2D);
    Ed2DWidth->setText(o.width2D);
    Ed2DHeight->setText(o.height2D);
    Ed2DLabel->setText(o.label2D);
    ChkInclude3D->setChecked(o.include3D);
    Cb3DWarning->setCurrentIndex(o.warning);
    Ed3DWidth->setText(o.width3D);
    Ed3DHeight->setText(o.height3D);
    Ed3DLabel->setText(o.label3D);
    CbFontSize->setCurrentIndex(o.fontSize);
    const QString colours[5] = {o.bgColor, o.textColor, o.linksColor, o.visitedColor, o.activeColor};
    // The swatches need no step of their own: each text that changes sets and draws its swatch
    // through EdBgColorChange, which runs although m_bUpdating is set.
    for (int i = 0; i < 5; ++i)
        EdColor[i]->setText(colours[i]);
    EdOutputFolder->setText(o.outputFolder);
    // findText gives -1 for a font that is not in the list; the first entry is taken then.
    CbFont->setCurrentIndex(std::max(0, CbFont->findText(o.font)));
    m_bUpdating = was;
}

// Copies a typed colour to the swatch beside it. It depends on sender(), so it has to be reached
// through the edits' signal; a plain call from elsewhere finds no matching edit.
void CHmExportHtml3DDlg::EdBgColorChange()
{
    for (int i = 0; i < 5; ++i)
        if (sender() == EdColor[i])
        {
            const QString text = EdColor[i]->text();
            // Text still being typed leaves the swatch alone: it needs a "#" and at least seven
            // bytes in all.
            if (!text.startsWith('#') || text.toUtf8().size() <= 6)
                return;
            // Reads the two hexadecimal digits at a position; a pair that cannot be read counts as
            // 0.
            auto byte = [&](int at)
            {
                bool ok = false;
                const int v = text.mid(at, 2).toInt(&ok, 16);
                return ok ? static_cast<unsigned>(v) : 0u;
            };
            // Back to 0x00BBGGRR: "#FF8000" gives 255 + 128 * 256 + 0 = 33023, which is 0x0080FF.
            ImgColor[i]->SetColor(byte(1) + byte(3) * 256 + byte(5) * 65536);
            GMDrawColorPicker(ImgColor[i]);
        }
}

// Keeps the picture in the plan's proportions: with an aspect of 1.5, typing the width 300 sets
// the height 200.
void CHmExportHtml3DDlg::Ed2DWidthChange()
{
    // Stops the two size handlers from answering each other. With an aspect of 1.5, typing 100
    // sets the height 67; an unguarded Ed2DHeightChange would turn that into the width 101 under
    // the user's hands.
    if (m_bUpdating)
        return;
    double typed = 0.0;
    // The fraction is cut off. Text that is no size, or a size below 1, becomes 0 and leaves the
    // height as it was, so a half-typed number does no harm.
    const int w = HM_ReadWebPageSize(Ed2DWidth->text(), &typed) ? static_cast<int>(typed) : 0;
    if (w <= 0 || m_dPlanAspect <= 0)
        return;
    m_bUpdating = true;
    Ed2DHeight->setText(QString::number(static_cast<int>(std::floor(w / m_dPlanAspect + 0.5))));
    m_bUpdating = false;
}

// The counterpart of Ed2DWidthChange, under the same guard: with an aspect of 1.5, typing the
// height 200 sets the width 300. It multiplies by the aspect, so unlike the other it needs no
// check for zero.
void CHmExportHtml3DDlg::Ed2DHeightChange()
{
    if (m_bUpdating)
        return;
    double typed = 0.0;
    const int h = HM_ReadWebPageSize(Ed2DHeight->text(), &typed) ? static_cast<int>(typed) : 0;
    if (h <= 0)
        return;
    m_bUpdating = true;
    Ed2DWidth->setText(QString::number(static_cast<int>(std::floor(h * m_dPlanAspect + 0.5))));
    m_bUpdating = false;
}

// Besides answering the click, it is called directly wherever code has set the box, since that
// emits no clicked.
void CHmExportHtml3DDlg::ChkInclude2DClick()
{
    const bool on = ChkInclude2D->isChecked();
    // The casts give the braced list a single element type; a mix of label and edit pointers would
    // not compile in a range-for.
    for (QWidget* w :
         {static_cast<QWidget*>(Lb2DWidth), static_cast<QWidget*>(Ed2DWidth), static_cast<QWidget*>(Lb2DHeight),
          static_cast<QWidget*>(Ed2DHeight), static_cast<QWidget*>(Lb2DLabel), static_cast<QWidget*>(Ed2DLabel)})
        w->setEnabled(on);
}

// Serves both the 3D box and the X_ITE box, and reads both states afresh, so it does not matter
// which one was clicked.
void CHmExportHtml3DDlg::ChkInclude3DClick()
{
    const bool on = ChkInclude3D->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(ChkUseXite), static_cast<QWidget*>(Lb3DWidth), static_cast<QWidget*>(Ed3DWidth),
          static_cast<QWidget*>(Lb3DHeight), static_cast<QWidget*>(Ed3DHeight), static_cast<QWidget*>(Lb3DLabel),
          static_cast<QWidget*>(Ed3DLabel)})
        w->setEnabled(on);
    // The plug-in warning can be chosen only for a 3D scene shown without X_ITE.
    Lb3DWarning->setEnabled(on && !ChkUseXite->isChecked());
    Cb3DWarning->setEnabled(on && !ChkUseXite->isChecked());
}

void CHmExportHtml3DDlg::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(kHelpTopic);
}

void CHmExportHtml3DDlg::BtnBrowseClick()
{
    // The field shows the platform's separators while Qt's file classes work with "/", so the path
    // is converted on the way in and back again on the way out. Cancelling leaves the field
    // unchanged.
    QFileDialog dialog(this, LbOutputFolder->text() + " " + windowTitle(),
                       QDir::fromNativeSeparators(EdOutputFolder->text()));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EdOutputFolder->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

// Hands the dialog's options and the program's services to HM_ExportWebPage. An error is shown
// here, and false tells BtnOKClick to keep the dialog open. The fields are taken as they are, so
// the checks have to be made before the call.
bool CHmExportHtml3DDlg::DoExport(bool open)
{
    SHmWebPageServices services;
    services.planImage = m_Services.planImage;
    CHmAppCore* core = HM_GetCore();
    // The page writer knows nothing of the program core: this function turns its request into a
    // scene export, with the textures either inside the scene as base64 or as files.
    services.writeScene = [core](const QString& path, int lightSet, bool inlineTextures, const QString& textures)
    {
        CHmString scene(path);
        return core->CreateWrlExportFile(scene, HM_3D_VIEWER_OTHER, false, lightSet, true, nullptr,
                                         inlineTextures ? HM_X3D_URL_INLINE_BASE64 : HM_X3D_URL_FILES,
                                         CHmString(textures));
    };
    services.placeViewer = [core](const QString& folder)
    { return core->PlaceWebViewerBeside(CHmString(folder + "/"), HM_3D_TARGET_XITE); };
    int w = 0, h = 0;
    // Called only to renew m_dPlanAspect from the current project for the next line; the two sizes
    // are not used.
    Get2DDefImageExportSize(w, h);
    services.planAspect = m_dPlanAspect;
    services.warningText = Html(11, "");
    QString error;
    if (!HM_ExportWebPage(Options(), services, &error))
    {
        g_pAppHelper->MsgBox(CHmString(error), Loc()->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this,
                             HmMsgButton_None, HmMsgButton_None);
        return false;
    }
    if (open)
    {
        // The file name must match the one BtnOKClick looks for before it asks about overwriting.
        const QString page = QDir::fromNativeSeparators(EdOutputFolder->text()) + "/index.html";
        // An installed openPage takes the place of the program's own way of opening the page.
        if (m_Services.openPage)
            m_Services.openPage(page);
        else
            CHmAppHelperQt::OpenOwnOutput(CHmString(page));
    }
    return true;
}

// Checks the folder, then the sizes, then asks about an existing page; each of these steps can
// return to the open dialog with nothing stored or written. Only after them are the options saved
// and the page exported.
void CHmExportHtml3DDlg::BtnOKClick()
{
    const QString folder = EdOutputFolder->text();
    for (QChar c : QString("?><|*"))
        if (folder.contains(c))
        {
            g_pAppHelper->MsgBox(Loc()->LocalizeMessage(85, "Folder name contains illegal characters (/*?<>|)."),
                                 Loc()->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this,
                                 HmMsgButton_None, HmMsgButton_None);
            return;
        }
    // A size that is not a number would silently become the default.
    std::vector<QLineEdit*> sizes;
    // Only the sizes of the parts to be exported are checked, so a bad number in a disabled field
    // does not block the export.
    if (ChkInclude2D->isChecked())
        sizes.insert(sizes.end(), {Ed2DWidth, Ed2DHeight});
    if (ChkInclude3D->isChecked())
        sizes.insert(sizes.end(), {Ed3DWidth, Ed3DHeight});
    for (QLineEdit* edit : sizes)
        if (!HM_ReadWebPageSize(edit->text(), nullptr))
        {
            g_pAppHelper->MsgBox(CHmString(Html(25, "The size must be a number greater than zero:") + "\n" + edit->text()),
                                 Loc()->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this,
                                 HmMsgButton_None, HmMsgButton_None);
            edit->setFocus();
            edit->selectAll();
            return;
        }
    const CHmString page(QDir::fromNativeSeparators(folder) + "/index.html");
    // The question is asked only when the page exists, and any answer but Yes goes back to the
    // dialog.
    if (g_pAppHelper->FileExists(page) &&
        g_pAppHelper->MsgBox(
            Loc()->LocalizeMessage(86, "The page already exists in this directory.\nDo you want to overwrite it?"),
            Loc()->LocalizeMessage(33, "Warning"), HM_MB_ICONQUESTION | HM_MB_YES | HM_MB_NO, this, HmMsgButton_Yes,
            HmMsgButton_None) != HM_MSG_YES)
        return;
    // Stored before the export, so the entries are kept even when it fails.
    HM_GetOptions()->sExportHTMLOptions = CHmString(SaveToString());
    // The dialog closes only after a successful export; otherwise the user can correct the fields
    // and try again.
    if (DoExport(true))
        accept();
}
