/*
 * Builds the widget tree that the dialog's code works on: setupUi() creates the widgets, names
 * them, sets sizes and default choices, arranges them in layouts and links the tab order. The
 * public pointers are how the dialog reaches them afterwards. Small private helpers give recurring
 * kinds of widget one look. No signals are connected here, and the image labels stay empty until
 * they are painted.
 */
#pragma once

// The form of the colour and material dialog: three columns (colour models,
// palettes and texture, tiling) with their English texts. The dialog puts
// its two tool bars into LayoutFavorite and LayoutTexture at index 1.

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "colour/FormSupport.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/FixedDialog.h"
#include "widgets/CustomWidgets.h"

// The pointers are null until setupUi() has run and own nothing: the widgets belong to the dialog
// or to a group box inside it and are destroyed with it, so the pointers must not be used after
// that.
class Ui_CHmColorPickerDlg
{
public:
    QHBoxLayout* LayoutColumns = nullptr;
    // Left column.
    QLabel* ImgPicker = nullptr;
    QRadioButton* RbRGB = nullptr;
    QRadioButton* RbHSB = nullptr;
    // The slider model and the edited tile colour are separate choices: each
    // pair of radio buttons is its own group, or checking one would clear the other.
    QButtonGroup* GroupModes = nullptr;
    QButtonGroup* GroupTileChecks = nullptr;
    QLabel *LbH = nullptr, *LbS = nullptr, *LbB = nullptr;
    QLabel *ImgH = nullptr, *ImgS = nullptr, *ImgB = nullptr;
    QLineEdit *EdH = nullptr, *EdS = nullptr, *EdB = nullptr;
    QLabel* LbNCS = nullptr;
    QLineEdit* EdNCS = nullptr;
    QLabel* LbHTML = nullptr;
    QLineEdit* EdHTML = nullptr;
    QLabel* LbStyle = nullptr;
    CHmSegmentedControl* SegmStyle = nullptr;
    QLabel* LbLineThick = nullptr;
    CHmSegmentedControl* SegmLineThick = nullptr;
    QLabel* LbTransp = nullptr;
    QLabel* ImgTransp = nullptr;
    QLineEdit* EdTransp = nullptr;
    // Middle column.
    QLabel* ImgStd = nullptr;
    QToolButton* BtnPantone = nullptr;
    QHBoxLayout* LayoutFavorite = nullptr;
    QLabel* LbFavorite = nullptr;
    QLabel* ImgFavorite = nullptr;
    QLabel* LbLastUsed = nullptr;
    QLabel* ImgLastUsed = nullptr;
    QLabel* LbTexture = nullptr;
    QHBoxLayout* LayoutTexture = nullptr;
    CHmColorPickerLabel* ImgTexture = nullptr;
    QCheckBox* ChkTiling = nullptr;
    QLabel* ImgResult = nullptr;
    QRadioButton *RbTileCheck1 = nullptr, *RbTileCheck2 = nullptr;
    CHmColorPickerLabel *ImgTileColor1 = nullptr, *ImgTileColor2 = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    // Right column.
    QGroupBox* GroupTiling = nullptr;
    // ImgTile1 is the picture for 0 degrees and pairs with RbTile0.
    CHmColorPickerLabel *ImgTile1 = nullptr, *ImgTile45 = nullptr, *ImgTile90 = nullptr, *ImgTile135 = nullptr;
    // Exclusive through their common parent GroupTiling, not through a QButtonGroup.
    // LoadFromAppearance turns auto-exclusion off to clear them, which would have no effect inside
    // such a group.
    QRadioButton *RbTile0 = nullptr, *RbTile45 = nullptr, *RbTile90 = nullptr, *RbTile135 = nullptr;
    QLabel* LbTileWidth = nullptr;
    QLineEdit* EdTileWidth = nullptr;
    QLabel *LbTileWidthUnit = nullptr, *LbTileHeightUnit = nullptr;
    QLabel* LbTileHeight = nullptr;
    QLineEdit* EdTileHeight = nullptr;
    // Checked means that the height follows the width; the height edit is enabled while this is
    // unchecked.
    QCheckBox* ChkTileAspectLock = nullptr;
    QCheckBox* ChkJoints = nullptr;
    QLabel* ImgJoint = nullptr;
    QLineEdit* EdJoint = nullptr;
    QGroupBox* RdgTileDesign = nullptr;
    QRadioButton *RbTileGrid = nullptr, *RbTileBricks = nullptr, *RbTileCheckered = nullptr;
    QLabel* ImgBlendPattern = nullptr;

