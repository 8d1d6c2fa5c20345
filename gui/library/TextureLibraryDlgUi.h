/*
 * Builds the window's widgets and layouts in a single call and keeps pointers to them in public
 * fields, through which the dialog's code fills, resizes and paints them. Widgets are created
 * under the dialog or a panel inside it, and layouts and spacers are handed over when added, so
 * Qt's parent tree owns them and this object only refers to them. Each container is created before
 * what goes into it. The texts set here are plain English literals, and no signals are connected.
 */
#pragma once

// The form of the texture library window, built in code: the page list with
// its edit button on the left, the page's logo and motto, the thumbnail grid
// in a scroll area, and below it the chosen texture with its editing fields.

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

// The pointers are null until setupUi has run and dangle once the dialog has destroyed its
// children; the object itself frees nothing.
class Ui_CHmTextureLibraryDlg
{
public:
    QGridLayout* gridLayout = nullptr;
    QListWidget* LsCategory = nullptr;
    QHBoxLayout* LayoutCatEdit = nullptr;
    QPushButton* BtnEdit = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    // A widget rather than a bare layout, so the logo and motto can be shown or hidden together.
    QWidget* PanelCompanyLogo = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* ImgCompanyLogo = nullptr;
    QLabel* LbCompanyMotto = nullptr;
    // RenderLibTextures measures this widget to decide how many cells fit.
    QScrollArea* ScrollBoxThumbs = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    // Shows the whole grid as one pixmap; RenderLibTextures fixes its size, and the hover and drop
    // overlays are placed over it.
    QLabel* ImgThumbs = nullptr;
    QHBoxLayout* LayoutTextureInfo = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QPushButton* BtnLoadFromFile = nullptr;
    QPushButton* BtnPaste = nullptr;
    QLabel* LbVisitWebSite = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* LbCaption = nullptr;
    QLineEdit* EdCaption = nullptr;
    QLabel* LbLink = nullptr;
    QLineEdit* EdLink = nullptr;
    QLabel* LbTileWidth = nullptr;
    QLineEdit* EdTileWidth = nullptr;
    QLabel* LbTileWidthUnit = nullptr;
    QCheckBox* ChkTiles = nullptr;
    QLabel* LbNote = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* ImgNoteLegend = nullptr;
    QLabel* LbNoteLegend = nullptr;
    QLabel* ImgTexture = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Meant for one call on a dialog that has no layout yet: each call creates a new set of
    // widgets, and Qt does not replace a layout already installed.
    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName("CHmTextureLibraryDlg");
        dialog->resize(762, 517);
        dialog->setWindowTitle("Texture");
        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName("gridLayout");

        LsCategory = new QListWidget(dialog);
        LsCategory->setObjectName("LsCategory");
        LsCategory->setMinimumWidth(180);
        gridLayout->addWidget(LsCategory, 0, 0);

        LayoutCatEdit = new QHBoxLayout();
        LayoutCatEdit->setObjectName("LayoutCatEdit");
        LayoutCatEdit->setSpacing(6);
        // Takes the dialog as parent at once, since a layout places widgets but does not own them.
        BtnEdit = new QPushButton("Edit", dialog);
        BtnEdit->setObjectName("BtnEdit");
        LayoutCatEdit->addWidget(BtnEdit);
        gridLayout->addLayout(LayoutCatEdit, 1, 0);

        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName("verticalLayout");
        PanelCompanyLogo = new QWidget(dialog);
        PanelCompanyLogo->setObjectName("PanelCompanyLogo");
        horizontalLayout_2 = new QHBoxLayout(PanelCompanyLogo);
        horizontalLayout_2->setObjectName("horizontalLayout_2");
        ImgCompanyLogo = new QLabel(PanelCompanyLogo);
        ImgCompanyLogo->setObjectName("ImgCompanyLogo");
        ImgCompanyLogo->setFixedSize(210, 69);
        horizontalLayout_2->addWidget(ImgCompanyLogo);
        LbCompanyMotto = new QLabel("Company motto", PanelCompanyLogo);
        LbCompanyMotto->setObjectName("LbCompanyMotto");
        QFont mottoFont = LbCompanyMotto->font();
        mottoFont.setPointSize(11);
        LbCompanyMotto->setFont(mottoFont);
        LbCompanyMotto->setWordWrap(true);
        // The stretch gives the motto the width left beside the fixed-size logo.
        horizontalLayout_2->addWidget(LbCompanyMotto, 1);
        verticalLayout->addWidget(PanelCompanyLogo);

        ScrollBoxThumbs = new QScrollArea(dialog);
        ScrollBoxThumbs->setObjectName("ScrollBoxThumbs");
        // Lets the content follow the viewport without going below its minimum size, so the fixed
        // size given to ImgThumbs is what brings up the scroll bars.
        ScrollBoxThumbs->setWidgetResizable(true);
        scrollAreaWidgetContents = new QWidget();
        scrollAreaWidgetContents->setObjectName("scrollAreaWidgetContents");
        verticalLayout_3 = new QVBoxLayout(scrollAreaWidgetContents);
        verticalLayout_3->setObjectName("verticalLayout_3");
        verticalLayout_3->setSpacing(0);
        // RenderLibTextures sizes the label close to the view's full width; layout margins would
        // add to that and force scroll bars.
        verticalLayout_3->setContentsMargins(0, 0, 0, 0);
        ImgThumbs = new QLabel(scrollAreaWidgetContents);
        ImgThumbs->setObjectName("ImgThumbs");
        ImgThumbs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Without tracking, move events arrive only while a button is held, and plain hovering
        // would go unnoticed.
        ImgThumbs->setMouseTracking(true);
        verticalLayout_3->addWidget(ImgThumbs, 0, Qt::AlignLeft | Qt::AlignTop);
        // The content has its layout by now, as Qt requires for it to be shown. It was created
        // without a parent; the scroll area becomes its owner here.
        ScrollBoxThumbs->setWidget(scrollAreaWidgetContents);
        verticalLayout->addWidget(ScrollBoxThumbs, 1);

