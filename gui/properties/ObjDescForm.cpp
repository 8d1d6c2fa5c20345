/*
 * Builds the description page of the object properties dialog and carries its values between an
 * object and the controls. The dialog has the page register its caption with the main page's edit,
 * calls ReadFromPart to fill the controls, and calls WriteToPart for each preview and again on OK.
 * With several objects selected, a text of "?" stands for values that differ and is not written
 * back. The caption is the one field written elsewhere: this page passes it to the main page's
 * edit, and the dialog stores it from there.
 */
#include "properties/ObjDescForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolButton>

#include <cmath>

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/UserNumbers.h"
#include "objects/Parts.h"
#include "properties/ObjPropDialog.h"
#include "widgets/FileDialog.h"

namespace
{
// Prices are stored as whole hundredths, so 123456 shows as 1234.56 with the system's decimal mark
// and no thousands mark. Zero shows as an empty edit, which makes "no price" and a price of 0 look
// the same.
QString PriceText(int price)
{
    if (price == 0)
        return QString();
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(price / 100.0, 'f', 2);
}
} // namespace

CHmObjDescForm::CHmObjDescForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("CHmObjDescForm");
    CHmLocalize* loc = HM_GetLoc();
    const int sec = HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    setWindowTitle(loc->LocalizeDlgString(sec, 50, "Description"));
    auto* grid = new QGridLayout(this);
    // Puts a named label and its control on one grid row. The control may be a container, as
    // linkRow is, so that the link edit and its two buttons share a single cell.
    auto addRow = [&](int row, const char* name, const QString& text, QWidget* control) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        grid->addWidget(label, row, 0, Qt::AlignTop | Qt::AlignLeft);
        grid->addWidget(control, row, 1);
    };
    edCaption = new QLineEdit(this);
    edCaption->setObjectName("edCaption");
    edID = new QLineEdit(this);
    edID->setObjectName("edID");
    edFileLink = new QLineEdit(this);
    edFileLink->setObjectName("edFileLink");
    edPrice = new QLineEdit(this);
    edPrice->setObjectName("edPrice");
    edComment = new QPlainTextEdit(this);
    edComment->setObjectName("edComment");
    auto* linkRow = new QWidget(this);
    auto* linkLayout = new QHBoxLayout(linkRow);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    btnLinkDef = new QToolButton(linkRow);
    btnLinkDef->setObjectName("btnLinkDef");
    btnLinkDef->setText("...");
    // Without focus the buttons stay out of the Tab order, and a click on them leaves the cursor
    // in the edit being typed in.
    btnLinkDef->setFocusPolicy(Qt::NoFocus);
    btnLinkDef->setToolTip(loc->LocalizeDlgString(sec, 28, "Select Target"));
    btnLinkRun = new QToolButton(linkRow);
    btnLinkRun->setObjectName("btnLinkRun");
    // The arrow points the way the text reads.
    btnLinkRun->setArrowType(layoutDirection() == Qt::RightToLeft ? Qt::LeftArrow : Qt::RightArrow);
    btnLinkRun->setToolTip(loc->LocalizeMessage(76, "Follow the Link"));
    btnLinkRun->setFocusPolicy(Qt::NoFocus);
    linkLayout->addWidget(edFileLink);
    linkLayout->addWidget(btnLinkDef);
    linkLayout->addWidget(btnLinkRun);
    addRow(0, "lbCaption", loc->LocalizeDlgString(sec, 4, "Caption:"), edCaption);
    addRow(1, "lbID", loc->LocalizeDlgString(loc->GetDlgIndex("PartsListDlg"), 13, "ID") + ":", edID);
    addRow(2, "lbFileLink", loc->LocalizeDlgString(sec, 27, "Link:"), linkRow);
    addRow(3, "lbPrice", loc->LocalizeDlgString(loc->GetDlgIndex("PartsListDlg"), 11, "Price") + ":", edPrice);
    addRow(4, "lbComment", loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eMainMenu], 97, "Comments") + ":", edComment);
    connect(edCaption, &QLineEdit::textEdited, this, &CHmObjDescForm::on_edCaption_textEdited);
    connect(btnLinkDef, &QToolButton::clicked, this, &CHmObjDescForm::on_btnLinkDef_clicked);
    connect(btnLinkRun, &QToolButton::clicked, this, &CHmObjDescForm::on_btnLinkRun_clicked);
}

// The caption is the only field shown on both pages. If the main page has no edit of that name no
// pair is made, and the caption here is then not kept equal.
void CHmObjDescForm::RegisterSyncControls()
{
    if (QLineEdit* main = FindMainEdit("EdCaption"))
        m_SyncControls.append(CHmSyncControls{edCaption, main});
}