    // Meant to run once per dialog: a second run would create another set of widgets and overwrite
    // the pointers to the first. Parents are created before their children, and the tab order
    // comes last because it needs the widgets on both ends of a link.
    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName("CHmColorPickerDlg");
        dialog->resize(783, 608);
        dialog->setWindowTitle("Color Picker");
        // Constructed with the dialog, so it becomes the top-level layout. The column layouts are
        // made without a parent and get their owner through addLayout().
        LayoutColumns = new QHBoxLayout(dialog);

        // ---- Left: the colour ----
        auto* left = new QVBoxLayout();
        ImgPicker = Named(new QLabel(dialog), "ImgPicker");
        // Together with the maximum below this fixes the height at 217 while the width may grow;
        // the centred alignment then keeps the picture in the middle.
        ImgPicker->setMinimumSize(217, 217);
        ImgPicker->setMaximumHeight(217);
        // Without tracking, Qt delivers move events just while a button is held down.
        ImgPicker->setMouseTracking(true);
        ImgPicker->setAlignment(Qt::AlignCenter);
        left->addWidget(ImgPicker);
        auto* modes = new QHBoxLayout();
        RbRGB = Named(new QRadioButton("RGB", dialog), "RbRGB");
        RbHSB = Named(new QRadioButton("HSB", dialog), "RbHSB");
        GroupModes = new QButtonGroup(dialog);
        GroupModes->addButton(RbRGB);
        GroupModes->addButton(RbHSB);
        RbHSB->setChecked(true);
        modes->addWidget(RbRGB);
        modes->addWidget(RbHSB);
        modes->addStretch();
        left->addLayout(modes);
        auto* sliders = new QGridLayout();
        LbH = Named(new QLabel("H:", dialog), "LbH");
        LbS = Named(new QLabel("S:", dialog), "LbS");
        LbB = Named(new QLabel("B:", dialog), "LbB");
        ImgH = Slider(dialog, "ImgH");
        ImgS = Slider(dialog, "ImgS");
        ImgB = Slider(dialog, "ImgB");
        EdH = Edit(dialog, "EdH", 40);
        EdS = Edit(dialog, "EdS", 40);
        EdB = Edit(dialog, "EdB", 40);
        // The three arrays run in step, so row 1 holds LbS, ImgS and EdS; a change of order has to
        // be made in all of them.
        QLabel* captions[] = {LbH, LbS, LbB};
        QLabel* images[] = {ImgH, ImgS, ImgB};
        QLineEdit* edits[] = {EdH, EdS, EdB};
        for (int row = 0; row < 3; ++row)
        {
            sliders->addWidget(captions[row], row, 0);
            sliders->addWidget(images[row], row, 1);
            sliders->addWidget(edits[row], row, 2);
        }
        left->addLayout(sliders);
        auto* codes = new QHBoxLayout();
        LbNCS = Named(new QLabel("NCS*:", dialog), "LbNCS");
        EdNCS = Edit(dialog, "EdNCS", 90);
        LbHTML = Named(new QLabel("#", dialog), "LbHTML");
        EdHTML = Edit(dialog, "EdHTML", 60);
        // The edit must exist before this call, as it is passed for measuring. Six characters are
        // the length of an RRGGBB code, so the widest such code sets the measure.
        HM_WidenEditForText(EdHTML, 60, HM_WidestRun(EdHTML, "0123456789ABCDEF", 6));
        codes->addWidget(LbNCS);
        codes->addWidget(EdNCS);
        codes->addWidget(LbHTML);
        codes->addWidget(EdHTML);
        codes->addStretch();
        left->addLayout(codes);
        auto* rows = new QGridLayout();
        LbStyle = Named(new QLabel("Style:", dialog), "LbStyle");
        SegmStyle = Named(new CHmSegmentedControl(dialog), "SegmStyle");
        LbLineThick = Named(new QLabel("Thickness:", dialog), "LbLineThick");
        SegmLineThick = Named(new CHmSegmentedControl(dialog), "SegmLineThick");
        LbTransp = Named(new QLabel("Transparency:", dialog), "LbTransp");
        ImgTransp = Slider(dialog, "ImgTransp");
        EdTransp = Edit(dialog, "EdTransp", 40);
        rows->addWidget(LbStyle, 0, 0);
        // Spans the slider and edit columns of the transparency row; left alignment keeps the
        // control from being stretched across both.
        rows->addWidget(SegmStyle, 0, 1, 1, 2, Qt::AlignLeft);
        rows->addWidget(LbLineThick, 1, 0);
        rows->addWidget(SegmLineThick, 1, 1, 1, 2, Qt::AlignLeft);
        rows->addWidget(LbTransp, 2, 0);
        rows->addWidget(ImgTransp, 2, 1);
        rows->addWidget(EdTransp, 2, 2);
        left->addLayout(rows);
        // Takes up spare height, so the rows above stay together at the top.
        left->addStretch();
        LayoutColumns->addLayout(left);

