/*
 * Keeps six picture paths in m_sFaces and mirrors each in a label. The slots change a path first
 * and then call UpdateTexLabel, which redraws that face from its file. One face index, 0 to 5, is
 * shared by m_sFaces, m_pLabels, m_pClear, the default names and the slicer's outputs, so their
 * orders have to agree. The paths are empty while the constructor runs; the caller fills them
 * afterwards and showEvent brings the labels in line. Turning the box moves the paths of the four
 * sides around, but needs newly written pictures for the top and bottom.
 */
#include "viewer3d/SkyBoxDlg.h"
#include "platform/DrawingQt.h"
#include "platform/SaveFileQt.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QTransform>

#include <algorithm>
#include <iterator>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Utils.h"
#include "viewer3d/SkyBoxSlicerDlg.h"
#include "widgets/CustomWidgets.h"
#include "widgets/FileDialog.h"

namespace
{
// In m_sFaces order. The null entry means that there is no default bottom;
// on_BtnUseDefault_clicked turns it into an empty path.
const char* const kDefaultFaces[6] = {"left.png", "right.png", "front.png", "back.png", "top.png", nullptr};

// Builds one face as a child of the dialog. A picture is stretched to the label's size whatever
// its own proportions, and word wrap lets the text trade width for height, which the constructor
// relies on when it looks for a square size.
CHmClickableLabel* FaceLabel(QDialog* dialog, const char* name, const char* text)
{
    auto* label = new CHmClickableLabel(dialog);
    label->setObjectName(name);
    label->setText(text);
    label->setMinimumSize(100, 100);
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

// Lays the faces out with the front at row 1, column 1, so each neighbour touches the edge it
// shares with the front. The button block fills the free cells above the right and back faces.
// Most texts set here are replaced by localized ones in the constructor.
void Ui_CHmSkyBoxDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmSkyBoxDlg");
    dialog->setWindowTitle("Skybox");
    auto* grid = new QGridLayout(dialog);
    LbTop = FaceLabel(dialog, "LbTop", "Top");
    LbLeft = FaceLabel(dialog, "LbLeft", "Left");
    LbFront = FaceLabel(dialog, "LbFront", "Front");
    LbRight = FaceLabel(dialog, "LbRight", "Right");
    LbBack = FaceLabel(dialog, "LbBack", "Back");
    LbBottom = FaceLabel(dialog, "LbBottom", "Bottom");
    grid->addWidget(LbTop, 0, 1);
    grid->addWidget(LbLeft, 1, 0);
    grid->addWidget(LbFront, 1, 1);
    grid->addWidget(LbRight, 1, 2);
    grid->addWidget(LbBack, 1, 3);
    grid->addWidget(LbBottom, 2, 1);
    auto* block = new QGridLayout;
    BtnSlicer = new QPushButton("From single image...", dialog);
    BtnSlicer->setObjectName("BtnSlicer");
    BtnUseDefault = new QPushButton("Reset to Defaults", dialog);
    BtnUseDefault->setObjectName("BtnUseDefault");
    BtnRotateLeft = new QToolButton(dialog);
    BtnRotateLeft->setObjectName("BtnRotateLeft");
    BtnRotateLeft->setIcon(QIcon(":/icons/svg/arrowOrangeL.svg"));
    BtnRotateLeft->setIconSize(QSize(30, 30));
    BtnRotateRight = new QToolButton(dialog);
    BtnRotateRight->setObjectName("BtnRotateRight");
    BtnRotateRight->setIcon(QIcon(":/icons/svg/arrowOrangeR.svg"));
    BtnRotateRight->setIconSize(QSize(30, 30));
    block->addWidget(BtnSlicer, 0, 0, 1, 2);
    block->addWidget(BtnUseDefault, 1, 0, 1, 2);
    block->addWidget(BtnRotateLeft, 2, 0);
    block->addWidget(BtnRotateRight, 2, 1);
    grid->addLayout(block, 0, 2, 1, 2);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttonBox->setObjectName("buttonBox");
    grid->addWidget(buttonBox, 3, 0, 1, 4);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// The project is only borrowed and has to outlive the dialog. It may still be null when none was
// passed and none is open; RotateTile checks for that.
CHmSkyBoxDlg::CHmSkyBoxDlg(QWidget* parent, CHmProject* project)
    : QDialog(parent), ui(new Ui_CHmSkyBoxDlg), m_pProject(project ? project : HM_GetCore()->m_pProject)
{
    ui->setupUi(this);
    // CustomizeWindowHint drops the default window hints, so the existing flags are edited and
    // passed back rather than built from nothing. This happens before the first show because
    // setWindowFlags hides a visible window.
    Qt::WindowFlags flags = windowFlags();
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
    // The cube's faces are where they are, whatever the language's direction.
    setLayoutDirection(Qt::LeftToRight);
    CHmLocalize* loc = HM_GetLoc();
    ui->BtnSlicer->setText(loc->LocalizeMessage(192, "From single image") + "...");
    ui->BtnUseDefault->setText(loc->LocalizeMessage(84, "Reset to Defaults"));
    const int popup = loc->m_nSectionIdx[CHmLocalize::eObjectPopupMenu];
    ui->BtnRotateLeft->setToolTip(loc->LocalizeDlgString(popup, 7, "Rotate 90 Degrees Left"));
    ui->BtnRotateRight->setToolTip(loc->LocalizeDlgString(popup, 6, "Rotate 90 Degrees Right"));
    loc->LocalizeButtonBox(ui->buttonBox);
    // These slots have names that Qt could also connect by object name. setupUi does not ask for
    // that, so each click runs its slot once; adding connectSlotsByName there would run it twice.
    connect(ui->BtnSlicer, &QPushButton::clicked, this, &CHmSkyBoxDlg::on_BtnSlicer_clicked);
    connect(ui->BtnUseDefault, &QPushButton::clicked, this, &CHmSkyBoxDlg::on_BtnUseDefault_clicked);
    connect(ui->BtnRotateLeft, &QToolButton::clicked, this, &CHmSkyBoxDlg::on_BtnRotateLeft_clicked);
    connect(ui->BtnRotateRight, &QToolButton::clicked, this, &CHmSkyBoxDlg::on_BtnRotateRight_clicked);

    // This order defines the face index: left, right, front, back, top, bottom. It differs from
    // the order in which setupUi creates the labels.
    CHmClickableLabel* labels[6] = {ui->LbLeft, ui->LbRight, ui->LbFront, ui->LbBack, ui->LbTop, ui->LbBottom};
    for (int face = 0; face < 6; ++face)
    {
        m_pLabels[face] = labels[face];
        m_pLabels[face]->setStyleSheet("QLabel { border: 1px solid rgb(120,120,120);}");
        connect(m_pLabels[face], &CHmClickableLabel::clicked, this, &CHmSkyBoxDlg::on_LabelClicked);
        // The clear button is a child of its label and in no layout, so it floats over the
        // picture. It therefore has to size itself with adjustSize, and showEvent places it.
        m_pClear[face] = new QToolButton(m_pLabels[face]);
        m_pClear[face]->setIcon(QIcon(":/icons/svg/Clear10.svg"));
        m_pClear[face]->setIconSize(QSize(12, 12));
        m_pClear[face]->adjustSize();
        m_pClear[face]->hide();
        connect(m_pClear[face], &QToolButton::clicked, this, &CHmSkyBoxDlg::on_LabelDeleteClicked);
    }
    // The faces stay square, each large enough for the words an empty face
    // shows in the person's language.
    int side = m_pLabels[0]->minimumWidth();
    // All faces are empty here, so each label holds its longest usual text while it is measured.
    // The side starts at 100 and grows in steps of 4 until the wrapped text is no higher than the
    // side: a text 110 high at widths 100 to 112 stops at 112. The side is carried on to the next
    // face, so the result fits all six.
    for (int face = 0; face < 6; ++face)
    {
        UpdateTexLabel(face);
        while (m_pLabels[face]->heightForWidth(side) > side)
            side += 4;
    }
    for (CHmClickableLabel* label : labels)
        label->setMinimumSize(side, side);
    adjustSize();
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

// Only the struct of pointers is deleted here; the widgets in it are children of the dialog and go
// with it.
CHmSkyBoxDlg::~CHmSkyBoxDlg()
{
    delete ui;
}

void CHmSkyBoxDlg::showEvent(QShowEvent* event)
{
    for (int face = 0; face < 6; ++face)
    {
        // Puts the button in the label's top right corner: a label 120 wide with a button 20 wide
        // gives x = 100. It is done on showing, when the layout has given the labels their width.
        m_pClear[face]->move(m_pLabels[face]->width() - m_pClear[face]->width(), 0);
        UpdateTexLabel(face);
    }
    QDialog::showEvent(event);
}

// Shows one of three states: the prompt for an empty path, an error text for a file that gives no
// picture, or the picture itself. The clear button appears only with a picture. The path is not
// changed, even when the file cannot be read.
void CHmSkyBoxDlg::UpdateTexLabel(int face)
{
    CHmLocalize* loc = HM_GetLoc();
    CHmClickableLabel* label = m_pLabels[face];
    if (m_sFaces[face].IsEmpty())
    {
        // Six empty faces look alike: each says which side of the box it is.
        static const struct
        {
            int item;
            const char* english;
        } names[6] = {{265, "Left"}, {266, "Right"}, {263, "Front"}, {264, "Back"}, {261, "Top"}, {262, "Bottom"}};
        label->setPixmap(QPixmap());
        label->setText(QString(loc->LocalizeMessage(names[face].item, names[face].english)) + "\n" +
                       QString(loc->LocalizeMessage(155, "Click to select texture")));
        m_pClear[face]->hide();
        return;
    }
    const QPixmap picture = QPixmap::fromImage(HM_ReadPictureFile(QString(m_sFaces[face])));
    if (picture.isNull())
    {
        label->setPixmap(QPixmap());
        label->setText(loc->LocalizeMessage(34, "Error"));
        m_pClear[face]->hide();
        return;
    }
    label->setPixmap(picture);
    m_pClear[face]->show();
}

// Shared by the single faces and the slicer button. Both callers take an empty result as nothing
// chosen and leave the faces as they are.
QString CHmSkyBoxDlg::AskForPicture()
{
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg];
    return CHmFileDialog::getOpenFileName(
        this, loc->LocalizeDlgString(section, 8, "Select Image"),
        QString(loc->LocalizeDlgString(section, 9, "Images")) + " (*.bmp *.png *.jpg *.jpeg *.tif *.gif)");
}

// One slot serves all six labels and finds the face by comparing sender(), so it works only when
// run by a label's signal; a direct call matches nothing.
void CHmSkyBoxDlg::on_LabelClicked()
{
    for (int face = 0; face < 6; ++face)
        if (sender() == m_pLabels[face])
        {
            const QString file = AskForPicture();
            if (file.isEmpty())
                return;
            m_sFaces[face] = file;
            UpdateTexLabel(face);
            return;
        }
}

void CHmSkyBoxDlg::on_LabelDeleteClicked()
{
    for (int face = 0; face < 6; ++face)
        if (sender() == m_pClear[face])
        {
            m_sFaces[face] = CHmString();
            UpdateTexLabel(face);
        }
}

bool CHmSkyBoxDlg::RotateTile(int face, bool counterClockwise)
{
    // An empty face needs no turning, which counts as success.
    if (m_sFaces[face].IsEmpty())
        return true;
    const QImage picture = HM_ReadPictureFile(QString(m_sFaces[face]));
    if (picture.isNull())
        return false;
    // Into the project's storage folder: the face may be one of the program's
    // own pictures, whose folder is not the user's to write into.
    if (m_pProject)
        m_pProject->VerifyStoragePathExists();
    // The file name is appended directly to this path, so the storage path has to end with a
    // separator.
    const QString folder = m_pProject ? QString(m_pProject->m_sStoragePath) : QString();
    if (folder.isEmpty())
        return false;
    // QFileInfo gives the suffix without its dot, so the dot is put back: "top.png" leads to a
    // name based on "skybox_side.png", and a file without a suffix to "skybox_side".
    const QString suffix = QFileInfo(m_sFaces[face]).suffix();
    const CHmString target =
        CHmUtils::GetUniqueFileName(CHmString(folder + "skybox_side" + (suffix.isEmpty() ? "" : "." + suffix)));
    // With the y axis pointing down, a positive angle turns clockwise on the screen, hence -90 for
    // counter-clockwise.
    const QImage turned = picture.transformed(QTransform().rotate(counterClockwise ? -90 : 90));
    // A picture that cannot be written leaves the face on its old picture.
    if (!HM_SavePictureFile(turned, QString(target)))
        return false;
    // The path changes only after the file is written, so every earlier return keeps the old face.
    m_sFaces[face] = target;
    return true;
}

// The list reads left, front, right, back. On a left turn, left takes the front picture, front the
// right, right the back, and back the old left. Reversed, the same loop makes front take the left
// picture and right the front.
void CHmSkyBoxDlg::TurnBox(bool left)
{
    // The sides in turning order; a left turn moves each one place back.
    int sides[4] = {0, 2, 1, 3};
    if (!left)
        std::reverse(std::begin(sides), std::end(sides));
    // Saved before the loop overwrites it; it closes the ring in the last place.
    const CHmString first = m_sFaces[sides[0]];
    for (int i = 0; i < 3; ++i)
        m_sFaces[sides[i]] = m_sFaces[sides[i + 1]];
    m_sFaces[sides[3]] = first;
    // The top and bottom keep their places but turn, in opposite directions because they are drawn
    // from opposite sides. On a left turn the right side becomes the front, so the top's right
    // edge must come down to its lower edge, a clockwise quarter, while the bottom's right edge
    // must go up to its upper edge, a counter-clockwise one.
    RotateTile(4, !left);
    RotateTile(5, left);
    for (int face = 0; face < 6; ++face)
        UpdateTexLabel(face);
}

void CHmSkyBoxDlg::on_BtnRotateLeft_clicked()
{
    TurnBox(true);
}

void CHmSkyBoxDlg::on_BtnRotateRight_clicked()
{
    TurnBox(false);
}

// Replaces all six paths at once, so the left face becomes the data folder followed by
// "textures/skybox-left.png".
void CHmSkyBoxDlg::on_BtnUseDefault_clicked()
{
    const CHmString data = HM_GetCore()->m_sDataFolder;
    for (int face = 0; face < 6; ++face)
    {
        m_sFaces[face] = kDefaultFaces[face] ? data + "textures/skybox-" + kDefaultFaces[face] : CHmString();
        UpdateTexLabel(face);
    }
}

void CHmSkyBoxDlg::on_BtnSlicer_clicked()
{
    const QString file = AskForPicture();
    if (file.isEmpty())
        return;
    CHmSkyBoxSlicerDlg slicer(CHmString(file), this, m_pProject);
    if (slicer.exec() != QDialog::Accepted)
        return;
    // The slicer's EFace order equals the order of m_sFaces. A face that its layout does not have
    // comes back empty and not failed, so it is cleared here: a strip of four sides empties the
    // top and bottom.
    for (int face = 0; face < 6; ++face)
    {
        // A face the slicer could not write keeps its old picture.
        if (!slicer.m_bFailed[face])
            m_sFaces[face] = slicer.m_sOutputs[face];
        UpdateTexLabel(face);
    }
}
