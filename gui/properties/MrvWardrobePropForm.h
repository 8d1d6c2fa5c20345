#pragma once

// The wardrobe page of the object properties dialog: the number of doors and
// of segments per door, the interior of the door and the material of the
// segment clicked in the preview, and the corpus material (the object's fill,
// shared with the main page).

#include <QWidget>

#include <vector>

#include "foundation/Decimal.h"
#include "graphics/Materials.h"
#include "widgets/ObjPropSync.h"

class CHmMorvekWardrobePayload;
class CHmSegmentedControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CHmMrvWardrobePropForm : public QWidget, public CHmObjPropSync
{
    Q_OBJECT
public:
    struct SHmMaterial
    {
        CHmString name;
        CHmAppearance appearance;
    };

    explicit CHmMrvWardrobePropForm(QWidget* parent);

    void RegisterSyncControls() override;
    void SyncAppearanceFromMain(CHmAppearance* appearance, const CHmString& name) override;
    void UpdatePreview() override;
    void ReadFromPart(CHmPart* part, bool multi) override;
    void WriteToPart(CHmPart* part, bool multi) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Selecting a door or a segment as a click in the preview does; -1 none.
    void SelectDoor(int door);
    void SelectSegment(int segment);
    int SelectedDoor() const { return m_nSelectedDoor; }
    int SelectedSegment() const { return m_nSelectedSegment; }
    const std::vector<int>& InteriorChoices() const { return m_InteriorChoices; }
    const std::vector<SHmMaterial>& Materials(int list) const; // 0 lamino, 1 glass, 2 mirror, 3 corpus

    QLabel* imgPreview = nullptr;
    CHmSegmentedControl* segmDoors = nullptr;
    CHmSegmentedControl* segmSegments = nullptr;
    QGroupBox* boxSelSegment = nullptr;
    CHmSegmentedControl* segmInteriorType = nullptr;
    QWidget* widgetMatParent = nullptr;
    QRadioButton *rbMatLamino = nullptr, *rbMatGlass = nullptr, *rbMatMirror = nullptr;
    CHmSegmentedControl* segmMaterial = nullptr;
    QLabel* lbFill = nullptr;
    CHmSegmentedControl* segmMatCorpus = nullptr;
    QLabel *lbHeight = nullptr, *lbUnit1 = nullptr;
    QLineEdit* edZHeight = nullptr;

public Q_SLOTS:
    void on_segmentChanged();
    void on_segmInteriorTypeChanged();
    void on_segmMaterialChanged();
    void on_segmMatCorpusChanged();
    void on_rbMatLamino_clicked();
    void on_selectedInteriorChanged();
    void on_selectedSegmentChanged();

private:
    void InitFillSegments();
    void InitInteriorSegments();
    void InitMaterialSegments();
    void FillMaterialControl(CHmSegmentedControl* control, const std::vector<SHmMaterial>& list,
                             const CHmAppearance& appearance, bool selectOnly);
    const std::vector<SHmMaterial>& ChosenList() const;
    CHmMorvekWardrobePayload* TempPayload() const;

    int m_nSelectedDoor = -1;
    int m_nSelectedSegment = -1;
    std::vector<CHmDRect> m_DoorRects;
    std::vector<CHmDRect> m_SegmentRects;
    std::vector<int> m_InteriorChoices;
    std::vector<SHmMaterial> m_Lamino, m_Glass, m_Mirror, m_Corpus;
};
