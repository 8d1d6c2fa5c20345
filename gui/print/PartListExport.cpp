// The object listing on the clipboard: one line per table row in the
// table's current order, fields and components joined by the separators
// chosen in the export options.

#include <QClipboard>
#include <QGuiApplication>
#include <QTableWidget>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/SideEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "print/PartListExportDlg.h"
#include "print/PartListForm.h"

namespace
{
// LocalizeDlgString takes its section as this index, so the enum value is looked up here first.
int Section(CHmLocalize::EKnownSection s) { return HM_GetLoc()->m_nSectionIdx[s]; }

// Appends each part followed by the separator and drops the last separator.
CHmString JoinParts(const std::vector<CHmString>& parts, const CHmString& sep)
{
    // The separator goes before every part but the first: "2" and "3" with "x" give "2x3", one
    // part gives no separator, and no parts give an empty string.
    CHmString out;
    for (size_t k = 0; k < parts.size(); ++k)
    {
        if (k > 0)
            out += sep;
        out += parts[k];
    }
    return out;
}
} // namespace

// The headings and the rows test the same conditions in the same order (caption, count, ID, size,
// position, rotation, grid, price, total), so a column added or moved in one block must be changed
// likewise in the other. What to write comes from the stored options string, while the ID, grid
// and price columns follow the form's column mask.
CHmString CHmPartListForm::BuildExportText() const
{
    const SHmListExportOptions o = SHmListExportOptions::Parse(HM_GetOptions()->sListExportOptions);
    CHmAppCore* core = HM_GetCore();
    CHmLocalize* loc = HM_GetLoc();
    const CHmProject* project = core->m_pProject;
    const int unit = project ? project->m_nUnit : 1;
    const CHmString unitText = CHmString(" [") + CHmUnits::wsUnitName[unit] + "]";
    const bool grouped = IsGrouped();
    const bool showID = m_nColumnMask & (1 << eColID);
    const bool showGrid = m_nColumnMask & (1 << eColGrid);
    const bool showPrice = m_nColumnMask & (1 << eColPrice);
    // With no component ticked, the whole field is left out of headings and rows alike, its
    // separator included.
    const bool anySize = o.components[0] || o.components[1] || o.components[2];
    const bool anyPos = o.components[3] || o.components[4] || o.components[5];
    const CHmString& COL = o.colSep;
    const int list = Section(CHmLocalize::ePartsListDlg);
    const int props = Section(CHmLocalize::eObjectPropertiesDlg);

    CHmString text;
    if (o.headings)
    {
        text += loc->LocalizeDlgString(list, 2, "Caption");
        if (grouped)
            text += COL + loc->LocalizeDlgString(Section(CHmLocalize::ePartListExportDlg), 7, "Count");
        if (showID)
            text += COL + loc->LocalizeDlgString(list, 13, "ID");
        if (anySize)
        {
            // A size separator unlike the column separator keeps the size in one column, such as
            // "2x3x1", under one heading. When the two are equal, say both tabs, each ticked
            // component lands in a column of its own and needs its own heading.
            if (o.sizeSep != COL)
                text += COL + loc->LocalizeDlgString(list, 3, "Size") + " (WxLxH)" + unitText;
            else
            {
                const CHmString names[3] = {HM_WithoutColons(loc->LocalizeDlgString(props, 5, "Width")),
                                            HM_WithoutColons(loc->LocalizeDlgString(props, 6, "Length")),
                                            HM_WithoutColons(loc->LocalizeDlgString(props, 26, "Height"))};
                for (int k = 0; k < 3; ++k)
                    if (o.components[k])
                        text += COL + names[k];
            }
        }
        if (anyPos)
        {
            const CHmString P = loc->LocalizeDlgString(props, 7, "Position");
            if (o.posSep != COL)
                text += COL + P + " (X,Y,Z)" + unitText;
            else
            {
                const char* axes[3] = {".X", ".Y", ".Z"};
                for (int k = 0; k < 3; ++k)
                    if (o.components[3 + k])
                        text += COL + P + axes[k];
            }
        }
        if (o.rotation)
            text += COL + HM_WithoutColons(loc->LocalizeDlgString(props, 8, "Rotation"));
        if (showGrid)
            text += COL + loc->LocalizeDlgString(Section(CHmLocalize::eRoomPropertiesDlg), 12, "Grid");
        if (showPrice)
        {
            text += COL + loc->LocalizeDlgString(list, 11, "Price");
            if (grouped)
                text += COL + loc->LocalizeDlgString(list, 8, "Total price");
        }
        text += "\n";
    }

    const QTableWidget* table = m_pUi->PartView;
    const bool sideEditor = core->IsSideEditorActive() && core->m_pSideEditor;
    for (int row = 0; row < table->rowCount(); ++row)
    {
        int n = 1;
        const CHmPart* element = RowElement(row, &n);
        if (!element)
            continue;
        // The side editor's coordinates are decoded in a copy, so that exporting leaves the listed
        // part unchanged. The copy is declared outside the if because element points to it until
        // the end of the row.
        CHmPart decoded;
        if (sideEditor)
        {
            decoded = *element;
            core->m_pSideEditor->DecodePartCoord(&decoded);
            element = &decoded;
        }
        QString caption = table->item(row, 0)->text();
        if (grouped && n >= 2)
        {
            // The count has its own column here, so the mark is cut from the caption: with n = 3,
            // a caption ending in " (3×)" loses those five characters.
            const QString suffix = QString(" (%1\u00d7)").arg(n);
            if (caption.endsWith(suffix))
                caption.chop(suffix.size());
        }
        CHmString line = caption;
        if (grouped)
            line += COL + CHmString(n);
        if (showID)
            line += COL + element->m_sCustomID;
        if (anySize)
        {
            // The order must match the Width, Length, Height headings: m_dHeight is the length and
            // m_dZHeight the height.
            const double values[3] = {element->m_dWidth, element->m_dHeight, element->m_dZHeight};
            std::vector<CHmString> parts;
            for (int k = 0; k < 3; ++k)
                if (o.components[k])
                    parts.push_back(HM_DblFormat(values[k], eHmDblInches, true, unit));
            line += COL + JoinParts(parts, o.sizeSep);
        }
        if (anyPos)
        {
            // Only these local copies are translated; Z is written as it is.
            double x = element->m_dPosX, y = element->m_dPosY;
            core->TranslateCoordImageToLocal(x, y);
            const double values[3] = {x, y, element->m_dPosZ};
            std::vector<CHmString> parts;
            for (int k = 0; k < 3; ++k)
                if (o.components[3 + k])
                    parts.push_back(CHmString(values[k]));
            line += COL + JoinParts(parts, o.posSep);
        }
        if (o.rotation)
            line += COL + CHmString(element->m_dRotation);
        if (showGrid)
        {
            // The separator is written even when a group of two or more leaves the cell empty,
            // otherwise the price would slip into the grid column.
            line += COL;
            if (!(grouped && n >= 2))
                line += HM_ListingGridCell(*element);
        }
        if (showPrice)
        {
            line += COL + CHmString(element->m_nPrice / 100.0);
            // The cast makes the product a double before it is divided: a stored price of 1250
            // with n = 3 gives 12.5 and a total of 37.5.
            if (grouped)
                line += COL + CHmString(static_cast<double>(element->m_nPrice) * n / 100.0);
        }
        text += line + "\n";
    }
    return text;
}

void CHmPartListForm::CopyToClipboard1Click()
{
    // An accepted dialog has already stored its choices in the options, which is where
    // BuildExportText reads them. Cancelling leaves the clipboard as it was.
    CHmPartListExportDlg dialog(window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QGuiApplication::clipboard()->setText(BuildExportText(), QClipboard::Clipboard);
}
