// The source code object window's parameter list.
#include "program/srcedit/ryparamview.h"

#include "program/srcedit/rysrcchildframe.h"
#include "program/srcedit/rysrceditdoc.h"
#include "program/srcedit/rysrceditview.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "repository/object/jntriple.h"
#include "resources/ids/srcedit.h"
#include "resources/ids/tooloptions.h"
#include "resources/ids/ui/srcedit.h"
#include "resources/ids/winbase.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"

#include "platform/rysrcedit/csourceop.h"

#include <QBitmap>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include <vector>

namespace {
// Shows the numbered parameters of an object beside its source text and keeps the two in step.
// Each row carries its text and the triple behind it, and row 0 stands for placeholder 1. A double
// click writes a placeholder through the edit view, while Delete removes triples, renumbers the
// document's text and has the window build the list again. The window and the edit view must be
// set first, as both actions do nothing without theirs.
constexpr const char* kColumnTitle = "Parameters";
// The images are 13 pixels wide; lime is their clear colour.
constexpr int kImageWidth = 13;
const QColor kClearColour(0, 255, 0);
} // namespace

std::string SrcPlaceholder(int iNumber) { return Stringf(RyResText(kTxtSrcPlaceholder), iNumber); }

// With i = 2 and iLast = 3, "&(1:) &(2:) &(3:)" becomes "&(1:) &(Removed:) &(2:)" and the answer
// is 1. The closing ":)" is part of the search, so number 1 does not match inside number 11. An
// iLast below i changes nothing.
int RenumberPlaceholders(std::string& strText, int i, int iLast)
{
    int nRemoved = 0;
    // In rising order: each number is written over only after its own placeholders moved down.
    for (int j = i; j <= iLast; ++j) {
        const std::string strFrom = SrcPlaceholder(j);
        const std::string strTo = j == i ? std::string(RyResText(kTxtSrcRemovedPlaceholder)) : SrcPlaceholder(j - 1);
        std::string strOut;
        size_t iPos = 0, iFound;
        while ((iFound = strText.find(strFrom, iPos)) != std::string::npos) {
            strOut.append(strText, iPos, iFound - iPos);
            strOut += strTo;
            // The search goes on behind the match in the old text, so what was just written is not
            // examined again in this pass.
            iPos = iFound + strFrom.size();
            if (j == i) ++nRemoved;
        }
        strOut.append(strText, iPos, std::string::npos);
        strText.swap(strOut);
    }
    return nRemoved;
}

RyParamView::RyParamView(QWidget* pParent) : QTreeWidget(pParent)
{
    setColumnCount(1);
    setHeaderLabels({QString::fromLatin1(kColumnTitle)});
    headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    header()->setStretchLastSection(true);
    header()->setSectionsClickable(false);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(kImageWidth, kImageWidth));
    // Comes after the square icon size above, which it replaces with the real size of the image;
    // without a bitmap the square stays.
    SetImages();
}

void RyParamView::SetImages()
{
    Bitmap bitmap{ResID(kBmpSrcParameters)};
    if (bitmap.isNull()) return;
    // Only the first 13 columns are taken, at the bitmap's full height.
    QPixmap image = QPixmap::fromImage(bitmap.Image().copy(0, 0, kImageWidth, bitmap.Image().height()));
    image.setMask(image.createMaskFromColor(kClearColour));
    setProperty("ryParamImage", image);
    setIconSize(image.size());
}

void RyParamView::AddParam(const std::string& strText, JnTriple* pTriple)
{
    // Constructing the item with the tree as parent appends it and makes the tree its owner.
    auto* pItem = new QTreeWidgetItem(this);
    pItem->setText(0, QString::fromStdString(RyCp1252ToUtf8(strText)));
    const QPixmap image = property("ryParamImage").value<QPixmap>();
    if (!image.isNull()) pItem->setIcon(0, QIcon(image));
    // The pointer is kept as a plain number and the list does not own the triple. An inherited
    // parameter stores 0, which pkGetTriple turns back into null.
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pTriple)));
}

std::string RyParamView::strGetText(int i) const
{
    QTreeWidgetItem* pItem = topLevelItem(i);
    return pItem ? RyUtf8ToCp1252(pItem->text(0).toStdString()) : std::string();
}

