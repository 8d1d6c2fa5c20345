// The window and door designs are stored data that three drawers and the 3D
// export read by index: a changed, reordered or missing bar shows up in every
// window of every project. The golden table below is written out by hand in a
// text form independent of the code's tables.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "walls/WindowSubTypes.h"

namespace
{
// Six significant digits without trailing zeros: 1.0 prints as "1" and 0.50 as "0.5", so the
// golden strings must be spelled that way. Rounding noise beyond the sixth digit, as in a computed
// 0.758, does not fail a test.
std::string Num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Writes the bars in stored order, F for a frame bar and G for the others, start point before end
// point. Swapped ends, a changed order or a repeated bar therefore each give a different string.
std::string Bars(const std::vector<CHmWindowSubTypes::CHmSubItem>& bars)
{
    std::string s;
    for (const auto& b : bars)
    {
        // The space goes before each entry but the first, so an empty list gives "" and nothing
        // trails the last bar.
        if (!s.empty())
            s += " ";
        s += (b.m_bFrame ? "F(" : "G(") + Num(b.m_Start.x) + "," + Num(b.m_Start.y) + "," + Num(b.m_End.x) + "," +
             Num(b.m_End.y) + ")";
    }
    return s;
}

// The same text form for door panes, with the rectangle's sides in the order left, top, right,
// bottom.
std::string Panes(const std::vector<CHmWindowSubTypes::CHmGlassPaneItem>& panes)
{
    std::string s;
    for (const auto& p : panes)
    {
        if (!s.empty())
            s += " ";
        s += "P(" + Num(p.m_Rect.left) + "," + Num(p.m_Rect.top) + "," + Num(p.m_Rect.right) + "," +
             Num(p.m_Rect.bottom) + ")";
    }
    return s;
}

// The sides of the unit square in the order x = 0, x = 1, y = 0, y = 1; positions are fractions of
// the window's size.
const std::string kOuter = "F(0,0,0,1) F(1,0,1,1) F(0,0,1,0) F(0,1,1,1)";

// Indexed by design number, holding only the bars that come before the outer frame. Entries 0 and
// 1 are both empty but mean different things: design 0 has no bars at all, design 1 has just the
// outer frame. Entry 16 is two adjacent literals without a comma between them, which the language
// joins into one string.
const char* const kWindowOwn[27] = {
    "",
    "",
    "F(0.5,0,0.5,1)",
    "F(0.333,0,0.333,1) F(0.666,0,0.666,1)",
    "F(0.666,0,0.666,1)",
    "F(0.333,0,0.333,1)",
    "F(0,0.333,1,0.333)",
    "F(0,0.666,1,0.666)",
    "F(0,0.5,1,0.5)",
    "G(0,0.333,1,0.333) G(0,0.666,1,0.666)",
    "G(0,0.5,1,0.5) F(0.5,0,0.5,1)",
    "G(0,0.333,1,0.333) G(0,0.666,1,0.666) F(0.5,0,0.5,1)",
    "F(0.5,0.333,0.5,1) F(0,0.333,1,0.333)",
    "G(0,0.333,1,0.333) G(0,0.666,1,0.666) G(0.333,0,0.333,1) G(0.666,0,0.666,1)",
    "G(0,0.333,1,0.333) G(0,0.666,1,0.666) G(0.26,0,0.26,1) G(0.74,0,0.74,1) F(0.5,0,0.5,1)",
    "G(0,0.26,1,0.26) G(0,0.74,1,0.74) G(0.333,0,0.333,1) G(0.666,0,0.666,1) F(0,0.5,1,0.5)",
    "G(0,0.333,1,0.333) G(0,0.666,1,0.666) G(0.18,0,0.18,1) G(0.33,0,0.33,1) G(0.66,0,0.66,1) "
    "G(0.82,0,0.82,1) F(0.5,0,0.5,1)",
    "G(0,0.33,1,0.33) G(0.5,0,0.5,1) G(0,0.66,1,0.66)",
    "G(0,0.33,1,0.33) F(0.5,0,0.5,1) F(0,0.66,1,0.66)",
    "G(0,0.66,1,0.66) F(0.5,0,0.5,1) F(0,0.33,1,0.33)",
    "G(0,0.26,1,0.26) G(0,0.5,1,0.5) G(0,0.74,1,0.74) F(0.5,0,0.5,1)",
    "G(0,0.26,1,0.26) G(0,0.5,1,0.5) F(0.5,0,0.5,1) F(0,0.74,1,0.74)",
    "G(0,0.26,1,0.26) F(0,0.5,1,0.5) G(0,0.74,1,0.74) F(0.5,0,0.5,1)",
    "G(0,0.74,1,0.74) G(0,0.5,1,0.5) F(0.5,0,0.5,1) F(0,0.26,1,0.26)",
    "G(0,0.74,1,0.74) G(0,0.5,1,0.5) G(0.5,0,0.5,1) G(0,0.26,1,0.26)",
    "F(0.25,0,0.25,1) F(0.5,0,0.5,1) F(0.75,0,0.75,1)",
    "F(0.2,0,0.2,1) F(0.4,0,0.4,1) F(0.6,0,0.6,1) F(0.8,0,0.8,1)",
};

// Panes and bars are compared separately, and unlike the windows no outer frame is appended to the
// bars.
struct SDoorGolden
{
    const char* panes;
    const char* bars;
};

// Bars split their pane evenly in height. In design 16 the pane runs from 0.07 to 0.93, a quarter
// is 0.215, and the bars lie at 0.285, 0.5 and 0.715. Design 18 uses fifths of 0.172, giving
// 0.242, 0.414, 0.586 and 0.758.
const SDoorGolden kDoors[20] = {
    {"", ""},
    {"P(0.4,0.1,0.6,0.6)", ""},
    {"P(0.2,0.1,0.8,0.7)", ""},
    {"P(0.12,0.05,0.88,0.95)", ""},
    {"P(0.12,0.05,0.88,0.62) P(0.12,0.67,0.88,0.95)", ""},
    {"P(0.2,0.1,0.8,0.52)",
     "G(0.2,0.24,0.8,0.24) G(0.2,0.38,0.8,0.38) G(0.4,0.1,0.4,0.52) G(0.6,0.1,0.6,0.52)"},
    {"P(0.12,0.05,0.88,0.52)", ""},
    {"P(0.4,0.05,0.6,0.95)", ""},
    {"P(0.6,0.05,0.8,0.95)", ""},
    {"P(0.6,0.1,0.8,0.6)", ""},
    {"P(0.2,0.1,0.4,0.6) P(0.6,0.1,0.8,0.6)", ""},
    {"P(0.2,0.07,0.8,0.22) P(0.2,0.27,0.8,0.42) P(0.2,0.47,0.8,0.62) P(0.2,0.67,0.8,0.82)", ""},
    {"P(0.2,0.07,0.8,0.22) P(0.2,0.27,0.8,0.42) P(0.2,0.47,0.8,0.62)", ""},
    {"P(0.16,0.07,0.84,1)", ""},
    {"P(0.16,0,0.84,1)", ""},
    {"P(0,0,1,1)", ""},
    {"P(0.16,0.07,0.84,0.93)",
     "G(0.5,0.07,0.5,0.93) G(0.16,0.285,0.84,0.285) G(0.16,0.5,0.84,0.5) G(0.16,0.715,0.84,0.715)"},
    {"P(0.16,0.07,0.84,0.758)",
     "G(0.5,0.07,0.5,0.758) G(0.16,0.242,0.84,0.242) G(0.16,0.414,0.84,0.414) G(0.16,0.586,0.84,0.586)"},
    {"P(0.16,0.07,0.84,0.93)", "G(0.5,0.07,0.5,0.93) G(0.16,0.242,0.84,0.242) G(0.16,0.414,0.84,0.414) "
                               "G(0.16,0.586,0.84,0.586) G(0.16,0.758,0.84,0.758)"},
    {"P(0.16,0.07,0.84,0.93)", "G(0.39,0.07,0.39,0.93) G(0.61,0.07,0.61,0.93) G(0.16,0.242,0.84,0.242) "
                               "G(0.16,0.414,0.84,0.414) G(0.16,0.586,0.84,0.586) G(0.16,0.758,0.84,0.758)"},
};
} // namespace