        LayoutTextureInfo = new QHBoxLayout();
        LayoutTextureInfo->setObjectName("LayoutTextureInfo");
        verticalLayout_2 = new QVBoxLayout();
        verticalLayout_2->setObjectName("verticalLayout_2");
        horizontalLayout_4 = new QHBoxLayout();
        horizontalLayout_4->setObjectName("horizontalLayout_4");
        BtnLoadFromFile = new QPushButton("Load from file...", dialog);
        BtnLoadFromFile->setObjectName("BtnLoadFromFile");
        horizontalLayout_4->addWidget(BtnLoadFromFile);
        BtnPaste = new QPushButton("Paste from clipboard", dialog);
        BtnPaste->setObjectName("BtnPaste");
        horizontalLayout_4->addWidget(BtnPaste);
        horizontalLayout_4->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
        LbVisitWebSite = new QLabel("Visit Web Site", dialog);
        LbVisitWebSite->setObjectName("LbVisitWebSite");
        LbVisitWebSite->setAlignment(Qt::AlignCenter);
        horizontalLayout_4->addWidget(LbVisitWebSite);
        verticalLayout_2->addLayout(horizontalLayout_4);

        gridLayout_2 = new QGridLayout();
        gridLayout_2->setObjectName("gridLayout_2");
        LbCaption = new QLabel("Caption:", dialog);
        LbCaption->setObjectName("LbCaption");
        EdCaption = new QLineEdit(dialog);
        EdCaption->setObjectName("EdCaption");
        gridLayout_2->addWidget(LbCaption, 0, 0);
        // The caption and link fields span columns 2 and 3, which the third row splits between the
        // width field and its unit.
        gridLayout_2->addWidget(EdCaption, 0, 2, 1, 2);
        LbLink = new QLabel("Link:", dialog);
        LbLink->setObjectName("LbLink");
        EdLink = new QLineEdit(dialog);
        EdLink->setObjectName("EdLink");
        EdLink->setMinimumWidth(264);
        gridLayout_2->addWidget(LbLink, 1, 0);
        gridLayout_2->addWidget(EdLink, 1, 2, 1, 2);
        LbTileWidth = new QLabel("Width:", dialog);
        LbTileWidth->setObjectName("LbTileWidth");
        EdTileWidth = new QLineEdit(dialog);
        EdTileWidth->setObjectName("EdTileWidth");
        EdTileWidth->setMaximumWidth(80);
        LbTileWidthUnit = new QLabel("cm", dialog);
        LbTileWidthUnit->setObjectName("LbTileWidthUnit");
        gridLayout_2->addWidget(LbTileWidth, 2, 0);
        gridLayout_2->addWidget(EdTileWidth, 2, 2);
        gridLayout_2->addWidget(LbTileWidthUnit, 2, 3);
        verticalLayout_2->addLayout(gridLayout_2);
        ChkTiles = new QCheckBox("Tiles", dialog);
        ChkTiles->setObjectName("ChkTiles");
        verticalLayout_2->addWidget(ChkTiles);
        // Takes the spare height, which keeps the note and legend at the bottom.
        verticalLayout_2->addItem(new QSpacerItem(10, 4, QSizePolicy::Minimum, QSizePolicy::Expanding));
        LbNote = new QLabel("Use Picture object for placing decorations into the project.", dialog);
        LbNote->setObjectName("LbNote");
        verticalLayout_2->addWidget(LbNote);
        gridLayout_3 = new QGridLayout();
        gridLayout_3->setObjectName("gridLayout_3");
        ImgNoteLegend = new QLabel(dialog);
        ImgNoteLegend->setObjectName("ImgNoteLegend");
        // The same icon RenderLibTextures puts on cells with any of the flag bits 0x0E, so legend
        // and mark have to change together.
        ImgNoteLegend->setPixmap(QPixmap(":/icons/rgbmix10.png"));
        LbNoteLegend = new QLabel("Color of the texture can be changed", dialog);
        LbNoteLegend->setObjectName("LbNoteLegend");
        gridLayout_3->addWidget(ImgNoteLegend, 0, 0);
        gridLayout_3->addWidget(LbNoteLegend, 0, 1);
        gridLayout_3->setColumnStretch(1, 1);
        verticalLayout_2->addLayout(gridLayout_3);
        LayoutTextureInfo->addLayout(verticalLayout_2, 1);

        ImgTexture = new QLabel(dialog);
        ImgTexture->setObjectName("ImgTexture");
        ImgTexture->setFixedSize(96, 96);
        LayoutTextureInfo->addWidget(ImgTexture, 0, Qt::AlignTop);
        verticalLayout->addLayout(LayoutTextureInfo);
        // Spans rows 0 and 1, beside both the page list and its edit button; row 2 is left to the
        // dialog buttons.
        gridLayout->addLayout(verticalLayout, 0, 1, 2, 1);

        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
        buttonBox->setObjectName("buttonBox");
        gridLayout->addWidget(buttonBox, 2, 1);
        // One part in eleven of a 762 wide window is about 69, less than the list's minimum of
        // 180, so the list stays at 180 and extra width goes to the grid until the window nears
        // 1980.
        gridLayout->setColumnStretch(0, 1);
        gridLayout->setColumnStretch(1, 10);
    }
};
