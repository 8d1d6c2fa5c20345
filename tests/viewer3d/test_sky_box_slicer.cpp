// The sky box slicer: which tile grid a picture's proportion gives, which
// tiles become which faces (turned where the cross needs it), that the faces
// go into the project's storage folder only, and that a face that cannot be
// written is reported and left out instead of being claimed as written.

#include "app/AppTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "support/FullDiskScope.h"
#include "support/PipeTrap.h"
#include "viewer3d/SkyBoxSlicerDlg.h"

namespace
{
constexpr int kTile = 1024;

// Tile (column, row) of a columns x rows grid filled with its own colour,
// with a white square in the tile's top-left quarter to show turns.
QRgb TileColour(int column, int row)
{
    return qRgb(40 + column * 50, 30 + row * 60, 200 - column * 20 - row * 10);
}

QString MakeCross(const QString& folder, int columns, int rows)
{
    QImage image(columns * kTile, rows * kTile, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            painter.fillRect(column * kTile, row * kTile, kTile, kTile, QColor(TileColour(column, row)));
            painter.fillRect(column * kTile + 64, row * kTile + 64, 128, 128, Qt::white);
        }
    painter.end();
    const QString path = folder + "/cross.png";
    EXPECT_TRUE(image.save(path));
    return path;
}

// Where the white mark of a tile ended up: 0 top left, 1 top right,
// 2 bottom right, 3 bottom left (quarter turns clockwise).
int MarkCorner(const QImage& face)
{
    const int a = 128, b = face.width() - 128;
    const QPoint corners[4] = {{a, a}, {b, a}, {b, b}, {a, b}};
    for (int i = 0; i < 4; ++i)
        if (face.pixel(corners[i]) == qRgb(255, 255, 255))
            return i;
    return -1;
}
} // namespace

class SkyBoxSlicer : public AppCoreTest
{
protected:
    SkyBoxSlicer()
    {
        m_Storage.setAutoRemove(true);
        m_pProject->m_sStoragePath = m_Storage.path() + "/";
    }
    QTemporaryDir m_Source;
    QTemporaryDir m_Storage;
};

TEST_F(SkyBoxSlicer, TheProportionChoosesTheTileGrid)
{
    struct SCase
    {
        int width, height, columns, rows;
    } cases[] = {{300, 400, 3, 4}, {800, 400, 4, 2}, {1600, 400, 4, 1}, {400, 300, 4, 3}, {500, 500, 4, 3}};
    for (const SCase& c : cases)
    {
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = m_Source.path() + "/p.png";
        ASSERT_TRUE(image.save(path));
        CHmSkyBoxSlicerDlg dialog(path, nullptr, m_pProject);
        EXPECT_EQ(dialog.Columns(), c.columns) << c.width << "x" << c.height;
        EXPECT_EQ(dialog.Rows(), c.rows) << c.width << "x" << c.height;
        EXPECT_EQ(dialog.TileWidth(), c.width / c.columns);
    }
}

TEST_F(SkyBoxSlicer, AHorizontalCrossGivesSixFacesOfOneTileWithTheirColoursIntoTheStorageFolder)
{
    const QString source = MakeCross(m_Source.path(), 4, 3);
    CHmSkyBoxSlicerDlg dialog(source, nullptr, m_pProject);
    ASSERT_EQ(dialog.TileWidth(), kTile);
    dialog.show();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/sky_box_slicer_dlg.png"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Front column 1 and top/bottom column 1: left, front, right, back are
    // the side row's columns 0 to 3; top and bottom are not turned.
    const struct
    {
        int face;
        const char* suffix;
        int column, row;
    } expected[] = {{CHmSkyBoxSlicerDlg::eLeft, "_left", 0, 1},   {CHmSkyBoxSlicerDlg::eFront, "_front", 1, 1},
                    {CHmSkyBoxSlicerDlg::eRight, "_right", 2, 1}, {CHmSkyBoxSlicerDlg::eBack, "_back", 3, 1},
                    {CHmSkyBoxSlicerDlg::eTop, "_top", 1, 0},     {CHmSkyBoxSlicerDlg::eBottom, "_bottom", 1, 2}};
    for (const auto& e : expected)
    {
        const QString path = dialog.m_sOutputs[e.face];
        EXPECT_EQ(path, m_Storage.path() + "/cross" + e.suffix + ".png");
        const QImage face(path);
        ASSERT_FALSE(face.isNull()) << e.suffix;
        EXPECT_EQ(face.size(), QSize(kTile, kTile));
        EXPECT_EQ(face.pixel(kTile / 2, kTile / 2), TileColour(e.column, e.row)) << e.suffix;
        EXPECT_EQ(MarkCorner(face), 0) << e.suffix;
    }
    // Nothing was written beside the source.
    EXPECT_EQ(QDir(m_Source.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(SkyBoxSlicer, ClickedColumnsMoveTheFrontAndTurnTopAndBottomByTheirDistance)
{
    const QString source = MakeCross(m_Source.path(), 4, 3);
    CHmSkyBoxSlicerDlg dialog(source, nullptr, m_pProject);
    dialog.PressAt(2.5 * kTile, 1.5 * kTile); // the side row: front
    dialog.PressAt(0.5 * kTile, 0.5 * kTile); // the top row: top and bottom column
    dialog.PressAt(9 * kTile, 0.5 * kTile);   // outside the grid: nothing
    EXPECT_EQ(dialog.FrontColumn(), 2);
    EXPECT_EQ(dialog.TopBottomColumn(), 0);
    dialog.accept();

    const QImage front(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eFront]);
    EXPECT_EQ(front.pixel(kTile / 2, kTile / 2), TileColour(2, 1));
    const QImage left(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eLeft]);
    EXPECT_EQ(left.pixel(kTile / 2, kTile / 2), TileColour(1, 1));
    const QImage back(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eBack]);
    EXPECT_EQ(back.pixel(kTile / 2, kTile / 2), TileColour(0, 1));
    // Top turned clockwise twice, bottom counter-clockwise twice.
    const QImage top(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eTop]);
    EXPECT_EQ(top.pixel(kTile / 2, kTile / 2), TileColour(0, 0));
    EXPECT_EQ(MarkCorner(top), 2);
    const QImage bottom(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eBottom]);
    EXPECT_EQ(MarkCorner(bottom), 2);
}

