// Plan symbols of the objects that sit in a wall: the window, sliding,
// pocket, folding and swinging door leaves, and the plain openings. The quad
// spans the opening: across runs along the wall, down through it; leaves at
// negative down fractions stand in front of the face at down 0.

#include <algorithm>

#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/CoreState.h"
#include "libraries/LibrarySymbolKit.h"

namespace hm_libsym
{
namespace
{
CHmFloor* CurrentFloor()
{
    CHmProject* project = HM_GetCoreState() ? HM_GetCoreState()->m_pProject : nullptr;
    return project ? project->GetFloor() : nullptr;
}

bool IsWallOpening(int id)
{
    return id == 106 || (id >= 195 && id <= 200) || (id >= 263 && id <= 266) || (id >= 280 && id <= 283) ||
           (id >= 308 && id <= 312);
}

// Depth fractions of leaves divide by the wall thickness; a zero-depth
// opening shows its leaves flat on the face instead of at infinity.
double Ratio(double num, double den)
{
    return den > 0.0 ? num / den : 0.0;
}

void Panel(const CHmSymbolPainter& s, double x1, double x2, double y1, double y2)
{
    s.RectLRc(x1, x2, y1, y2);
}

void Folds(const CHmSymbolPainter& s, std::initializer_list<CHmDPoint> uv)
{
    bool first = true;
    for (const CHmDPoint& p : uv)
    {
        const HmPOINT d = s.PQ(p.x, p.y);
        if (first)
            s.m_pDC->MoveTo(d);
        else
            s.m_pDC->LineTo(d);
        first = false;
    }
}

// A quarter swing: the curve of four points and the leaf line from the hinge.
void Swing(const CHmSymbolPainter& s, std::initializer_list<CHmDPoint> curve, CHmDPoint hinge, CHmDPoint tip)
{
    HmPOINT pts[4];
    int n = 0;
    for (const CHmDPoint& p : curve)
        pts[n++] = s.PQ(p.x, p.y);
    s.m_pDC->PolyBezier(pts, 4);
    s.m_pDC->Line(s.PQ(hinge.x, hinge.y), s.PQ(tip.x, tip.y));
}

void Leaf(CHmSymbolPainter& s, int id)
{
    CHmPart& part = *s.m_pPart;
    const double W = part.m_dWidth, H = part.m_dHeight;
    switch (id)
    {
    case 195: Panel(s, -0.5, 0.5, 0, -0.3); break;
    case 196: Panel(s, -0.5, 0.5, 1, 1.3); break;
    case 199: Panel(s, -0.5, 0.5, 0.43, 0.57); break;
    case 308:
        Panel(s, -0.25, 0.25, 0.43, 0.57);
        Panel(s, 0.75, 1.25, 0.43, 0.57);
        break;
    case 309:
        Panel(s, -0.25, 0.25, 0, -0.3);
        Panel(s, 0.75, 1.25, 0, -0.3);
        break;
    case 197:
    case 198:
    case 263:
    case 264:
    case 265:
    case 266:
    {
        const double k = Ratio(0.4375 * W, H);
        const bool far = id == 198 || id == 264 || id == 266;
        const double f = far ? 1.0 : 0.0, o = far ? 1.0 + k : -k;
        if (id == 197 || id == 198)
            Folds(s, {{0, f}, {0.25, o}, {0.5, f}});
        else if (id == 263 || id == 264)
            Folds(s, {{0, f}, {0.167, o}, {0.333, f}, {0.5, o}});
        else
            Folds(s, {{0, f}, {0.125, o}, {0.25, f}, {0.375, o}, {0.5, f}});
        break;
    }
    case 310:
    {
        const double k = Ratio(0.5 * W * 0.4375, H);
        Folds(s, {{0, 0}, {0.0625, -k}, {0.125, 0}, {0.1875, -k}, {0.25, 0}});
        Folds(s, {{1, 0}, {0.9375, -k}, {0.875, 0}, {0.8125, -k}, {0.75, 0}});
        break;
    }
    case 200:
    case 283:
    {
        const double k = Ratio(W, 2 * H);
        Swing(s, {{0, -k}, {0.375, -k}, {0.5, -0.75 * k}, {0.5, 0}}, {0, 0}, {0, -k});
        Swing(s, {{1, -k}, {0.625, -k}, {0.5, -0.75 * k}, {0.5, 0}}, {1, 0}, {1, -k});
        if (id == 283)
        {
            Swing(s, {{0, 1 + k}, {0.375, 1 + k}, {0.5, 1 + 0.75 * k}, {0.5, 1}}, {0, 1}, {0, 1 + k});
            Swing(s, {{1, 1 + k}, {0.625, 1 + k}, {0.5, 1 + 0.75 * k}, {0.5, 1}}, {1, 1}, {1, 1 + k});
        }
        break;
    }
    case 282:
    {
        const double k = Ratio(W, H);
        Swing(s, {{0, -k}, {0.75, -k}, {1, -0.75 * k}, {1, 0}}, {0, 0}, {0, -k});
        Swing(s, {{0, 1 + k}, {0.75, 1 + k}, {1, 1 + 0.75 * k}, {1, 1}}, {0, 1}, {0, 1 + k});
        break;
    }
    case 311:
    case 312:
    {
        double a = W > 0.0 ? part.m_dActiveWidth / W : 0.0;
        a = std::clamp(a, 0.05, 0.95);
        if (id == 312)
            a = 1 - a;
        const double b = 1 - a, r = Ratio(W, H);
        Swing(s, {{0, -a * r}, {0.75 * a, -a * r}, {a, -0.75 * a * r}, {a, 0}}, {0, 0}, {0, -a * r});
        Swing(s, {{1, -b * r}, {1 - 0.75 * b, -b * r}, {a, -0.75 * b * r}, {a, 0}}, {1, 0}, {1, -b * r});
        break;
    }
    case 280:
    case 281:
    {
        const double k = Ratio(0.5 * W, H);
        const bool far = id == 281;
        auto at = [&](double u, double d) { return s.PQ(u, far ? 1 + d : -d); };
        s.m_pDC->MoveTo(at(0, 0));
        s.m_pDC->LineTo(at(0.87, k));
        const HmPOINT bz[3] = {at(0.97, 0.7 * k), at(1, (far ? 0.35 : 0.4) * k), at(1, 0)};
        s.m_pDC->PolyBezierTo(bz, 3);
        break;
    }
    default: break;
    }
}

void PlainOpening(CHmSymbolPainter& s)
{
    s.Outline();
    if (s.LineColourOn())
    {
        s.PenOn(0x10200, 3, s.LineColour());
        s.Line(K2, K3);
        s.PenOff();
    }
}
} // namespace

bool DrawOpeningSymbol(CHmSymbolPainter& s, int libId, int unit)
{
    CHmPart& part = *s.m_pPart;
    if (libId == 93 || libId == 272 || libId == 273)
    {
        if (libId != 273 && part.m_bDoorframe && part.m_dThickness > 1e-7)
        {
            const double t = part.m_dWidth > 0.0 ? part.m_dThickness / part.m_dWidth : 0.0;
            s.BrushOn(s.m_bColoured ? part.GetFrontColor() : 0u);
            s.RectD(-t, 1 + t, 0, 1);
            s.BrushOff();
        }
        PlainOpening(s);
        return true;
    }
    if (!IsWallOpening(libId))
        return false;

    CHmFloor* floor = CurrentFloor();
    HmPOINT quad[4] = {s.m_Q[0], s.m_Q[1], s.m_Q[2], s.m_Q[3]};
    GMDrawWallOpeningRect(*s.m_pDC, quad, part.m_clLineColor, part.m_nLineStyle, floor);
    CHmDPoint opening[4] = {s.m_QD[0], s.m_QD[1], s.m_QD[2], s.m_QD[3]};
    HmPOINT scratch[8];
    part.DrawDoorFrame(s.m_pDC, unit, opening, scratch, part.m_dHeight);
    if (libId == 106)
        return true;

    const bool ownPen = !s.LineColourOn();
    if (ownPen)
    {
        CHmPart::SHmFloorLook look;
        CHmPart::GetFloorLook(floor, look);
        s.PenOn(0, 0, look.wallsColor);
    }
    Leaf(s, libId);
    if (ownPen)
        s.PenOff();
    return true;
}
} // namespace hm_libsym
