#pragma once

// The user's print choices and the page geometry computed from them: borders,
// room for the title and the texts below the plan, the scale factor from plan
// units to device pixels, the pages across and down, and where the plan lies
// on the first page. All device measures are pixels of the output device.

#include "foundation/Decimal.h"
#include "foundation/hmString.h"
#include "graphics/Materials.h"

class CHmDC;

class CHmPrintConfig
{
public:
    CHmPrintConfig();

    // The project's "PrintSetup" text.
    CHmString SaveToString() const;
    // Texts shorter than 8 bytes are no print setup and change nothing;
    // fields missing at the end keep their members.
    void LoadFromString(const CHmString& text);

    // The print area follows the whole-plan transforms like every other
    // positional record.
    void Move(double dx, double dy);
    void Scale(double sx, double sy);
    void Rotate(int degrees);
    void Mirror(bool topBottom);

    // The same for a print area held elsewhere (a floor's): the result is
    // the normalised box around the transformed corners.
    static void MoveArea(CHmDRect& area, double dx, double dy);
    static void ScaleArea(CHmDRect& area, double sx, double sy);
    static void RotateArea(CHmDRect& area, int degrees);
    static void MirrorArea(CHmDRect& area, bool topBottom);

    int m_nOrientation = 0;          // 0 portrait, 1 landscape
    bool m_bMultiPage = false;       // a fixed scale that does not fit may use several pages
    bool m_bColor = true;            // off: everything in grey
    bool m_bCropMarks = true;
    bool m_bScaleLine = true;        // scale text and bar below the plan
    int m_nPrintMethod = 0;          // carried in the text form only
    double m_dPageBorder = 1.5;      // cm
    double m_dScale = -1.0;          // N of 1 : N; 0 or below: as large as fits
    bool m_bCenterH = true;
    bool m_bCenterV = true;
    bool m_bScaleTextGrid = true;    // the scale line states the grid size
    bool m_bScaleTextRatio = true;   // the scale line states "1 : " and N
    bool m_bTitle = true;
    bool m_bNote1 = false;
    bool m_bNote2 = false;
    // Filled by the caller from the project; not part of the text form.
    CHmString m_sTitle;
    CHmString m_sNote1;
    CHmString m_sNote2;
    bool m_bComment = false;
    bool m_bPrintArea = false;       // print only the print area
    CHmDRect m_PrintArea;            // plan units
};

// The page of a printer and paper as the page layout editor lays a sheet out
// for it: printable size and margins in printer dots.
class CHmPrintPageInfo
{
public:
    int m_nWidth = 0;   // printable width, dots
    int m_nHeight = 0;  // printable height, dots
    int m_nResX = 0;    // dots per inch
    int m_nResY = 0;
    double m_dLeftMargin = 0.0;
    double m_dTopMargin = 0.0;
    double m_dRightMargin = 0.0;
    double m_dBottomMargin = 0.0;
};

class CHmPrintSizeCalculator
{
public:
    CHmPrintSizeCalculator();

    // Area size, fonts and comment from the project the core holds.
    void SetProjectArea();
    CHmDRect GetProjectPrintArea() const;
    void CalcFontSize(CHmDC* dc);
    // False when the area is empty, or when a fixed scale does not fit and
    // multi-page is off (the fitted factor is then kept).
    bool Calculate(bool withHardwareMargins);
    // Turns the geometry into that of a preview of another size.
    void Scale(double sx, double sy);
    bool IsCustomPageLayoutLargerThenPage() const;
    // The PageArea object of a page-layout project: its distances from the
    // layout page's edges and its box, both in mm. False, with both left as
    // they were, when there is no such object.
    static bool GetPageContentsBorderRect(const CHmString& layoutFile, CHmDRect& margins, CHmDRect& area);

    CHmPrintConfig m_Settings;
    double m_dAreaWidth = 0.0;      // plan units
    double m_dAreaHeight = 0.0;
    CHmDRect m_LayoutArea;          // mm from the paper's top left
    CHmDRect m_LayoutMargins;       // mm from the layout page's edges
    bool m_bCustomLayout = false;
    double m_dPageWidth = 0.0;      // printable size, pixels
    double m_dPageHeight = 0.0;
    int m_nResX = 0;                // pixels per inch
    int m_nResY = 0;
    CHmDRect m_HardwareMargins;     // unprintable margins, pixels
    double m_dScaleFactor = 1.0;    // pixels per plan unit
    double m_dScaleRatio = 0.0;     // N of 1 : N at the fitted factor
    bool m_bAskedScale = false;     // the plan is drawn at the asked scale, not the fitted one
    CHmDRect m_Border;              // pixels
    CHmDPoint m_BorderSums;         // left + right, top + bottom
    int m_nTitleLineHeight = 0;
    int m_nNotesLineHeight = 0;
    int m_nOriginX = 0;             // top left of the plan image on the first page
    int m_nOriginY = 0;
    int m_nVertCentering = 0;       // already added to the origin's y
    int m_nCommentHeight = 0;
    bool m_bMultiPage = false;      // in effect
    int m_nPagesX = 1;
    int m_nPagesY = 1;
    int m_nContentWidth = 0;
    int m_nContentHeight = 0;
    int m_nTotalWidth = 0;
    int m_nTotalHeight = 0;
    CHmFont m_TitleFont;
    CHmFont m_NotesFont;
    CHmString m_sComment;

private:
    // Centimetres per plan unit of the core's project (cm without one).
    static double ProjectUnitCm();
};