        // ---- Middle: palettes, texture, result, buttons ----
        auto* middle = new QVBoxLayout();
        ImgStd = Named(new QLabel(dialog), "ImgStd");
        // The three palettes share a fixed width of 201, so their edges line up.
        ImgStd->setFixedSize(201, 101);
        middle->addWidget(ImgStd);
        BtnPantone = Named(new QToolButton(dialog), "BtnPantone");
        BtnPantone->setText("Standards / Brands...");
        middle->addWidget(BtnPantone);
        LayoutFavorite = new QHBoxLayout();
        LbFavorite = Named(new QLabel("Favorite Colors:", dialog), "LbFavorite");
        LbFavorite->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        LayoutFavorite->addWidget(LbFavorite);
        // The label is index 0 and this stretch index 1. A tool bar inserted at 1 pushes the
        // stretch on and lands directly beside the label; another item added ahead of it would
        // shift that position.
        LayoutFavorite->addStretch();
        middle->addLayout(LayoutFavorite);
        ImgFavorite = Named(new QLabel(dialog), "ImgFavorite");
        ImgFavorite->setFixedSize(201, 61);
        ImgFavorite->setMouseTracking(true);
        middle->addWidget(ImgFavorite);
        LbLastUsed = Named(new QLabel("Colors in the Project:", dialog), "LbLastUsed");
        middle->addWidget(LbLastUsed);
        ImgLastUsed = Named(new QLabel(dialog), "ImgLastUsed");
        ImgLastUsed->setFixedSize(201, 41);
        ImgLastUsed->setMouseTracking(true);
        middle->addWidget(ImgLastUsed);
        LbTexture = Named(new QLabel("Texture (3D):", dialog), "LbTexture");
        middle->addWidget(LbTexture);
        LayoutTexture = new QHBoxLayout();
        ImgTexture = Named(new CHmColorPickerLabel(dialog), "ImgTexture");
        ImgTexture->setFixedSize(158, 108);
        LayoutTexture->addWidget(ImgTexture);
        // As in LayoutFavorite, inserting at index 1 lands between the texture well and this
        // stretch.
        LayoutTexture->addStretch();
        middle->addLayout(LayoutTexture);
        ChkTiling = Named(new QCheckBox("Tiles", dialog), "ChkTiling");
        middle->addWidget(ChkTiling);
        auto* result = new QHBoxLayout();
        ImgResult = Named(new QLabel(dialog), "ImgResult");
        ImgResult->setFixedSize(97, 65);
        result->addWidget(ImgResult);
        auto* switches = new QGridLayout();
        RbTileCheck1 = Named(new QRadioButton("1", dialog), "RbTileCheck1");
        RbTileCheck2 = Named(new QRadioButton("2", dialog), "RbTileCheck2");
        GroupTileChecks = new QButtonGroup(dialog);
        GroupTileChecks->addButton(RbTileCheck1);
        GroupTileChecks->addButton(RbTileCheck2);
        RbTileCheck1->setChecked(true);
        ImgTileColor1 = Swatch(dialog, "ImgTileColor1");
        ImgTileColor2 = Swatch(dialog, "ImgTileColor2");
        switches->addWidget(RbTileCheck1, 0, 0);
        switches->addWidget(ImgTileColor1, 0, 1);
        switches->addWidget(RbTileCheck2, 1, 0);
        switches->addWidget(ImgTileColor2, 1, 1);
        result->addLayout(switches);
        result->addStretch();
        middle->addLayout(result);
        middle->addStretch();
        buttonBox = Named(new QDialogButtonBox(dialog), "buttonBox");
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        middle->addWidget(buttonBox);
        LayoutColumns->addLayout(middle);

