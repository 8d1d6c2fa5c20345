#pragma once

// CHmSkyBoxSlicerDlg: cuts one panorama picture (an unfolded cube: a cross,
// a strip of four sides, or four sides with the top above) into the six face
// pictures of a sky box. The user clicks which column holds the front face
// and which the top and bottom; OK writes the faces into the project's
// storage folder.

#include <QDialog>

#include "foundation/hmString.h"

class CHmProject;
class QDialogButtonBox;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QPushButton;

class Ui_CHmSkyBoxSlicerDlg
{
public:
    QGraphicsView* graphicsView = nullptr;
    QPushButton* BtnLoad = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
};

class CHmSkyBoxSlicerDlg : public QDialog
{
    Q_OBJECT
public:
    enum EFace
    {
        eLeft,
        eRight,
        eFront,
        eBack,
        eTop,
        eBottom,
        eFaceCount
    };

    // The faces go into the storage folder of project (the open project's
    // when null).
    CHmSkyBoxSlicerDlg(const CHmString& source, QWidget* parent, CHmProject* project = nullptr);
    ~CHmSkyBoxSlicerDlg() override;

    // False, with nothing changed, when the file is no picture.
    bool LoadFromFile(const CHmString& path);
    void UpdateSelectedTiles();
    void accept() override;

    // After OK: the written face files, in EFace order. Empty for faces the
    // layout does not have and for faces that could not be written; those
    // are reported, and a caller keeps its old face for them (m_bFailed).
    CHmString m_sOutputs[eFaceCount];
    bool m_bFailed[eFaceCount] = {};

    Ui_CHmSkyBoxSlicerDlg* Form() const { return ui; }
    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }
    int TileWidth() const { return m_nTileWidth; }
    int TileHeight() const { return m_nTileHeight; }
    int FrontColumn() const { return m_nFrontColumn; }
    int TopBottomColumn() const { return m_nTopBottomColumn; }
    // A press at a picture point, as a click in the view gives it.
    void PressAt(double x, double y);

public Q_SLOTS:
    void on_BtnLoad_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitPicture();

    Ui_CHmSkyBoxSlicerDlg* ui = nullptr;
    CHmProject* m_pProject = nullptr;
    QGraphicsScene* m_pScene = nullptr;
    QGraphicsPixmapItem* m_pPicture = nullptr;
    QGraphicsRectItem* m_pColumnMark = nullptr;
    QGraphicsSimpleTextItem* m_pFrontLabel = nullptr;
    int m_nColumns = 4;
    int m_nRows = 3;
    int m_nTileWidth = 0;
    int m_nTileHeight = 0;
    int m_nTopBottomColumn = 1;
    int m_nFrontColumn = 1;
    CHmString m_sSource;
};