void CHmObjDescForm::ReadFromPart(CHmPart* part, bool multi)
{
    // The former value is put back at the end instead of a plain false, so a call made inside a
    // running synchronisation leaves that one's guard up.
    const bool was = m_bSyncing;
    m_bSyncing = true;
    if (!multi)
    {
        edCaption->setText(part->m_sCaption);
        edFileLink->setText(part->m_sFileLink);
        edID->setText(part->m_sCustomID);
        edComment->setPlainText(part->m_sComment);
        edPrice->setText(PriceText(part->m_nPrice));
    }
    else
    {
        // For a further object of a selection the edits already hold what the earlier ones gave,
        // and each text is compared with this object's.
        CHmObjPropDialog::SetMultPartCaption(edCaption, part->m_sCaption);
        CHmObjPropDialog::SetMultPartCaption(edID, part->m_sCustomID);
        CHmObjPropDialog::SetMultPartCaption(edFileLink, part->m_sFileLink);
        CHmObjPropDialog::SetMultPartCaption(edComment, part->m_sComment);
        // A price that differs empties the edit. An empty edit also equals the text of a zero
        // price, so prices 500, 700, 0 leave it empty: 700 clears "5.00" and 0 matches the empty
        // text.
        if (edPrice->text() != PriceText(part->m_nPrice))
            edPrice->clear();
    }
    m_bSyncing = was;
    SyncControlsFromMain();
}

// The caption is missing here on purpose of the division of work: the dialog's own WriteToPart
// stores it from the main page's edit.
void CHmObjDescForm::WriteToPart(CHmPart* part, bool multi)
{
    // For a single object "?" is ordinary text and is stored; for a selection it means the values
    // differ, and each object keeps its own.
    const CHmString link(edFileLink->text());
    if (!multi || link != "?")
        part->m_sFileLink = link;
    // Hundredths rounded half away from zero, so that -3.456 is -3.46 as it
    // reads; an amount beyond the stored range keeps the current price.
    const double price = DblRead(edPrice, part->m_nPrice / 100.0);
    // The range is tested while the value is still a double, because converting a double outside
    // the range of int is undefined in C++. The test is symmetric, so amounts from -21474836.47 to
    // 21474836.47 are accepted.
    const double cents = std::round(price * 100.0);
    if (std::isfinite(cents) && std::fabs(cents) <= 2147483647.0)
        part->m_nPrice = static_cast<int>(cents);
    const CHmString id(edID->text());
    if (!multi || id != "?")
        part->m_sCustomID = id;
    const CHmString comment(edComment->toPlainText());
    if (!multi || comment != "?")
        part->m_sComment = comment;
}

void CHmObjDescForm::on_edCaption_textEdited(const QString&)
{
    // Before the page is tied to a dialog there is nowhere to send the text, and during a
    // synchronisation the change came from the other side and must not be sent back.
    if (!m_pMainDialog || m_bSyncing)
        return;
    // The main page's edit has to hold the new text first, since ShowPreview builds the previewed
    // object's caption from that edit.
    SyncControlsToMain();
    if (auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog))
        dialog->ShowPreview();
}

void CHmObjDescForm::on_btnLinkDef_clicked()
{
    CHmLocalize* loc = HM_GetLoc();
    const CHmString chosen = CHmFileDialog::getOpenFileName(
        this, loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 28, "Select Target"),
        loc->LocalizeMessage(77, "All files") + " (*.*)");
    // A cancelled file dialog gives an empty name, and the present link then stays. The choice
    // goes into the edit alone; the object receives it with the next WriteToPart.
    if (!chosen.IsEmpty())
        edFileLink->setText(chosen);
}

void CHmObjDescForm::on_btnLinkRun_clicked()
{
    // The link followed is the one now in the edit, which may not have been stored in the object
    // yet.
    const CHmString link(edFileLink->text());
    if (link == "?" || link.IsEmpty())
        return;
    // A link may come with someone else's project: it opens only a web page
    // or an existing document that cannot run, and only once the user has
    // seen where it leads.
    CHmLocalize* loc = HM_GetLoc();
    if (!CHmPart::IsFileLinkSafeToOpen(link))
    {
        g_pAppHelper->MsgBox(loc->LocalizeMessage(28, "Cannot open file") + " " + link, loc->LocalizeMessage(34, "Error"),
                             HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None, HmMsgButton_None);
        return;
    }
    // The whole link is the text of the question, and any answer other than Yes leaves it
    // unopened.
    if (g_pAppHelper->MsgBox(link, loc->LocalizeMessage(76, "Follow the Link"),
                             HM_MB_ICONQUESTION | HM_MB_YES | HM_MB_NO, this, HmMsgButton_No,
                             HmMsgButton_None) == HM_MSG_YES)
        CHmPart::FollowFileLink(link);
}
