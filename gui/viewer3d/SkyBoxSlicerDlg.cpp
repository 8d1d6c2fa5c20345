/*
 * Cuts one picture into cube faces on a grid guessed from its proportions. LoadFromFile chooses
 * the grid and rebuilds the scene; presses in the scene pass through eventFilter to PressAt, which
 * changes the two chosen columns, and UpdateSelectedTiles moves the marks to match. Until OK only
 * these numbers change. accept then reads the source file again, cuts and turns the tiles by the
 * chosen columns, and writes the face files, leaving paths and failure flags for the caller.
 */
#include "viewer3d/SkyBoxSlicerDlg.h"
#include "platform/DrawingQt.h"
#include "platform/SaveFileQt.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QGridLayout>
#include <QImage>
#include <QPen>
#include <QPushButton>
#include <QTransform>

#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "widgets/FileDialog.h"

namespace
{
// Indexed by EFace, so the order has to follow that enum.
const char* const kFaceSuffix[CHmSkyBoxSlicerDlg::eFaceCount] = {"_left", "_right", "_front",
                                                                 "_back", "_top",   "_bottom"};

// The tile at (x, y), turned clockwise by quarter turns (negative: counter-clockwise).
QImage Tile(const QImage& source, int x, int y, int w, int h, int quarterTurns)
{
    QImage tile = source.copy(x, y, w, h);
    // In C++ the remainder of a negative number is negative or zero, so 4 is added before the
    // second remainder: -1 becomes 3, and three clockwise quarters equal one counter-clockwise.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0)
        return tile;
    return tile.transformed(QTransform().rotate(90.0 * turns));
}
} // namespace

void Ui_CHmSkyBoxSlicerDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmSkyBoxSlicerDlg");
    dialog->resize(640, 520);
    auto* grid = new QGridLayout(dialog);
    graphicsView = new QGraphicsView(dialog);
    graphicsView->setObjectName("graphicsView");
    graphicsView->setFrameShape(QFrame::NoFrame);
    BtnLoad = new QPushButton("Load from file...", dialog);
    BtnLoad->setObjectName("BtnLoad");
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    buttonBox->setObjectName("buttonBox");
    grid->addWidget(graphicsView, 0, 0, 1, 2);
    grid->addWidget(BtnLoad, 1, 0, Qt::AlignLeft);
    grid->addWidget(buttonBox, 1, 1);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// The project is borrowed, not owned, and may be null when none is open. A source that cannot be
// loaded leaves the scene empty, and the user can still load another picture with the button.
CHmSkyBoxSlicerDlg::CHmSkyBoxSlicerDlg(const CHmString& source, QWidget* parent, CHmProject* project)
    : QDialog(parent), ui(new Ui_CHmSkyBoxSlicerDlg), m_pProject(project ? project : HM_GetCore()->m_pProject)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    CHmLocalize* loc = HM_GetLoc();
    ui->BtnLoad->setText(loc->LocalizeMessage(154, "Load from file..."));
    loc->LocalizeButtonBox(ui->buttonBox);
    setWindowTitle("Skybox - " + loc->LocalizeMessage(192, "From single image"));
    connect(ui->BtnLoad, &QPushButton::clicked, this, &CHmSkyBoxSlicerDlg::on_BtnLoad_clicked);

    m_pScene = new QGraphicsScene(this);
    // Presses are caught at the scene, whose events carry picture coordinates, so no conversion
    // from the view's scaling is needed.
    m_pScene->installEventFilter(this);
    ui->graphicsView->setScene(m_pScene);
    if (!source.IsEmpty())
        LoadFromFile(source);
}

CHmSkyBoxSlicerDlg::~CHmSkyBoxSlicerDlg()
{
    delete ui;
}

