// The rows of the object listing: which objects are listed, how equal ones
// group, and the refill that rewrites the table's cells in place.

#include <QBrush>
#include <QPalette>
#include <QTableWidget>

#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/SideEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/UserNumbers.h"
#include "print/PartListForm.h"

namespace
{
// Drawing aids rather than things one buys.
bool IsUnlistedType(int type)
{
    switch (type)
    {
    case 9:  // line
    case 10: // measure line
    case 11: // compass
    case 14: // angle
    case 17: // polyline
    case 20: // label
        return true;
    default: return false;
    }
}

// Objects with this capability get their height in the size column and their Z position in the
// position column.
constexpr int kCapShownIn3D = 14;

CHmString LengthText(double value, int unit) { return HM_DblFormat(DblRound2x(value), eHmDblInchesGlyphs, true, unit); }
} // namespace

CHmPartTableWidgetNumItem::CHmPartTableWidgetNumItem(const QString& text) : QTableWidgetItem(text) {}

// Without this, cells would sort as text and "10" would come before "9". A cell with no number
// under the role counts as 0.
bool CHmPartTableWidgetNumItem::operator<(const QTableWidgetItem& other) const
{
    return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
}

// Both the grouped and the ungrouped fill go through this test, so the two modes cover the same
// objects.
bool HM_IsPartListed(const CHmPart& part, const CHmFloor& floor)
{
    return part.m_bUsed && !IsUnlistedType(part.m_nType) && floor.m_Layers.IsLayerVisible(part.m_nLayer);
}

// Sizes are compared exactly, so 100 and 100.001 give two rows. Position, layer, selection and
// custom ID are not compared; a group row shows those of its first member.
bool HM_ArePartsListedAlike(const CHmPart& a, const CHmPart& b)
{
    return a.m_dWidth == b.m_dWidth && a.m_dHeight == b.m_dHeight && a.m_dZHeight == b.m_dZHeight &&
           a.m_nType == b.m_nType && a.m_nSubType == b.m_nSubType && a.m_nLibObjID == b.m_nLibObjID &&
           a.m_sCaption == b.m_sCaption && a.m_nPrice == b.m_nPrice && a.GetFillColor() == b.GetFillColor();
}