TEST(WindowSubTypes, EveryWindowDesignHoldsItsBarsThenTheOuterFrame)
{
    CHmWindowSubTypes* cat = CHmWindowSubTypes::GetInstance();
    // Design 0 is checked apart because it lacks the outer frame that the loop expects of the
    // rest.
    EXPECT_EQ(Bars(cat->GetWindowModel(0)), "");
    for (int i = 1; i < 27; ++i)
    {
        const std::string own = kWindowOwn[i];
        // An empty own part must not leave a leading space, so design 1 expects kOuter alone,
        // while design 8 expects "F(0,0.5,1,0.5) " followed by kOuter.
        EXPECT_EQ(Bars(cat->GetWindowModel(i)), own.empty() ? kOuter : own + " " + kOuter) << "design " << i;
    }
}

TEST(WindowSubTypes, EveryDoorDesignHoldsItsPanesAndGlazingBars)
{
    CHmWindowSubTypes* cat = CHmWindowSubTypes::GetInstance();
    for (int i = 0; i < 20; ++i)
    {
        // Reset for each design, so a call that leaves the pointer unset is caught by the ASSERT
        // before it is dereferenced.
        const std::vector<CHmWindowSubTypes::CHmGlassPaneItem>* panes = nullptr;
        const auto& bars = cat->GetDoorModel(i, panes);
        ASSERT_NE(panes, nullptr);
        EXPECT_EQ(Panes(*panes), kDoors[i].panes) << "design " << i;
        EXPECT_EQ(Bars(bars), kDoors[i].bars) << "design " << i;
    }
}