bool CHmSkyBoxSlicerDlg::LoadFromFile(const CHmString& path)
{
    // Through the checked reader: a pipe or a device named as the picture
    // is refused at once instead of holding the window.
    const QPixmap pixmap = QPixmap::fromImage(HM_ReadPictureFile(QString(path)));
    if (pixmap.isNull())
        return false;
    m_sSource = path;
    // Width over height picks the grid: about 0.75 is an upright cross of 3 by 4, about 2 is 4 by
    // 2, about 4 is a strip of 4 by 1, and everything else is taken as 4 by 3. A picture of 1024
    // by 768 gives 1.33 and so falls to the last case, with tiles of 256 by 256.
    const double r = static_cast<double>(pixmap.width()) / pixmap.height();
    if (std::fabs(r - 0.75) < 0.1)
        m_nColumns = 3, m_nRows = 4;
    else if (std::fabs(r - 2) < 0.2)
        m_nColumns = 4, m_nRows = 2;
    else if (std::fabs(r - 4) < 0.2)
        m_nColumns = 4, m_nRows = 1;
    else
        m_nColumns = 4, m_nRows = 3;
    // Whole division: pixels left over at the right and lower edge belong to no tile. A picture
    // 1026 wide in 4 columns has tiles 256 wide and 2 pixels over.
    m_nTileWidth = pixmap.width() / m_nColumns;
    m_nTileHeight = pixmap.height() / m_nRows;
    // The chosen columns survive loading another picture, so they are pulled back into range:
    // column 3 becomes 2 when the new grid has three columns.
    if (m_nTopBottomColumn >= m_nColumns)
        m_nTopBottomColumn = m_nColumns - 1;
    if (m_nFrontColumn >= m_nColumns)
        m_nFrontColumn = m_nColumns - 1;

    // Clearing the scene deletes its items. The column mark must be reset by hand because a
    // picture with one row does not create a new one; the picture and label pointers are set again
    // below in every case.
    m_pScene->clear();
    m_pColumnMark = nullptr;
    m_pPicture = m_pScene->addPixmap(pixmap);
    m_pPicture->setTransformationMode(Qt::SmoothTransformation);
    m_pPicture->setCursor(Qt::PointingHandCursor);
    const int w = pixmap.width(), h = pixmap.height();
    m_pScene->setSceneRect(0, 0, w, h);

    QPen grey(Qt::gray);
    // A cosmetic pen keeps its width on the screen however far fitInView scales the picture.
    grey.setCosmetic(true);
    for (int i = 1; m_nRows > 1 && i < m_nRows; ++i)
        m_pScene->addLine(0, i * m_nTileHeight, w - 1, i * m_nTileHeight, grey);
    for (int i = 1; m_nColumns > 1 && i < m_nColumns; ++i)
        m_pScene->addLine(i * m_nTileWidth, 0, i * m_nTileWidth, h - 1, grey);

    QPen red(Qt::red);
    red.setCosmetic(true);
    red.setWidth(3);
    // Frames the row of the sides, which is the second row, or the only one in a strip.
    m_pScene->addRect(0, m_nRows > 1 ? m_nTileHeight : 0, w, m_nTileHeight, red, Qt::NoBrush);
    // Created at the origin and moved with setPos, so the column mark's position is simply the
    // column times the tile width. A strip has no top or bottom and gets no mark.
    if (m_nRows > 1)
        m_pColumnMark = m_pScene->addRect(0, 0, m_nTileWidth, h, red, Qt::NoBrush);

    CHmLocalize* loc = HM_GetLoc();
    QString front = loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 40, "Front:");
    front.remove(':');
    m_pFrontLabel = m_pScene->addSimpleText(front);
    QFont font = m_pFrontLabel->font();
    // The size follows the tile, 36 pixels for a tile 256 high. The lower limit of 1 matters for
    // tiles under 7 pixels, since a pixel size of 0 is invalid.
    font.setPixelSize(std::max(1, m_nTileHeight / 7));
    m_pFrontLabel->setFont(font);
    m_pFrontLabel->setBrush(Qt::red);

    UpdateSelectedTiles();
    FitPicture();
    ui->graphicsView->viewport()->update();
    return true;
}

// Only moves existing items, so it can run after each press. The label is centred across the front
// tile and placed a quarter of the free height down: in a tile of 256, a label 40 high starts 54
// below the tile's top.
void CHmSkyBoxSlicerDlg::UpdateSelectedTiles()
{
    if (m_pColumnMark)
        m_pColumnMark->setPos(m_nTopBottomColumn * m_nTileWidth, 0);
    if (m_pFrontLabel)
    {
        const QRectF bounds = m_pFrontLabel->boundingRect();
        m_pFrontLabel->setPos(m_nFrontColumn * m_nTileWidth + (m_nTileWidth - bounds.width()) / 2,
                              (m_nRows > 1 ? m_nTileHeight : 0) + (m_nTileHeight - bounds.height()) / 4);
    }
}

// A press in the row of sides picks the front column; a press in another row picks the column of
// the top and bottom. In a strip every press picks the front.
void CHmSkyBoxSlicerDlg::PressAt(double x, double y)
{
    if (m_nTileWidth == 0 || m_nTileHeight == 0)
        return;
    const int column = static_cast<int>(x / m_nTileWidth), row = static_cast<int>(y / m_nTileHeight);
    // The conversion to int cuts towards zero, so -0.5 would pass as column 0; the sign is
    // therefore tested on the coordinates themselves. The upper limits reject the leftover pixels
    // outside the grid.
    if (x < 0 || y < 0 || column >= m_nColumns || row >= m_nRows)
        return;
    if (m_nRows == 1 || row == 1)
        m_nFrontColumn = column;
    else
        m_nTopBottomColumn = column;
    UpdateSelectedTiles();
}

// Presses outside the grid are swallowed here. Those inside change the choice and then go on to
// the scene as usual.
bool CHmSkyBoxSlicerDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pScene && event->type() == QEvent::GraphicsSceneMousePress)
    {
        if (m_nTileWidth == 0 || m_nTileHeight == 0)
            return true;
        const QPointF at = static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos();
        if (at.x() < 0 || at.y() < 0 || at.x() / m_nTileWidth >= m_nColumns || at.y() / m_nTileHeight >= m_nRows)
            return true;
        PressAt(at.x(), at.y());
    }
    return QDialog::eventFilter(watched, event);
}

