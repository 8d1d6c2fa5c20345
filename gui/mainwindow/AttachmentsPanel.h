#pragma once

// CHmAttachForm: the panel of the project's attachments, shown while the
// attachments editor runs. It keeps no model: the editor fills it through the
// callback and hears back the user's selection, renames and added files.

#include <QWidget>

#include <memory>

#include "foundation/hmString.h"

class QListWidget;
class QVBoxLayout;
class CHmDraggableListWidget;
class CHmProject;

class CHmAttachForm : public QWidget
{
    Q_OBJECT

public:
    explicit CHmAttachForm(QWidget* parent = nullptr);
    ~CHmAttachForm() override;

    static CHmAttachForm* CreateAndAddToMainWindow();

    void ShowDocker(bool show);
    void Localize();
    void AttachmentRefillList(CHmProject* project);
    // False, and no row, when the file cannot be loaded as a picture.
    bool AttachmentAddFileToView(const CHmString& file, const CHmString& name, int index);
    void AttachmentSelectItem(int index);
    void OnButtonAdd();

    QListWidget* GetList() const;

    // Where a thumbnail's frame and picture go inside the icon.
    struct SThumbGeometry
    {
        int pw, ph;          // the picture's size
        int fl, ft, fr, fb;  // the frame
        int px, py;          // the picture's top-left corner
    };
    static SThumbGeometry ThumbGeometry(int pictureWidth, int pictureHeight, int iconWidth, int iconHeight);

private Q_SLOTS:
    void AttachmentViewSelectionChanged();
    void AttachmentViewTextEdited();

private:
    struct SUi
    {
        QVBoxLayout* verticalLayout = nullptr;
        CHmDraggableListWidget* AttachmentView = nullptr;
    };
    // The placeholder of an unnamed attachment.
    static CHmString DefaultCaption();

    std::unique_ptr<SUi> m_pUi;
};
