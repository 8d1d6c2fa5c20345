#pragma once

// A modal grid of tiles from which the user clicks one: the variants or
// door handle types of an object, drawn here, or the cells of a sheet of 3D
// preview thumbnails.

#include <QDialog>
#include <QImage>

#include "foundation/hmString.h"

class CHmDC;
class CHmPart;
class CHmThumbBorderWidget;
class QLabel;

class CHmThumbSelectDlg : public QDialog
{
    Q_OBJECT
public:
    enum EPartTypes
    {
        eSubTypes = 0,
        eHandleTypes = 1,
    };

    explicit CHmThumbSelectDlg(QWidget* parent);

    // Always true; the object keeps its own fields afterwards.
    bool PrepareForSubTypes(CHmPart* part, int current, EPartTypes kind);
    // False when the sheet's picture cannot be loaded.
    bool PrepareImage(const CHmString& file, int index);

    // The clicked tile, counted from 1; 0 or less for none.
    int Selection() const { return m_nSelection; }
    int Columns() const { return m_nColumns; }
    int TileCount() const { return m_nTileCount; }
    QSize GridSize() const;
    QLabel* ThumbImage() const { return m_pImage; }

    void ThumbImageMouseMove(int x, int y);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawBackground(CHmDC* dc, int w, int h);
    void DrawSelection(CHmDC* dc);
    void DrawThickRedSelection(CHmDC* dc);
    QRect TileRect(int index) const;
    static QSize AvailableScreen(QWidget* widget);

    QLabel* m_pImage = nullptr;
    CHmThumbBorderWidget* m_pHover = nullptr; // child of the dialog
    int m_nSelection = 0;
    int m_nTileWidth = 100;
    int m_nTileHeight = 100;
    int m_nColumns = 1;
    int m_nTileCount = 0;
    int m_nHoverCol = -1;
    int m_nHoverRow = -1;
};