TEST(WindowSubTypes, DesignsOutsideTheCatalogueGiveDesignZero)
{
    CHmWindowSubTypes* cat = CHmWindowSubTypes::GetInstance();
    // Comparing addresses proves that the very list of design 0 comes back, not just another empty
    // one. 27 is the first index past the table, as 20 is for doors below.
    for (int i : {27, -1, 1000, -100000})
        EXPECT_EQ(&cat->GetWindowModel(i), &cat->GetWindowModel(0)) << i;
    for (int i : {20, -1, 32767})
    {
        const std::vector<CHmWindowSubTypes::CHmGlassPaneItem>* panes = nullptr;
        EXPECT_TRUE(cat->GetDoorModel(i, panes).empty());
        EXPECT_TRUE(panes->empty()) << i;
    }
}

TEST(WindowSubTypes, RepeatedRequestsDoNotAddBarsAgain)
{
    CHmWindowSubTypes* cat = CHmWindowSubTypes::GetInstance();
    // The instance is shared with the other tests, so these lists may have been requested before;
    // the absolute count further down also catches bars added by such earlier calls.
    const size_t windows = cat->GetWindowModel(16).size();
    const std::vector<CHmWindowSubTypes::CHmGlassPaneItem>* panes = nullptr;
    const size_t doors = cat->GetDoorModel(19, panes).size();
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(cat->GetWindowModel(16).size(), windows);
        EXPECT_EQ(cat->GetDoorModel(19, panes).size(), doors);
    }
    // Design 16 has seven bars of its own, six G and one F, plus the four of the outer frame.
    EXPECT_EQ(windows, 11u);
    EXPECT_TRUE(cat->GetWindowModel(12)[0].IsVertical());
    EXPECT_FALSE(cat->GetWindowModel(12)[1].IsVertical());
}
