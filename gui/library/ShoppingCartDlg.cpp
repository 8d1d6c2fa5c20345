// The shopping cart: collects the project's uses of manufacturers' textures
// (room floors, wall sides, tiled and counted objects), one row a texture,
// and draws each row with its picture, names, quantity and link.

#include "library/ShoppingCartDlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/PicBuf.h"
#include "libraries/TextureLibrary.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace
{
// Library objects that are counted, not measured.
constexpr int kCountedObjects[] = {93, 171, 172, 267, 276};
constexpr int kSlopedPanelObject = 128;
// Width in pixels of the strip at the right edge of the list that reacts as a link. The icon in
// paint starts 20 pixels from the row's right edge, so the two numbers have to be changed
// together.
constexpr int kLinkColumn = 18;

// A subpage is followed by its parent in brackets, as in "Oak (Floors)"; a top page gives its own
// name alone. A null page gives an empty text, which paint takes as the sign to centre the caption
// on a single line.
CHmString PageText(const CHmTextureLibPage* page)
{
    if (!page)
        return CHmString();
    CHmString text = page->GetLocalizedName();
    if (const CHmTextureLibPage* parent = HM_GetTextureLibrary()->FindParentPage(page))
        text += " (" + parent->GetLocalizedName() + ")";
    return text;
}

// The entry travels in the item's UserRole data as a void pointer. Once ClearItems has blanked
// that data the result is null, so callers have to test it.
SHmShopCartItem* EntryOf(const QModelIndex& index)
{
    return static_cast<SHmShopCartItem*>(index.data(Qt::UserRole).value<void*>());
}
} // namespace

// ---- Rows ----

QString CHmShopItemDelegate::QuantityText(const SHmShopCartItem& entry)
{
    if (entry.hasArea)
    {
        // The unit indexes the table of unit texts, so it is clamped here even though FillList has
        // already clamped the value it stores.
        const int unit = std::clamp(entry.unit, 0, CHmUnits::kUnitCount - 1);
        return QString(HM_DblFormat(DblRound2x(entry.area), eHmDblPlain)) + " " +
               QString(CHmUnits::wsAreaUnitText[unit]);
    }
    // Entries without an area show the number of uses followed by a multiplication sign, as in
    // "3×".
    return QString::number(entry.count) + QString::fromUtf8("\u00D7");
}

QSize CHmShopItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    // The base class measures one line of text; the extra 70 pixels make room for the picture and
    // for two lines of text beside it.
    size.setHeight(size.height() + 70);
    return size;
}

void CHmShopItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const SHmShopCartItem* entry = EntryOf(index);
    if (!entry || !entry->texture)
        return;
    const QRect r = option.rect;
    const int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    painter->save();
    int textStart = left + 3;
    {
        // The inner block ends the life of this drawing context before painter->restore() is
        // called, so its work on the painter is finished by the time the saved state comes back.
        CHmQtDC dc(painter, true, false);
        CHmAppearance& appearance = entry->texture->m_Appearance;
        bool holds = false;
        CHmPicBuf* picture = appearance.GetTextureImage(holds, true);
        if (picture && picture->m_nWidth > 0 && picture->m_nHeight > 0)
        {
            const HmRECT box = HmRectMake(left + 3, top + 2, left + 73, bottom - 2);
            const double tileWidth = entry->texture->m_dTileWidth;
            if ((appearance.m_nTextureFlags & 1u) && tileWidth > 0.0)
            {
                // For a wide tile the crop is limited to the pixels that cover 100 units of its
                // width, so that the pattern stays recognisable in a box 70 pixels wide. A picture
                // of 800 pixels with a tile width of 200 gives 800 * 100 / 200 = 400. Tiles up to
                // 100 wide pass -1 instead.
                const int limit =
                    tileWidth > 100.0 ? static_cast<int>(std::lround(picture->m_nWidth * 100.0 / tileWidth)) : -1;
                HmRECT source{};
                picture->CalcCropFitRect(source, box, limit, 34);
                dc.DrawPictureRect(box.left, box.top, box.right - box.left, box.bottom - box.top, picture,
                                   source.left, source.top, source.right - source.left, source.bottom - source.top,
                                   true);
            }
            else
            {
                HmRECT fit{};
                picture->CalcBestFitRect(fit, box, 34);
                dc.DrawPicture(fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top, 0.0, picture, true);
            }
            textStart = left + 81;
        }
        // GetTextureImage reports through holds whether this call must give the picture back.
        // Releasing it without that flag would drop a reference that belongs to somebody else.
        if (picture && holds)
            picture->Release();
    }
    painter->restore();
    painter->save();

    const QString caption = entry->texture->m_sCaption;
    const QString pageText = PageText(entry->page);
    const int height = bottom - top + 1;
    if (pageText.isEmpty())
        painter->drawText(QRect(textStart, top, std::max(0, right - 150 - textStart), height),
                          Qt::AlignLeft | Qt::AlignVCenter, caption);
    else
    {
        const int h = painter->fontMetrics().height();
        // Centres a block of two lines, taken as 2.5 font heights. With a row of 90 pixels and a
        // font height of 16, (90 - 40) / 2 = 25, so the caption's baseline lies 41 below the top
        // and the page name's 19 below that.
        const int baseline = top + h + static_cast<int>(height - 2.5 * h) / 2;
        painter->drawText(textStart, baseline, caption);
        const QPen pen = painter->pen();
        painter->setPen(QColor(0x60, 0x60, 0x60));
        painter->drawText(textStart, baseline + static_cast<int>(h * 1.2), pageText);
        painter->setPen(pen);
    }
    // The quantity ends about 31 pixels before the right edge, clear of the link icon. The
    // caption's rectangle stops where this one begins.
    painter->drawText(QRect(right - 150, top, 119, height), Qt::AlignRight | Qt::AlignVCenter, QuantityText(*entry));
    if (!entry->texture->m_sManufacturerLink.IsEmpty())
        painter->drawImage(QPoint(right - 20, top + height / 2 - 5), QImage(":/icons/linkopen.png"));
    painter->restore();
}