// Null has two meanings here: an inherited parameter, or an index outside the list.
JnTriple* RyParamView::pkGetTriple(int i) const
{
    QTreeWidgetItem* pItem = topLevelItem(i);
    return pItem ? reinterpret_cast<JnTriple*>(pItem->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void RyParamView::OnLButtonDblClk(QPoint pt)
{
    if (m_fReadOnly || !m_pEditView) return;
    QTreeWidgetItem* pItem = itemAt(pt);
    if (!pItem) return;
    const int iIndex = indexOfTopLevelItem(pItem);
    if (iIndex < 0) return;
    // Rows count from 0 and placeholders from 1, so the third row writes "&(3:)".
    m_pEditView->Run(new CInsertOp(m_pEditView->GetCaret(), SrcPlaceholder(iIndex + 1).c_str()));
    m_pEditView->setFocus(Qt::OtherFocusReason);
}

void RyParamView::OnKeyDown(int iKey)
{
    if (iKey == Qt::Key_Delete && !m_fReadOnly) DeleteSelected();
}

// Works on a string copy of the document, which is loaded back once after all removals. The rows
// themselves are not taken out in the loop, so their indexes stay valid until BuildParams is
// called.
void RyParamView::DeleteSelected()
{
    if (!m_pWindow) return;
    Progressf("%s", RyResText(kTxtWorking));
    CRySrcEditDoc& doc = m_pWindow->Document();
    std::string strText;
    doc.SaveLinesToString(strText);
    const char* pszSection = RyResText(kTxtSourceCodeSection);
    const char* pszKey = RyResText(kTxtSrcReplaceParametersKey);
    const int fReplace = GetDefault(pszSection, pszKey, 1);
    SetDefault(pszSection, pszKey, fReplace);
    // Every selected item, the last first: the numbers of those before it stay as listed.
    const int nItems = iGetCount();
    std::vector<int> selected;
    for (int i = 0; i < nItems; ++i)
        if (topLevelItem(i)->isSelected()) selected.push_back(i + 1);
    int fRemoved = 0;
    // With 2 and 4 of five selected, 4 goes first and 5 becomes 4; then 2 goes, 3 becomes 2 and 4
    // becomes 3. Rising order would have moved placeholder 4 to 3 before its turn.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const int i = *it;
        JnTriple* pTriple = pkGetTriple(i - 1);
        // An inherited parameter is reported and skipped, and the other selected ones are still
        // removed.
        if (!pTriple) {
            RaiseError(kMsgSrcParameterInherited, RY_ERR_MESSAGE_BOX, i);
            continue;
        }
        if (!pTriple->pkRemoveTriple()) continue;
        fRemoved = 1;
        if (!fReplace) continue;
        RenumberPlaceholders(strText, i, nItems + 2);
        ErrorLog(kMsgSrcParameterReplaced, SrcPlaceholder(i).c_str());
    }
    Progressf("%s", "");
    // If no triple was removed, neither the document nor the list is touched.
    if (!fRemoved) return;
    if (fReplace) {
        doc.LoadLinesFromString(strText.c_str());
        doc.UpdateViews(nullptr, 0, nullptr);
        // The renumbered text is a change of the window's, so that it reaches the model.
        doc.SetModified(1);
    }
    m_pWindow->BuildParams();
}

void RyParamView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    OnLButtonDblClk(pEvent->position().toPoint());
    pEvent->accept();
}

void RyParamView::keyPressEvent(QKeyEvent* pEvent)
{
    // The key is accepted even when the list is read-only, so Delete never reaches the base class.
    if (pEvent->key() == Qt::Key_Delete) {
        OnKeyDown(pEvent->key());
        pEvent->accept();
        return;
    }
    QTreeWidget::keyPressEvent(pEvent);
}

void RyParamView::resizeEvent(QResizeEvent* pEvent)
{
    // The base class goes first, so that the viewport's width is up to date when the column is
    // fitted to it.
    QTreeWidget::resizeEvent(pEvent);
    setColumnWidth(0, viewport()->width());
}