// The scale depends on the view's current size, which is not final when the constructor loads a
// picture, so the fit is repeated on every show and resize.
void CHmSkyBoxSlicerDlg::FitPicture()
{
    if (m_pPicture)
        ui->graphicsView->fitInView(m_pPicture, Qt::KeepAspectRatio);
}

void CHmSkyBoxSlicerDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FitPicture();
}

void CHmSkyBoxSlicerDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FitPicture();
}

void CHmSkyBoxSlicerDlg::on_BtnLoad_clicked()
{
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg];
    const CHmString file = CHmFileDialog::getOpenFileName(
        this, loc->LocalizeDlgString(section, 8, "Select Image"),
        QString(loc->LocalizeDlgString(section, 9, "Images")) + " (*.bmp *.png *.jpg *.jpeg *.tif *.gif)");
    if (!file.IsEmpty())
        LoadFromFile(file);
}

void CHmSkyBoxSlicerDlg::accept()
{
    if (m_pPicture)
    {
        const QImage source = HM_ReadPictureFile(QString(m_sSource));
        if (source.isNull())
            return; // the picture went away: nothing is written, the dialog stays
        // Only into the project's own storage folder: without one, nothing
        // is written rather than files landing in the working folder.
        if (m_pProject)
            m_pProject->VerifyStoragePathExists();
        const CHmString folder = m_pProject ? m_pProject->m_sStoragePath : CHmString();
        if (folder.IsEmpty())
        {
            g_pAppHelper->MsgBox("The sky box faces cannot be stored: the project has no storage folder.",
                                 "Vellomar", HM_MB_ICONWARNING | HM_MB_OK, this, HmMsgButton_None, HmMsgButton_None);
            return;
        }
        const QFileInfo info(m_sSource);
        const QString suffix = info.suffix().toLower();
        // JPEG sources keep their suffix, other formats are written as PNG: "sky.tif" gives
        // "sky_left.png".
        const QString extension = suffix == "jpg" || suffix == "jpeg" ? "." + suffix : QString(".png");
        // The name follows the folder directly, so the storage path has to end with a separator.
        // completeBaseName drops only the last suffix: "sky.v2.jpg" gives "sky.v2".
        const QString base = QString(folder) + info.completeBaseName();

        const int tw = m_nTileWidth, th = m_nTileHeight;
        const int sideY = m_nRows > 1 ? th : 0;
        // Faces that the layout lacks stay null images, which the writing loop recognises.
        QImage faces[eFaceCount];
        faces[eFront] = Tile(source, m_nFrontColumn * tw, sideY, tw, th, 0);
        const EFace around[3] = {eLeft, eRight, eBack};
        // Columns to the right of the front, wrapping after four: with the front in column 1, the
        // left face is column 0, the right 2 and the back 3.
        const int offsets[3] = {3, 1, 2};
        for (int i = 0; i < 3; ++i)
        {
            const int k = (m_nFrontColumn + offsets[i]) % 4;
            // The upright cross has only three columns of sides. The fourth side hangs below the
            // bottom tile in the column of the top and bottom, and is upside down there, so it is
            // cut from the last row and turned by a half.
            if (m_nColumns == 3 && m_nRows == 4 && k == 3)
                faces[around[i]] = Tile(source, m_nTopBottomColumn * tw, 3 * th, tw, th, 2);
            else
                faces[around[i]] = Tile(source, k * tw, sideY, tw, th, 0);
        }
        // The top's lower edge must meet the front. If the top stands over column 1 and the front
        // is column 2, the top's right edge meets the front, and one clockwise quarter brings it
        // down. The bottom below needs the opposite turn, so its difference is reversed.
        if (m_nRows > 1)
            faces[eTop] = Tile(source, m_nTopBottomColumn * tw, 0, tw, th, m_nFrontColumn - m_nTopBottomColumn);
        if (m_nRows > 2)
            faces[eBottom] =
                Tile(source, m_nTopBottomColumn * tw, 2 * th, tw, th, m_nTopBottomColumn - m_nFrontColumn);

        QString failed;
        for (int face = 0; face < eFaceCount; ++face)
        {
            // Both results are reset first, so a face without an image ends as empty and not
            // failed, which tells the caller that the layout has no such face.
            m_sOutputs[face] = CHmString();
            m_bFailed[face] = false;
            if (faces[face].isNull())
                continue;
            const QString path = base + kFaceSuffix[face] + extension;
            if (HM_SavePictureFile(faces[face], path))
                m_sOutputs[face] = path;
            else
            {
                m_bFailed[face] = true;
                failed += "\n" + path;
            }
        }
        // A failed write does not hold the dialog open: the user is told, the remaining faces
        // count, and the caller sees the failures in m_bFailed.
        if (!failed.isEmpty())
            g_pAppHelper->MsgBox(CHmString("These sky box faces could not be written; the old ones are kept:" + failed),
                                 "Vellomar", HM_MB_ICONWARNING | HM_MB_OK, this, HmMsgButton_None, HmMsgButton_None);
    }
    QDialog::accept();
}