// ---- The dialog ----

CHmShoppingCartDlg::CHmShoppingCartDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CHmShoppingCartDlg");
    resize(538, 403);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eToolbar], 34, "Shopping Cart"));
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setObjectName("verticalLayout");
    m_pList = new QListWidget(this);
    m_pList->setObjectName("ListCart");
    // Without tracking, move events arrive only while a button is held, and the hand cursor over a
    // link would not appear.
    m_pList->setMouseTracking(true);
    m_pLayout->addWidget(m_pList);
    m_pButtonBox = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    m_pButtonBox->setObjectName("buttonBox");
    m_pLayout->addWidget(m_pButtonBox);
    loc->LocalizeButtonBox(m_pButtonBox);
    connect(m_pButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Close carries the reject role, so this is the connection through which the button ends the
    // dialog.
    connect(m_pButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Mouse events of a list go to its viewport and not to the list itself, so the filter has to
    // sit there.
    m_pList->viewport()->installEventFilter(this);
    FillList();
}

CHmShoppingCartDlg::~CHmShoppingCartDlg()
{
    // The list is a child widget and is still alive here; it goes later, in the base class
    // destructor. The entries are plain heap objects that the list knows nothing about, so they
    // must be freed now.
    ClearItems();
}

int CHmShoppingCartDlg::RowCount() const
{
    return m_pList->count();
}

SHmShopCartItem* CHmShoppingCartDlg::dataOfItem(int row) const
{
    QListWidgetItem* item = m_pList->item(row);
    return item ? static_cast<SHmShopCartItem*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

void CHmShoppingCartDlg::ClearItems()
{
    for (int row = 0; row < m_pList->count(); ++row)
    {
        delete dataOfItem(row);
        // Blanking the data keeps a later paint or mouse move from reaching the deleted entry;
        // both treat null as nothing to show.
        m_pList->item(row)->setData(Qt::UserRole, QVariant());
    }
}

// Adds one use of a texture. An area of zero or more is summed in statistical units, while a
// negative area marks an object that is counted. Names that are empty or not found in the library
// are passed over, so pictures from outside it get no row.
void CHmShoppingCartDlg::AddTextureToList(CHmAppearance* appearance, double area)
{
    if (!appearance || appearance->m_sTextureName.IsEmpty())
        return;
    CHmTextureLibPage* page = nullptr;
    CHmTextureLibItem* texture = HM_GetTextureLibrary()->FindItemWithId(appearance->m_sTextureName, true, &page);
    if (!texture)
        return;
    // One row per library item: a texture on the floors of three rooms ends with a count of 3 and
    // the sum of the three areas. The comparison is by address, and the entries keep such
    // addresses, so the library's items must stay in place while the dialog exists.
    for (int row = 0; row < m_pList->count(); ++row)
        if (SHmShopCartItem* entry = dataOfItem(row); entry && entry->texture == texture)
        {
            ++entry->count;
            if (area >= 0.0)
                entry->area += area;
            return;
        }
    auto* entry = new SHmShopCartItem;
    entry->texture = texture;
    entry->page = page;
    entry->count = 1;
    entry->hasArea = area >= 0.0;
    entry->area = area >= 0.0 ? area : 0.0;
    entry->unit = m_nStatUnit;
    const QString text = QString(PageText(page)) + " " + QString(texture->m_sCaption);
    auto* item = new QListWidgetItem(text, m_pList);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(entry)));
}