        // ---- Right: tiling ----
        GroupTiling = Named(new QGroupBox("Tiles", dialog), "GroupTiling");
        // The tiling widgets have GroupTiling as parent or ancestor, so disabling and hiding that
        // one box, as ChkTilingClick does, covers the whole column.
        auto* tiling = new QGridLayout(GroupTiling);
        ImgTile1 = Layout(GroupTiling, "ImgTile1");
        ImgTile45 = Layout(GroupTiling, "ImgTile45");
        ImgTile90 = Layout(GroupTiling, "ImgTile90");
        ImgTile135 = Layout(GroupTiling, "ImgTile135");
        RbTile0 = Named(new QRadioButton("0", GroupTiling), "RbTile0");
        RbTile45 = Named(new QRadioButton("45", GroupTiling), "RbTile45");
        RbTile90 = Named(new QRadioButton("90", GroupTiling), "RbTile90");
        RbTile135 = Named(new QRadioButton("135", GroupTiling), "RbTile135");
        RbTile0->setChecked(true);
        // Both arrays list 0, 90, 45, 135 and must stay in step. This order puts the right angles
        // in the upper row, so when LoadFromAppearance hides 45 and 135 no gap is left beside 0 or
        // 90.
        CHmColorPickerLabel* layouts[] = {ImgTile1, ImgTile90, ImgTile45, ImgTile135};
        QRadioButton* angles[] = {RbTile0, RbTile90, RbTile45, RbTile135};
        for (int i = 0; i < 4; ++i)
        {
            // A picture takes two of the four columns, with its button one row below. For i = 3
            // the picture goes to row 2, column 2 and the button to row 3, column 2.
            tiling->addWidget(layouts[i], (i / 2) * 2, i % 2 * 2, 1, 2, Qt::AlignCenter);
            tiling->addWidget(angles[i], (i / 2) * 2 + 1, i % 2 * 2, 1, 2, Qt::AlignCenter);
        }
        LbTileWidth = Named(new QLabel("Tile width:", GroupTiling), "LbTileWidth");
        EdTileWidth = Edit(GroupTiling, "EdTileWidth", 50);
        LbTileWidthUnit = Named(new QLabel("cm", GroupTiling), "LbTileWidthUnit");
        LbTileHeight = Named(new QLabel("Height:", GroupTiling), "LbTileHeight");
        EdTileHeight = Edit(GroupTiling, "EdTileHeight", 50);
        LbTileHeightUnit = Named(new QLabel("cm", GroupTiling), "LbTileHeightUnit");
        ChkTileAspectLock = Named(new QCheckBox("Unlock", GroupTiling), "ChkTileAspectLock");
        // Rows 0 to 3 hold the angle choices, so the sizes start at row 4, with the label in
        // column 0, the edit in 1 and 2 and the unit in 3.
        tiling->addWidget(LbTileWidth, 4, 0);
        tiling->addWidget(EdTileWidth, 4, 1, 1, 2);
        tiling->addWidget(LbTileWidthUnit, 4, 3);
        tiling->addWidget(LbTileHeight, 5, 0);
        tiling->addWidget(EdTileHeight, 5, 1, 1, 2);
        tiling->addWidget(LbTileHeightUnit, 5, 3);
        tiling->addWidget(ChkTileAspectLock, 6, 0, 1, 4);
        ChkJoints = Named(new QCheckBox("Joints:", GroupTiling), "ChkJoints");
        ImgJoint = Slider(GroupTiling, "ImgJoint");
        EdJoint = Edit(GroupTiling, "EdJoint", 40);
        tiling->addWidget(ChkJoints, 7, 0);
        tiling->addWidget(ImgJoint, 7, 1, 1, 2);
        tiling->addWidget(EdJoint, 7, 3);
        RdgTileDesign = Named(new QGroupBox("Pattern", GroupTiling), "RdgTileDesign");
        // The pattern buttons are children of RdgTileDesign, so they exclude each other but not
        // the angle buttons, whose parent is GroupTiling.
        auto* design = new QVBoxLayout(RdgTileDesign);
        RbTileGrid = Named(new QRadioButton("Grid", RdgTileDesign), "RbTileGrid");
        RbTileBricks = Named(new QRadioButton("Bricks", RdgTileDesign), "RbTileBricks");
        RbTileCheckered = Named(new QRadioButton("Checkered", RdgTileDesign), "RbTileCheckered");
        RbTileGrid->setChecked(true);
        design->addWidget(RbTileGrid);
        design->addWidget(RbTileBricks);
        design->addWidget(RbTileCheckered);
        tiling->addWidget(RdgTileDesign, 8, 0, 1, 4);
        ImgBlendPattern = Named(new QLabel(GroupTiling), "ImgBlendPattern");
        ImgBlendPattern->setMinimumSize(185, 100);
        tiling->addWidget(ImgBlendPattern, 9, 0, 1, 4);
        // Row 10 is empty and takes the spare height, which keeps rows 0 to 9 from spreading
        // apart.
        tiling->setRowStretch(10, 1);
        LayoutColumns->addWidget(GroupTiling);

