// The about box.

#include "project/AboutDlg.h"
#include "foundation/Utils.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "foundation/ALocalize.h"
#include "viewer3d/Viewer3d.h"

namespace
{
constexpr const char* kContact = "info@vellomar.app";

// Serves both as the last part of the about text and as the title of the toolkit's own box. The
// English text is the fallback handed to the lookup.
QString ToolkitNotice()
{
    const CHmLocalize* loc = HM_GetLoc();
    return QString(loc->LocalizeDlgString(loc->GetDlgIndex("AboutDlg"), 5, "Vellomar uses Qt under LGPLv3 license"));
}
} // namespace

CHmAboutDlg::CHmAboutDlg(const CHmString& aboutText, QWidget* parent) : QDialog(parent)
{
    setObjectName("CHmAboutDlg");
    resize(594, 336);
    setModal(true);
    auto* grid = new QGridLayout(this);
    grid->setObjectName("gridLayout_3");
    auto* picture = new QLabel;
    picture->setObjectName("label");
    picture->setPixmap(QPixmap(":/icons/splash.png"));
    picture->setAlignment(Qt::AlignCenter);
    grid->addWidget(picture, 0, 0, 1, 2);
    // The text is only a filler; the constructor replaces it near its end.
    LbAbout = new QLabel("text");
    LbAbout->setObjectName("LbAbout");
    LbAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The credits come from a language file: shown as text, never as markup.
    LbAbout->setTextFormat(Qt::PlainText);
    grid->addWidget(LbAbout, 1, 0);

    auto* links = new QGridLayout;
    links->setObjectName("gridLayout_2");
    auto* webCaption = new QLabel("web:");
    webCaption->setObjectName("label_4");
    LbWebLink = new QLabel(QString("<a href=\"%1\">%1</a>").arg(QString(CHmUtils::GetWebSiteRoot())));
    LbWebLink->setObjectName("LbWebLink");
    LbWebLink->setTextFormat(Qt::RichText);
    LbWebLink->setOpenExternalLinks(true);
    auto* mailCaption = new QLabel("email:");
    mailCaption->setObjectName("label_5");
    // arg() fills the lowest-numbered marker wherever it occurs, so both %1 receive the address.
    // The %20 also reads as a marker, number 20, and survives as an escaped space only because
    // there is a single arg() call; a second one would overwrite it.
    LbEmailLink = new QLabel(QString("<a href=\"mailto:%1?subject=Vellomar%20for%20Qt\">%1</a>").arg(kContact));
    LbEmailLink->setObjectName("LbEmailLink");
    LbEmailLink->setTextFormat(Qt::RichText);
    LbEmailLink->setOpenExternalLinks(true);
    links->addWidget(webCaption, 0, 0);
    links->addWidget(LbWebLink, 0, 1);
    links->addWidget(mailCaption, 1, 0);
    links->addWidget(LbEmailLink, 1, 1);
    links->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addLayout(links, 2, 0);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName("horizontalLayout");
    btnAboutQt = new QPushButton("About Qt...");
    btnAboutQt->setObjectName("btnAboutQt");
    // Without a focus policy the button is skipped by the Tab key and still answers the mouse.
    btnAboutQt->setFocusPolicy(Qt::NoFocus);
    btnOpenGL = new QPushButton("OpenGL info...");
    btnOpenGL->setObjectName("btnOpenGL");
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttonBox->setObjectName("buttonBox");
    buttons->addWidget(btnAboutQt);
    buttons->addWidget(btnOpenGL);
    buttons->addWidget(buttonBox);
    grid->addLayout(buttons, 2, 1);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Finds the on_..._clicked slots through the object names of child widgets. The buttons must
    // already be named and, through the layouts, belong to the dialog, or their clicks would go
    // nowhere.
    QMetaObject::connectSlotsByName(this);

    setWindowFlags((windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMaximizeButtonHint)) |
                   Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(loc->LocalizeMessage(25, "About"));
    loc->LocalizeButtonBox(buttonBox);
    const int section = loc->GetDlgIndex("AboutDlg");
    loc->LocalizeDlgItem(section, 1, btnAboutQt);
    loc->LocalizeDlgItem(section, 2, btnOpenGL);
    loc->LocalizeDlgItem(section, 3, webCaption);
    loc->LocalizeDlgItem(section, 4, mailCaption);
    LbAbout->setText(QString(aboutText) + ToolkitNotice());
    const QString platform = "Linux, 64 bit";
    // Swaps the "Qt" in the mail's subject for the platform, whose spaces are escaped first: the
    // subject then ends in "Linux,%2064%20bit". The replacement covers the label's whole text, so
    // the address must not contain "Qt" either.
    LbEmailLink->setText(LbEmailLink->text().replace("Qt", QString(platform).replace(" ", "%20")));
    // The size is fixed only after all texts are in place, since translations and credits change
    // how much room is needed.
    adjustSize();
    setFixedSize(size());
}

CHmAboutDlg::~CHmAboutDlg() = default;

void CHmAboutDlg::on_btnAboutQt_clicked()
{
    // The second argument is the title of the box; the body is the toolkit's own text.
    QMessageBox::aboutQt(this, ToolkitNotice());
}

void CHmAboutDlg::on_btnOpenGL_clicked()
{
    CHm3dViewer::ShowQtOpenGLInfo(this);
}