void CHmShoppingCartDlg::FillList()
{
    // A view does not take ownership of its delegate; the list as parent is what frees it. It is
    // set before the project is looked at, so a list without a project has it too.
    m_pList->setItemDelegate(new CHmShopItemDelegate(m_pList));
    CHmProject* project = HM_GetCore()->m_pProject;
    if (!project)
        return;
    const int unit = std::clamp(project->m_nUnit, 0, CHmUnits::kUnitCount - 1);
    m_nStatUnit = std::clamp(project->GetStatisticalUnit(), 0, CHmUnits::kUnitCount - 1);
    // Areas scale with the square of the length factor. If the project unit is a hundredth of the
    // statistical unit, linear is 0.01 and factor 0.0001, so 25000 square units become 2.5.
    const double linear = CHmUnits::dUnitCal[unit] / CHmUnits::dUnitCal[m_nStatUnit];
    const double factor = linear * linear;

    for (size_t f = 0; f < project->GetFloorCount(); ++f)
    {
        CHmFloor* floor = project->GetSafeFloor(static_cast<int>(f));
        if (!floor)
            continue;
        // The plan lives for this pass of the loop only. That is enough, because AddTextureToList
        // looks up the library item and keeps no pointer to the appearance it is given.
        CHmFloorPlan plan;
        plan.CreatePlan(floor, unit);
        for (CHmFloorRegion& room : plan.m_Rooms)
            AddTextureToList(&room.m_FloorAppearance, room.GetAreaWithoutHoles() * factor);

        const int wallLooks = static_cast<int>(floor->m_Walls.m_Appearances.size());
        auto addWalls = [&](CHmFloorRegion& region) {
            const size_t edges = region.m_Vertices.size();
            if (edges == 0)
                return;
            // One slot for each edge of the region, filled by the call below: the wall area of
            // that edge and the index of its look. A slot left at -1 has no look and is skipped,
            // as is an index beyond the floor's appearances.
            std::vector<double> net(edges, 0.0);
            std::vector<int> looks(edges, -1);
            floor->GetWallsInfoString(&region, 2, unit, m_nStatUnit, -1, nullptr, nullptr, nullptr, nullptr,
                                      net.data(), looks.data());
            for (size_t e = 0; e < edges; ++e)
                if (looks[e] >= 0 && looks[e] < wallLooks)
                    AddTextureToList(&floor->m_Walls.m_Appearances[static_cast<size_t>(looks[e])], net[e] * factor);
        };
        // Rooms give the inner sides of the walls and outer regions the outer ones, so a wall
        // between two rooms is visited once from each side.
        for (CHmFloorRegion& room : plan.m_Rooms)
            addWalls(room);
        for (CHmFloorRegion& outer : plan.m_OuterRegions)
            addWalls(outer);

        for (int k = 0; k < floor->GetPartCount(); ++k)
        {
            CHmPart* part = floor->SafeGetPart(k);
            if (!part || !part->m_bUsed || part->m_AppearFill.m_sTextureName.IsEmpty())
                continue;
            // This test comes before the tiling test, so these objects are listed whether or not
            // their fill is tiled.
            if (std::find(std::begin(kCountedObjects), std::end(kCountedObjects), part->m_nLibObjID) !=
                std::end(kCountedObjects))
            {
                AddTextureToList(&part->m_AppearFill, -1.0);
                continue;
            }
            if (!part->HasCap(HM_CAP_TILED_FILL) || part->m_AppearFill.m_nTiling != 1)
                continue;
            // A sloped panel is measured along its slope: width 30, rise 40 and height 100 give 50
            // * 100 = 5000. Other boxes count their largest face, so 10 by 200 with a Z height of
            // 240 gives 200 * 240 = 48000.
            double area = 0.0;
            // The polygon's own area is a share of 1000000, the full width by height. A value of
            // 500000 on an object of 200 by 100 gives 0.5 * 200 * 100 = 10000.
            if (part->m_nType == HM_PT_POLYGON)
                area = part->m_Polygon.GetArea() / 1000000.0 * part->m_dWidth * part->m_dHeight;
            else if (part->m_nLibObjID == kSlopedPanelObject)
                area = std::sqrt(part->m_dWidth * part->m_dWidth + part->m_dZHeight * part->m_dZHeight) *
                       part->m_dHeight;
            else
                area = std::max({part->m_dHeight * part->m_dZHeight, part->m_dWidth * part->m_dZHeight,
                                 part->m_dWidth * part->m_dHeight});
            AddTextureToList(&part->m_AppearFill, area * factor);
        }
    }
    // Sorting uses the item's text, page name first and caption second, so textures of one page
    // stand together. The entry pointer is part of the item and moves with it.
    m_pList->sortItems(Qt::AscendingOrder);
}

bool CHmShoppingCartDlg::InLinkColumn(int x) const
{
    // The x passed in is in viewport coordinates, so a visible scroll bar does not shift the
    // strip. In a viewport 300 pixels wide it begins at 299 - 18 = 281.
    const QRect r = m_pList->viewport()->rect();
    return x >= (r.right() - r.left()) - kLinkColumn;
}

bool CHmShoppingCartDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pList->viewport())
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)
        {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            QListWidgetItem* item = m_pList->itemAt(at);
            const SHmShopCartItem* entry =
                item ? static_cast<SHmShopCartItem*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
            const bool onLink =
                entry && entry->texture && !entry->texture->m_sManufacturerLink.IsEmpty() && InLinkColumn(at.x());
            if (event->type() == QEvent::MouseButtonPress && onLink)
            {
                entry->texture->OpenWebUrl();
                // The press is consumed, so opening the link does not also select the row. Moves
                // and other presses go on to the base class.
                return true;
            }
            if (event->type() == QEvent::MouseMove)
                m_pList->setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    return QDialog::eventFilter(watched, event);
}
