#pragma once

// Step structure of library stairs (object id 65) and of the banister that
// runs along stairs (object id 162). The objects keep their sizes and colours
// in their own fields; the payloads only add the numbers below.

#include "objects/PartPayload.h"

class CHmStairsPayload : public CHmPartPayload
{
public:
    // A step count read from a file is kept within this range: the plan and
    // side drawings divide by it and draw one line per step.
    static constexpr int kMinSteps = 1;
    static constexpr int kMaxSteps = 1000;

    int m_nSteps = 10;

    static CHmString ClassName();
    static CHmPartPayload* Create();

    CHmString GetClassName() const override { return ClassName(); }
    CHmPartPayload* Duplicate() const override;
    // "<steps>|"
    CHmString SaveToString() const override;
    // Unreadable fields keep the current values; never refuses.
    bool LoadFromString(const CHmString& data) override;

    // Drawing (PartPayloadStairsDraw.cpp).
    bool DrawPart(CHmPart* part, CHmDC* dc, HmPOINT* corners, CHmDPoint* cornersD, bool fill) override;
    bool DrawPartSide(CHmPart* part, CHmDC* dc, EHmObjSide side, int unit, HmPOINT* quad, bool fill,
                      bool sideCoords, int drawFlags) override;
    void DrawObjectPreview(CHmPart* part, CHmDC* dc, int w, int h) override;
    // The object's shape in the unit box (PartsX3dPayload.cpp).
    CHmString ExportToVRML(CHmPart* part, const CHmString& fill, const CHmString& front, SHm3DExportPars* pars,
                           CHmPart* parent) override;
};

class CHmBanisterStairsPayload : public CHmPartPayload
{
public:
    // Zero balusters is meaningful (only the rail is drawn).
    static constexpr int kMinSteps = 0;
    static constexpr int kMaxSteps = 1000;

    int m_nSteps = 5;
    // Share of the full height at which the rail stands above the lowest
    // baluster foot; the rest is the rise from the first foot to the last.
    double m_dRailRatio = 9.0 / 14.0;

    static CHmString ClassName();
    static CHmPartPayload* Create();

    CHmString GetClassName() const override { return ClassName(); }
    CHmPartPayload* Duplicate() const override;
    // "<steps>|<ratio>|", the ratio locale-free.
    CHmString SaveToString() const override;
    // Unreadable fields (and a ratio that is not a finite number) keep the
    // current values; never refuses.
    bool LoadFromString(const CHmString& data) override;

    // Drawing (PartPayloadStairsDraw.cpp).
    bool DrawPart(CHmPart* part, CHmDC* dc, HmPOINT* corners, CHmDPoint* cornersD, bool fill) override;
    bool DrawPartSide(CHmPart* part, CHmDC* dc, EHmObjSide side, int unit, HmPOINT* quad, bool fill,
                      bool sideCoords, int drawFlags) override;
    void DrawObjectPreview(CHmPart* part, CHmDC* dc, int w, int h) override;
    // The object's shape in the unit box (PartsX3dPayload.cpp).
    CHmString ExportToVRML(CHmPart* part, const CHmString& fill, const CHmString& front, SHm3DExportPars* pars,
                           CHmPart* parent) override;
};
