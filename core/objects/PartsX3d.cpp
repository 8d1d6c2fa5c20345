// An object as X3D: the Transform that places a unit-sized shape at the
// object's corner 0, turned and scaled to its size, with the wrappers for
// links and sound clips, pictures, models and complex objects.

#include "objects/Parts.h"

#include <cmath>

#include "foundation/Options.h"
#include "graphics/AppearanceTiles.h"
#include "objects/X3dExport.h"
#include "walls/PartTypeNames.h"

namespace
{
bool IsThinDoor(int l)
{
    // These ids get a fixed depth in ExportToVRML and take the door route there even if their type
    // is not HM_PT_DOOR.
    return (l >= 195 && l <= 200) || l == 246 || (l >= 263 && l <= 266) || (l >= 280 && l <= 283) ||
           (l >= 308 && l <= 312);
}

// Below 1/5000 scene units; also for numbers that are no numbers, which a
// cast to an integer would turn into undefined behaviour.
bool TooSmall(double v)
{
    // The comparison is negated because a NaN fails it and so counts as too small. 0.0002 reaches
    // exactly 1 and is kept; 0.0001 gives 0.5 and is dropped.
    return !(v * 5000.0 >= 1.0);
}

// "<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\"" without printf.
std::string TransformStart(double x, double z, double y, double rot)
{
    // X3D's y axis points up, so the height z goes into the second place and the plan's y into the
    // third.
    std::string t = "<Transform translation=\"";
    HmX3d::AppendPoint3(t, x, z, y);
    t += "\" rotation=\"0 1 0 ";
    HmX3d::AppendFixed(t, rot, 4);
    t += '"';
    return t;
}

// " scale=\"%.3f %.3f %.3f\""
std::string ScaleAttr(double w, double zh, double h)
{
    // Same axis order as the translation: width, vertical size, plan depth.
    std::string t = " scale=\"";
    HmX3d::AppendPoint3(t, w, zh, h);
    t += '"';
    return t;
}
} // namespace

bool CHmPart::IsExternalVRMLViaPrototype(const CHmString& modelFile, const CHmString& protoName)
{
    // Without a prototype name there is nothing to instantiate from the file, however suitable its
    // extension.
    if (protoName.IsEmpty())
        return false;
    const CHmString ext = modelFile.ExtractFileExt();
    return ext == ".wrl" || ext == ".x3d" || ext == ".x3dv";
}

bool CHmPart::HasExternalVRMLViaPrototype() const
{
    // Despite the similar names, m_sWrlProto is the model file and m_sWrlPrototype the name of the
    // prototype inside it.
    return IsExternalVRMLViaPrototype(m_sWrlProto, m_sWrlPrototype);
}

void CHmPart::WriteVRMLProto(SHm3DExportPars* pars)
{
    if (!HasCap(HM_CAP_SHOWN_IN_3D))
        return;
    // Sub-parts are handled before the object itself, and each applies its own check for being
    // shown in 3D.
    if (m_nType == HM_PT_COMPLEX)
        for (CHmPart& sub : m_SubParts)
            sub.WriteVRMLProto(pars);
    CHmWrlProtosGenerator::WriteExternProto(this, pars);
}

