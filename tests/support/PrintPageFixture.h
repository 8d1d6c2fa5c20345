#pragma once

// An A4-like printable page at 600 dpi with 100-dot hardware margins, as the
// print dialog hands it to the page layout editor.

#include "document/PrintSupport.h"

inline CHmPrintPageInfo HmTestPrintPage()
{
    CHmPrintPageInfo page;
    page.m_nWidth = 4760;
    page.m_nHeight = 6779;
    page.m_nResX = page.m_nResY = 600;
    page.m_dLeftMargin = page.m_dTopMargin = page.m_dRightMargin = page.m_dBottomMargin = 100;
    return page;
}
