#pragma once

// The shopping cart: which manufacturers' textures of the texture library the
// project uses, with the area of floors, walls and tiled objects covered with
// each (in the project's statistical unit) or the number of objects carrying
// it, and a link to the product's page. It is built once from the project as
// it is and changes nothing.

#include <QDialog>
#include <QItemDelegate>

class QDialogButtonBox;
class QListWidget;
class QVBoxLayout;
class CHmAppearance;
class CHmTextureLibItem;
class CHmTextureLibPage;

struct SHmShopCartItem
{
    CHmTextureLibItem* texture = nullptr; // not owned
    bool hasArea = false;
    int count = 0;
    double area = 0.0; // square statistical units
    int unit = 0;
    CHmTextureLibPage* page = nullptr;    // not owned
};

class CHmShopItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The quantity column's text: the area with its unit, or the count.
    static QString QuantityText(const SHmShopCartItem& entry);
};

class CHmShoppingCartDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHmShoppingCartDlg(QWidget* parent);
    ~CHmShoppingCartDlg() override;

    SHmShopCartItem* dataOfItem(int row) const;
    int RowCount() const;
    QListWidget* List() const { return m_pList; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void AddTextureToList(CHmAppearance* appearance, double area);
    void ClearItems();
    bool InLinkColumn(int x) const;

    QVBoxLayout* m_pLayout = nullptr;
    QListWidget* m_pList = nullptr;
    QDialogButtonBox* m_pButtonBox = nullptr;
    int m_nStatUnit = 0;
};