// Builds the object's node step by step: wrapper, scene sizes, picture or appearance, then the
// shape or model, and finally the placing Transform. Complex objects, doors and windows branch off
// with output of their own. For a sub-part, parent is set and parentWidth and parentZHeight are
// the parent's effective sizes in plan units.
void CHmPart::ExportToVRML(SHm3DExportPars* pars, CHmRoomWalls* walls, CHmPart* parent, double parentWidth,
                           double parentZHeight)
{
    // Written as negated comparisons so that NaN sizes are turned away along with zero and
    // negative ones.
    if (!pars || !HasCap(HM_CAP_SHOWN_IN_3D) || !(m_dWidth > 0.0) || !(m_dHeight > 0.0) || !(m_dZHeight > 0.0))
        return;
    // A broken file's infinite sizes or places would give text no viewer reads.
    for (double v : {m_dWidth, m_dHeight, m_dZHeight, m_dPosX, m_dPosY, m_dPosZ, m_dRotation, m_dRotation3D})
        if (!std::isfinite(v))
            return;
    // CommitNode takes this mark back together with the text that was produced.
    const size_t mark = CHmWrlProtosGenerator::BeginNode();

    // Wrappers: a link, else a sound clip (top level only).
    CHmString prefix, suffix, endLines;
    if (!m_sFileLink.IsEmpty() && HM_GetOptions()->b3DExportFileLinks) {
        const CHmString url = HmX3d::SafeLinkUrl(m_sFileLink);
        // A link rejected by SafeLinkUrl leaves prefix empty, so a top-level object can still get
        // its sound clip below.
        if (!url.IsEmpty()) {
            prefix = "<Anchor url='\"" + url + "\"' parameter='\"target=_blank\"'>\n";
            suffix = "</Anchor>\n";
        }
    }
    if (prefix.IsEmpty() && !m_sSoundClip.IsEmpty() && !parent) {
        const CHmString url = GetTextureURL(m_sSoundClip, pars);
        if (!url.IsEmpty()) {
            // One number serves both DEF names and the ROUTE, which ties the touch sensor to this
            // clip and keeps several clips apart.
            const int n = CHmWrlProtosGenerator::GetIncSoundClipCounter();
            prefix = CHmString().sprintf("<Group>\n <TouchSensor DEF=\"HM_SNDTOUCH_%d\" />\n <Sound><AudioClip "
                                         "DEF=\"HM_SND_%d\" url='\"",
                                         n, n) +
                     url + "\"'/></Sound>\n ";
            suffix = "</Group>\n";
            // The ROUTE is held back for the end of the file, where both nodes it refers to are
            // already defined.
            endLines = CHmString().sprintf("<ROUTE fromNode=\"HM_SNDTOUCH_%d\" fromField=\"touchTime\" "
                                           "toNode=\"HM_SND_%d\" toField=\"startTime\" />\n",
                                           n, n);
        }
    }

    const double s = pars->dScale;
    double k = s, kz = s;
    if (parent) {
        // Sub-part measures are thousandths of the parent. With a parent 2000 wide and a scale of
        // 0.01, k is 0.02, so a sub-part 500 wide becomes 10, half of the parent's 20. Plan depth
        // follows the width too; only vertical measures use kz.
        k = parentWidth * s / 1000.0;
        kz = parentZHeight * s / 1000.0;
    }
    double w = m_dWidth * k;
    double h = m_dHeight * k;
    const double zh = m_dZHeight * kz;
    double x = m_dPosX * k;
    double y = m_dPosY * k;
    const double z = m_dPosZ * kz;
    // The sign flips because a positive turn about X3D's upward axis moves x towards negative z,
    // while a positive plan rotation moves x towards the plan's y, which is written as z.
    const double rot = -m_dRotation * M_PI / 180.0;

    const bool thin = IsThinDoor(m_nLibObjID);
    // The depth is replaced by a fixed 0.03 scene units, so the object's own depth plays no part
    // in the size check that follows.
    if (thin)
        h = 0.03;
    if (TooSmall(w) || (!thin && TooSmall(h)) || TooSmall(zh))
        return;

    bool hasModel = !m_sWrlProto.IsEmpty();
    bool billboard = false;
    // A texture shown as a billboard takes precedence over the model file. Object 276 is a
    // billboard even without this option.
    if (m_bWrl3dAsBillboard && !GetTexture().IsEmpty()) {
        billboard = true;
        hasModel = false;
    } else {
        billboard = m_nLibObjID == 276;
    }

    if (m_nType == HM_PT_COMPLEX && !hasModel && !billboard) {
        if (m_SubParts.empty())
            return;
        CHmString text = prefix;
        // This Transform carries no scale, because the sub-parts work out their final sizes
        // themselves.
        text += CHmString().sprintf("<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\">\n", x, z, y, rot);
        CHmWrlProtosGenerator::WriteText(pars, text);
        // Dividing by s returns to plan units, so that sizes multiply correctly through nested
        // levels: a complex sub-part 500 wide in a parent 2000 wide passes on 1000.
        for (CHmPart& sub : m_SubParts)
            sub.ExportToVRML(pars, walls, this, w / s, zh / s);
        CHmWrlProtosGenerator::WriteText(pars, "</Transform>\n");
        if (!prefix.IsEmpty()) {
            CHmWrlProtosGenerator::WriteText(pars, suffix);
            CHmWrlProtosGenerator::AddLinesToEOF(endLines);
        }
        CHmWrlProtosGenerator::CommitNode(mark, text);
        return;
    }

    // Pictures.
    bool picture = false, overlay = false;
    bool appearances = true;
    CHmString pictureUrl;
    const int l = m_nLibObjID;
    if (l == 93 || l == 267 || l == 171 || l == 172 || billboard) {
        if (!GetTexture().IsEmpty()) {
            CHmAppearance forUrl = m_AppearFill;
            pictureUrl = GetTextureURL(CHmAppearanceTiles::GetTextureFileURL(forUrl), pars);
            picture = true;
            // The picture takes the place of the surface, so no appearance nodes are made. The
            // overlay case below leaves them on, since its node still needs the fill.
            appearances = false;
        } else if (l == 267 && !m_sOverlayTexture.IsEmpty()) {
            pictureUrl = GetTextureURL(m_sOverlayTexture, pars);
            overlay = true;
        }
        if (billboard) {
            // A billboard is placed by its middle instead of corner 0: the average of two opposite
            // corners, which holds for any rotation. The depth is set to the width.
            CHmDPoint corners[4];
            GetRect(corners, 1.0);
            x = (corners[0].x + corners[2].x) / 2.0 * k;
            y = (corners[0].y + corners[2].y) / 2.0 * k;
            h = w;
        }
    }

    CHmString fill, front, fillField, frontField;
    // Appearances are skipped for pictures and for models that bring their own materials, unless
    // m_bWrlProtoStd is set.
    if (appearances && !(hasModel && !m_bWrlProtoStd && m_bWrlUseModelMaterial)) {
        // The face size goes back to plan units. Object 128 swaps the two and stretches the
        // second: 1000 by 500 is passed as 500 by 1414.2.
        double fw = w / s, fh = h / s;
        if (l == 128) {
            fw = h / s;
            fh = 1.4142 * w / s;
        }
        CHmWrlProtosGenerator::GetPartAppearanceNode(fill, front, this, pars, fw, fh,
                                                     HasCap(HM_CAP_OPENING_FRAME) ? HM_TAKE_FILL : HM_TAKE_BOTH);
        if (!fill.IsEmpty())
            fillField = "<fieldValue name=\"appearance\">" + fill + "</fieldValue>";
        if (!front.IsEmpty())
            frontField = "<fieldValue name=\"appearanceFront\">" + front + "</fieldValue>";
    }

    // Door leaves carry their own prototypes and per-object angles.
    const bool isDoor = m_nType == HM_PT_DOOR || thin;
    // This comes before WriteExternProto, so a door finished here does not go through that call.
    // If the door export returns false, the object continues as an ordinary one.
    if (isDoor) {
        CHmString text;
        if (ExportVRMLDoorOrWindow(pars, walls, parent, fill, fillField, k, w, h, zh, x, y, z, text)) {
            CHmWrlProtosGenerator::CommitNode(mark, text);
            return;
        }
    }

    // Billboards share one fixed prototype name, whatever their own library id.
    const CHmString name = billboard ? CHmString("LibraryObject276") : CHmWrlProtosGenerator::WriteExternProto(this, pars);
    // Unlike a door, a window ends here whatever the call returns.
    if (m_nType == HM_PT_WINDOW) {
        CHmString text;
        ExportVRMLDoorOrWindow(pars, walls, parent, fill, fillField, k, w, h, zh, x, y, z, text);
        CHmWrlProtosGenerator::CommitNode(mark, text);
        return;
    }
    // This instance is only the starting value; a payload, a built-in shape or a model may replace
    // it below.
    CHmString node = "<ProtoInstance name=\"" + name + "\">" + fillField + frontField +
                     CHmWrlProtosGenerator::UnscaleFieldValues(name, w, zh, h, pars) + "</ProtoInstance>";

    bool modelNext = hasModel;
    if (HasCap(HM_CAP_PAYLOAD) && m_pPayload && !hasModel && !billboard) {
        // An empty result keeps the prototype instance as the node. In either case no model step
        // follows.
        const CHmString shape = m_pPayload->ExportToVRML(this, fill, front, pars, parent);
        if (!shape.IsEmpty())
            node = shape;
        modelNext = false;
    } else if (!ExportBuiltInShapeToVRML(parent, fill, hasModel, billboard, node, modelNext)) {
        // The built-in export can refuse the object; the node is then closed with empty text and
        // nothing is written for it.
        CHmWrlProtosGenerator::CommitNode(mark, CHmString());
        return;
    }

    if (modelNext) {
        // The declared external prototype stays the node; a missing one has
        // fallen back to the library prototype already.
        if (!HasExternalVRMLViaPrototype()) {
            const CHmString url = GetTextureURL(m_sWrlProto, pars);
            if (!url.IsEmpty()) {
                // Called only for what GetTextureURL does with each of the model's texture files;
                // the returned addresses are not used.
                for (const CHmString& tex : m_WrlTextureFiles)
                    GetTextureURL(tex, pars);
                // Without the model's own materials only its geometry is taken and wrapped in a
                // Shape with the object's fill. Otherwise the whole file is inlined, with its
                // bounds given if all three sizes are known.
                if (!m_bWrlUseModelMaterial) {
                    node = "<Shape>" + fill +
                           CHmWrlProtosGenerator::CacheEntirePartNode("<InlineGeometry url='\"" + url + "\"'/>") +
                           "</Shape>";
                } else {
                    CHmString bounds;
                    const double W = m_fWrlProtoWidth, H = m_fWrlProtoHeight, Z = m_fWrlProtoZHeight;
                    if (W > 0 && H > 0 && Z > 0)
                        bounds = CHmString().sprintf("bboxCenter=\"%.3f %.3f %.3f\" bboxSize=\"%.3f %.3f %.3f\"",
                                                     m_fWrlProtoOffX + W / 2, m_fWrlProtoOffZ + Z / 2,
                                                     m_fWrlProtoOffY + H / 2, W, Z, H);
                    node = "<Inline url='\"" + url + "\"' " + bounds + " />";
                }
            }
        }
        const float W = m_fWrlProtoWidth, H = m_fWrlProtoHeight, Z = m_fWrlProtoZHeight;
        const bool identity = W == 1.0f && H == 1.0f && Z == 1.0f && m_fWrlProtoOffX == 0.0f &&
                              m_fWrlProtoOffY == 0.0f && m_fWrlProtoOffZ == 0.0f && m_fWrlProtoRotation == 0.0f;
        // Brings the model into the unit cube that the placing Transform expects. Sizes of zero
        // are excluded because of the divisions, and a model that already fits gets no extra
        // Transform.
        if (!identity && W > 0.0f && H > 0.0f && Z > 0.0f) {
            // X3D scales before it translates, so the offset must be divided by the size as well.
            // With offset 10 and width 40, the model's edge at 10 becomes 0.25 - 0.25 = 0 and the
            // one at 50 becomes 1.25 - 0.25 = 1.
            node = CHmString().sprintf("<Transform translation=\"%.3f %.3f %.3f\" scale=\"%.3f %.3f %.3f\"> ",
                                       -m_fWrlProtoOffX / W, -m_fWrlProtoOffZ / Z, -m_fWrlProtoOffY / H, 1.0f / W,
                                       1.0f / Z, 1.0f / H) +
                   CHmWrlProtosGenerator::CacheEntirePartNode(node) + " </Transform>\n";
            // Turns the model about the middle of the unit cube: the inner Transform moves the
            // centre to the origin, the outer one rotates and moves it back. It has to enclose the
            // fitting step above, because 0.5 is the centre only after that.
            if (m_fWrlProtoRotation != 0.0f)
                node = CHmString().sprintf("<Transform translation=\".5 .5 .5\" rotation=\"0 1 0 %.4f\"><Transform "
                                           "translation=\"-.5 -.5 -.5\">",
                                           -m_fWrlProtoRotation * M_PI / 180.0) +
                       node + "</Transform></Transform>\n";
        }
    }

    CHmString text = prefix;
    if (overlay) {
        text += CHmString().sprintf("<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\" scale=\"%.3f "
                                    "%.3f %.3f\"><ProtoInstance name=\"Overlay",
                                    x, z, y, rot, w, zh, h) +
                name + "\" >" + fillField +
                "<fieldValue name=\"texture\"><ImageTexture repeatS=\"false\" repeatT=\"false\" url='\"" + pictureUrl +
                "\"' /></fieldValue></ProtoInstance></Transform>\n";
    } else if (picture) {
        text += CHmString().sprintf("<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\" scale=\"%.3f "
                                    "%.3f %.3f\"><ProtoInstance name=\"UserPic",
                                    x, z, y, rot, w, zh, h) +
                name + "\" ><fieldValue name=\"texture\"><ImageTexture repeatS=\"false\" repeatT=\"false\" url='\"" +
                pictureUrl + "\"' /></fieldValue></ProtoInstance></Transform>\n";
    } else {
        // Object 272 and objects with a door state keep their node written out in full instead of
        // going through the cache.
        if (l != 272 && !HasCap(HM_CAP_DOOR_STATE))
            node = CHmWrlProtosGenerator::CacheEntirePartNode(node);
        // An X3D Transform holds a single rotation, so a tilted object needs two: the inner scales
        // and then tilts about the x axis, the outer turns and places. Keeping the scale innermost
        // prevents the tilted shape from being skewed.
        if (std::fabs(m_dRotation3D) < 1e-7)
            text += CHmString(TransformStart(x, z, y, rot) + ScaleAttr(w, zh, h) + ">\n  ") + node + "</Transform>\n";
        else
            text += CHmString().sprintf("<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\">\n "
                                        "<Transform rotation=\"1 0 0 %.4f\" scale=\"%.3f %.3f %.3f\">\n  ",
                                        x, z, y, rot, m_dRotation3D * M_PI / 180.0, w, zh, h) +
                    node + "</Transform></Transform>\n";
    }
    // The frame is written after the object's own Transform is closed but before the suffix, so it
    // still lies inside the link or sound group.
    CHmWrlProtosGenerator::WriteText(pars, text);
    // Openings with a frame option: framed with or without a parent.
    if (HasCap(HM_CAP_OPENING_FRAME))
        ExportVRMLDoorFrame(pars, walls, w, h, zh, x, y, z);
    if (!prefix.IsEmpty()) {
        CHmWrlProtosGenerator::WriteText(pars, suffix);
        // For a link endLines is empty; only a sound clip has a ROUTE to add.
        CHmWrlProtosGenerator::AddLinesToEOF(endLines);
        text += suffix;
    }
    CHmWrlProtosGenerator::CommitNode(mark, text);
}