// With left 100 and right 300 the looked-up x is 200; y is found the same way.
CHmString HM_ListingGridCell(const CHmPart& part)
{
    CHmDRect bounds;
    part.GetBoundingRect(bounds, 1.0);
    return HM_GetCore()->GetGridCellNumber(
        CHmDPoint{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
}

// The two vectors run in parallel: entry j of m_GroupMembers holds the floor indexes behind copy
// j. Objects A, B, A give the copies A and B with the members {0, 2} and {1}.
void CHmPartListForm::MakeGrouping(CHmFloor* floor)
{
    m_GroupCopies.clear();
    m_GroupMembers.clear();
    for (int i = 0; i < floor->GetPartCount(); ++i)
    {
        const CHmPart& part = floor->m_Parts[static_cast<size_t>(i)];
        if (!HM_IsPartListed(part, *floor))
            continue;
        bool added = false;
        for (size_t j = 0; j < m_GroupCopies.size() && !added; ++j)
            if (HM_ArePartsListedAlike(m_GroupCopies[j], part))
            {
                // m_nAppTag of the copy serves as the group's counter; the floor's own object is
                // not touched.
                ++m_GroupCopies[j].m_nAppTag;
                m_GroupMembers[j].push_back(i);
                added = true;
            }
        if (!added)
        {
            m_GroupCopies.push_back(part);
            // The copy brings along whatever tag the object had, so the count has to start afresh
            // at 1.
            m_GroupCopies.back().m_nAppTag = 1;
            m_GroupMembers.push_back({i});
        }
    }
}

// In grouped mode the pointer leads into m_GroupCopies and is valid only until the next
// MakeGrouping(). The optional count receives the group's size, or 1 for a single object.
const CHmPart* CHmPartListForm::RowElement(int row, int* count) const
{
    const QTableWidgetItem* item = m_pUi->PartView->item(row, 0);
    if (!item)
        return nullptr;
    // The index comes from the cell and not from the row number, because sorting moves rows about.
    const int index = item->data(Qt::UserRole).toInt();
    if (IsGrouped())
    {
        if (index < 0 || index >= static_cast<int>(m_GroupCopies.size()))
            return nullptr;
        const CHmPart& copy = m_GroupCopies[static_cast<size_t>(index)];
        if (count)
            *count = copy.m_nAppTag;
        return &copy;
    }
    if (count)
        *count = 1;
    const CHmProject* project = HM_GetCore()->m_pProject;
    CHmFloor* floor = project ? const_cast<CHmProject*>(project)->GetFloor() : nullptr;
    return floor ? floor->SafeGetPart(index) : nullptr;
}

void CHmPartListForm::RefreshListing()
{
    // Changing the selection during a fill can lead back here; the guard ends such a nested call
    // at once.
    if (m_bSelectionGuard)
        return;
    CHmAppCore* core = HM_GetCore();
    QTableWidget* table = m_pUi->PartView;
    CHmProject* project = core->m_pProject;
    CHmFloor* floor = project ? project->GetFloor() : nullptr;
    if (!floor)
    {
        table->clearContents();
        return;
    }
    m_bSelectionGuard = true;
    m_bRefreshGuard = true;

    const CHmDRect& margins = project->m_Margins;
    // The tolerated area reaches two margins beyond the project: with a width of 1000 and a right
    // margin of 50, an object counts as outside from x above 1100.
    const double left = -2 * margins.left, top = -2 * margins.top;
    const double right = project->m_dWidth + 2 * margins.right, bottom = project->m_dHeight + 2 * margins.bottom;
    const QBrush inside = table->palette().brush(QPalette::Base);
    const bool dark = s_Hooks.isDarkMode && s_Hooks.isDarkMode();
    const QBrush outside(dark ? QColor(125, 0, 0) : QColor(255, 220, 220));
    const bool sideEditor = core->IsSideEditorActive() && core->m_pSideEditor;
    const int unit = project->m_nUnit;

    const int oldRows = table->rowCount();
    // With sorting on, a row could move as soon as one of its cells is written, and the rest of
    // its texts would land in another row.
    table->setSortingEnabled(false);
    const bool grouped = IsGrouped();
    if (grouped)
        MakeGrouping(floor);
    const int elements = grouped ? static_cast<int>(m_GroupCopies.size()) : floor->GetPartCount();
    CHmLocalize* loc = HM_GetLoc();

    int r = 0;
    int selectedRows = 0;
    QTableWidgetItem* firstSelected = nullptr;
    for (int i = 0; i < elements; ++i)
    {
        const CHmPart& element = grouped ? m_GroupCopies[static_cast<size_t>(i)] : floor->m_Parts[static_cast<size_t>(i)];
        if (!grouped && !HM_IsPartListed(element, *floor))
            continue;
        if (r >= table->rowCount())
            table->setRowCount(r + 1);
        const CHmPart* part = &element;
        CHmPart decoded;
        QBrush brush = inside;
        if (sideEditor)
        {
            // Decoding changes the coordinates, so it works on a copy and leaves the floor's
            // object as it is.
            decoded = element;
            core->m_pSideEditor->DecodePartCoord(&decoded);
            part = &decoded;
        }
        else if (part->m_dPosX < left || part->m_dPosX > right || part->m_dPosY < top || part->m_dPosY > bottom)
            brush = outside;
        const int count = grouped ? part->m_nAppTag : 1;
        const bool single = !(grouped && count > 1);

        QString texts[eColCount];
        double keys[eColCount] = {};
        CHmString caption = part->m_sCaption;
        if (caption.IsEmpty())
            caption = CHmPart::TypeLocalNameFromID(part->m_nType, part->m_nLibObjID);
        // The number is the element's index plus one, padded once there are more than nine
        // elements: index 2 gives "Object 3" or "Object 03".
        if (caption.IsEmpty())
            caption = loc->LocalizeMessage(13, "Object") +
                      CHmString().sprintf(elements > 9 ? " %02d" : " %d", i + 1);
        if (grouped && count > 1)
            caption += CHmString().sprintf(" (%d", count) + "\u00d7)";
        texts[eColCaption] = caption;
        texts[eColID] = part->m_sCustomID;
        const bool with3D = sideEditor || part->HasCap(kCapShownIn3D);
        CHmString size = LengthText(part->m_dWidth, unit) + " \u00d7 " + LengthText(part->m_dHeight, unit);
        if (with3D)
            size += CHmString(" \u00d7 ") + LengthText(part->m_dZHeight, unit);
        texts[eColSize] = size;
        keys[eColSize] = part->m_dWidth * part->m_dHeight * (sideEditor ? part->m_dZHeight : 1.0);
        // Members of a group stand in different places, so a row for several objects leaves
        // position and grid empty and keeps the position key at 0.
        if (single)
        {
            double x = part->m_dPosX, y = part->m_dPosY;
            core->TranslateCoordImageToLocal(x, y);
            CHmString pos = CHmString(DblRound2x(x)) + ", " + CHmString(DblRound2x(y));
            if (part->HasCap(kCapShownIn3D))
                pos += CHmString(", ") + CHmString(DblRound2x(part->m_dPosZ));
            texts[eColPosition] = pos;
            // The key is the larger distance from the origin along either axis, taken before the
            // translation to local coordinates: (-300, 120) sorts as 300.
            keys[eColPosition] = std::max(std::fabs(part->m_dPosX), std::fabs(part->m_dPosY));
            texts[eColGrid] = HM_ListingGridCell(*part);
        }
        if (part->m_nPrice > 0)
            texts[eColPrice] = HM_ListingPriceText(part->m_nPrice);
        keys[eColPrice] = part->m_nPrice / 100.0;

        for (int c = 0; c < eColCount; ++c)
        {
            QTableWidgetItem* item = table->item(r, c);
            const bool numeric = c == eColSize || c == eColPosition || c == eColPrice;
            if (!item)
            {
                // The item class is settled when the cell is first made, and later fills reuse the
                // cell; a column must therefore stay numeric or textual for good.
                item = numeric ? new CHmPartTableWidgetNumItem(QString()) : new QTableWidgetItem(QString());
                if (c == eColSize || c == eColPosition || c == eColGrid)
                    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
                else if (c == eColPrice)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table->setItem(r, c, item);
            }
            item->setBackground(brush);
            item->setText(texts[c]);
            if (numeric)
                item->setData(Qt::UserRole, keys[c]);
            // An item can be selected only once it belongs to a table, so this has to follow
            // setItem().
            item->setSelected(part->m_bSelected);
        }
        // This is the index RowElement() reads back: into m_GroupCopies when grouped, else into
        // the floor's objects. The caption column is not numeric, so its role is free for it.
        table->item(r, 0)->setData(Qt::UserRole, i);
        if (part->m_bSelected && selectedRows++ == 0)
            firstSelected = table->item(r, 0);
        ++r;
    }
    if (r < oldRows)
        table->setRowCount(r);
    // Switching sorting on re-sorts the rows at once. The item pointer kept above still holds
    // afterwards, while a row number would not.
    table->setSortingEnabled(true);
    if (selectedRows == 1 && firstSelected)
    {
        // NoUpdate moves the current cell without altering the selection just written.
        table->setCurrentItem(firstSelected, QItemSelectionModel::NoUpdate);
        table->scrollToItem(firstSelected);
    }
    m_bSelectionGuard = false;
    m_bRefreshGuard = false;
    RecalculatePrice();
}