        // The calls form a chain in which each one starts where the previous one ended, so a new
        // field has to be linked to both neighbours. The angles follow their place on screen: 0,
        // 90, 45, 135.
        QWidget::setTabOrder(EdH, EdS);
        QWidget::setTabOrder(EdS, EdB);
        QWidget::setTabOrder(EdB, EdTransp);
        QWidget::setTabOrder(EdTransp, ChkTiling);
        QWidget::setTabOrder(ChkTiling, RbTile0);
        QWidget::setTabOrder(RbTile0, RbTile90);
        QWidget::setTabOrder(RbTile90, RbTile45);
        QWidget::setTabOrder(RbTile45, RbTile135);
        QWidget::setTabOrder(RbTile135, EdTileWidth);
        QWidget::setTabOrder(EdTileWidth, EdTileHeight);
        QWidget::setTabOrder(EdTileHeight, ChkTileAspectLock);
        QWidget::setTabOrder(ChkTileAspectLock, ChkJoints);
        QWidget::setTabOrder(ChkJoints, EdJoint);
        QWidget::setTabOrder(EdJoint, RbTileGrid);
        QWidget::setTabOrder(RbTileGrid, RbTileBricks);
        QWidget::setTabOrder(RbTileBricks, RbTileCheckered);
    }

private:
    // Returns the widget with its own type, so creating, naming and storing fit in one expression
    // without a cast.
    template <class T>
    static T* Named(T* widget, const char* name)
    {
        return HmNamed(widget, name);
    }
    // A label that is painted as a slider, not a QSlider, so it holds no value of its own. The
    // height is fixed at 21, while the width can grow from 130.
    static QLabel* Slider(QWidget* parent, const char* name)
    {
        QLabel* slider = Named(new QLabel(parent), name);
        slider->setMinimumSize(130, 21);
        slider->setMaximumHeight(21);
        slider->setCursor(Qt::PointingHandCursor);
        return slider;
    }
    // The width is an upper limit, so a tight layout may still shrink the edit. No validator is
    // set, so code that reads an edit has to cope with text that is not a number.
    static QLineEdit* Edit(QWidget* parent, const char* name, int maxWidth)
    {
        QLineEdit* edit = Named(new QLineEdit(parent), name);
        edit->setMaximumWidth(maxWidth);
        return edit;
    }
    static CHmColorPickerLabel* Swatch(QWidget* parent, const char* name)
    {
        CHmColorPickerLabel* swatch = Named(new CHmColorPickerLabel(parent), name);
        swatch->setFixedSize(43, 25);
        swatch->setCursor(Qt::PointingHandCursor);
        return swatch;
    }
    // Makes a clickable picture of a laying angle, not a QLayout. The fixed square of 57 gives the
    // angles equal room in the grid.
    static CHmColorPickerLabel* Layout(QWidget* parent, const char* name)
    {
        CHmColorPickerLabel* picture = Named(new CHmColorPickerLabel(parent), name);
        picture->setFixedSize(57, 57);
        picture->setCursor(Qt::PointingHandCursor);
        return picture;
    }
};