TEST_F(SkyBoxSlicer, AStripHasNoTopOrBottomFace)
{
    QImage image(4 * 64, 64, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString path = m_Source.path() + "/strip.jpg";
    ASSERT_TRUE(image.save(path));
    CHmSkyBoxSlicerDlg dialog(path, nullptr, m_pProject);
    dialog.accept();
    EXPECT_TRUE(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eTop].IsEmpty());
    EXPECT_TRUE(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eBottom].IsEmpty());
    EXPECT_EQ(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eFront], CHmString(m_Storage.path() + "/strip_front.jpg"));
}

TEST_F(SkyBoxSlicer, AFaceThatCannotBeWrittenIsReportedAndLeftOutWhileTheOthersAreWritten)
{
    const QString source = MakeCross(m_Source.path(), 4, 3);
    // A folder in the way of the top face's file: no one can write it.
    ASSERT_TRUE(QDir(m_Storage.path()).mkdir("cross_top.png"));
    CHmSkyBoxSlicerDlg dialog(source, nullptr, m_pProject);
    dialog.accept();
    EXPECT_TRUE(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eTop].IsEmpty());
    EXPECT_TRUE(dialog.m_bFailed[CHmSkyBoxSlicerDlg::eTop]);
    EXPECT_FALSE(dialog.m_bFailed[CHmSkyBoxSlicerDlg::eFront]);
    EXPECT_FALSE(dialog.m_sOutputs[CHmSkyBoxSlicerDlg::eFront].IsEmpty());
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(QString(m_Host.MsgBoxes()[0].message).contains("cross_top.png"));
}

TEST_F(SkyBoxSlicer, OkWithoutAPictureAcceptsWithSixEmptyFaces)
{
    CHmSkyBoxSlicerDlg dialog(CHmString(), nullptr, m_pProject);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (const CHmString& output : dialog.m_sOutputs)
        EXPECT_TRUE(output.IsEmpty());
    EXPECT_TRUE(QDir(m_Storage.path()).isEmpty());
}

// Slicing again over faces of an earlier run, on a disk that is full: every
// old face stays byte for byte as it was, and the message says so.
TEST_F(SkyBoxSlicer, SlicingOverOldFacesOnAFullDiskKeepsEveryOldFaceAndSaysSo)
{
    const QString source = MakeCross(m_Source.path(), 4, 3);
    const QByteArray old("the face of an earlier slicing\n");
    const char* const suffixes[] = {"_left", "_front", "_right", "_back", "_top", "_bottom"};
    for (const char* suffix : suffixes)
    {
        QFile face(m_Storage.path() + "/cross" + suffix + ".png");
        ASSERT_TRUE(face.open(QIODevice::WriteOnly));
        face.write(old);
    }
    CHmSkyBoxSlicerDlg dialog(source, nullptr, m_pProject);
    {
        CHmFullDiskScope full(1024);
        dialog.accept();
    }
    for (const char* suffix : suffixes)
    {
        QFile face(m_Storage.path() + "/cross" + suffix + ".png");
        ASSERT_TRUE(face.open(QIODevice::ReadOnly));
        EXPECT_EQ(face.readAll(), old) << suffix;
    }
    EXPECT_EQ(QDir(m_Storage.path()).entryList(QDir::Files).size(), 6) << "a temporary file was left";
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(QString(m_Host.MsgBoxes()[0].message).contains("the old ones are kept"));
}

// A pipe that nobody writes and endless devices named as the picture to
// slice: each is refused at once, as every other reader of pictures refuses
// them, and a picture shown before stays.
TEST_F(SkyBoxSlicer, APipeOrADeviceNamedAsThePictureIsRefusedAtOnceAndKeepsTheShownPicture)
{
    CHmPipeTrap pipe(m_Source.path().toStdString() + "/cross.png", 3000);
    ASSERT_TRUE(pipe.Made());
    const QString good = m_Source.path() + "/good.png";
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(good));
    for (const std::string& named : {pipe.Path(), std::string("/dev/zero"), std::string("/dev/urandom")})
    {
        SCOPED_TRACE(named);
        QElapsedTimer clock;
        clock.start();
        CHmSkyBoxSlicerDlg fresh(CHmString(named.c_str()), nullptr, m_pProject);
        EXPECT_EQ(fresh.TileWidth(), 0);
        CHmSkyBoxSlicerDlg shown(CHmString(good), nullptr, m_pProject);
        EXPECT_FALSE(shown.LoadFromFile(CHmString(named.c_str())));
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(shown.Columns(), 4);
        EXPECT_EQ(shown.Rows(), 2);
        EXPECT_EQ(shown.TileWidth(), 200);
        // OK slices the picture that is shown.
        shown.accept();
        EXPECT_EQ(shown.m_sOutputs[CHmSkyBoxSlicerDlg::eFront], CHmString(m_Storage.path() + "/good_front.png"));
    }
    EXPECT_FALSE(pipe.ReaderWaited());
}
