// The field values panel: loading a field's values, the grid's rows and in-place edits, New,
// Delete and Edit Value, Assign Numbers, and the literal checks at OK.
#include "actiondiagram/actdiag/jnwinvaluespanel.h"

#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jnliteral.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/advalues.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/objdetails.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/controls/rygridcontrol.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace {
// The grid of the panel, made by its code above the type and length.
constexpr int kValuesGridId = 1550;
// The Literal column of the grid layout (0 is the user data).
constexpr int kLiteralColumn = 2;
// The longest literal read back from the grid.
constexpr int kLiteralLimit = 511;
// A value shows at most this much of its name.
constexpr int kValueNameLimit = 32;
// The names New Value tries, numbered 000 to 999.
constexpr const char* kNewValuePattern = "**** New Value (%3.3d) ****";
// The counter in NewValue stays below this, so the number is always three digits: 7 gives "****
// New Value (007) ****".
constexpr int kNewValueNames = 1000;

// The own literal of the value, or the one it inherits; empty when none.
RyString LiteralOf(JnObj* pValue)
{
    // LoadToBuf hands over a buffer that this function must free, so the text is copied before the
    // delete[]. A null value or a null buffer becomes an empty string.
    char* psz = pValue ? pValue->LoadToBuf(LP_VALUE, 0) : nullptr;
    RyString str(psz ? psz : "");
    delete[] psz;
    return str;
}

// Compares the whole row text without regard to case. The name stands first in the row, so it
// decides before the literal does.
int CompareRows(void* pLeft, void* pRight)
{
    return strcasecmp(static_cast<JnValue*>(pLeft)->rkGetRow().c_str(),
                      static_cast<JnValue*>(pRight)->rkGetRow().c_str());
}

// A field or value may be changed here when it is new or extracted; one of the two is enough.
int fIsExtracted(JnObj* pObj) { return pObj->fIsNewObject() || pObj->fIsObjectExtracted(); }
} // namespace

// ---- JnValue ----

JnValue::JnValue(JnObj* pValue) : m_pValue(pValue), m_strLiteral(LiteralOf(pValue)) { MakeRow(); }

// The row text contains the literal, so it is rebuilt here; otherwise the next fill of the grid
// would show the old one. Null counts as an empty literal.
void JnValue::SetLiteral(const char* pszLiteral)
{
    m_strLiteral = pszLiteral ? pszLiteral : "";
    MakeRow();
}

void JnValue::MakeRow()
{
    std::string strName = m_pValue && m_pValue->pszGetName() ? m_pValue->pszGetName() : "";
    if (strName.size() > static_cast<size_t>(kValueNameLimit)) strName.resize(kValueNameLimit);
    const char* pszFormat = RyResText(kTxtFieldValueRow);
    // The format pads the name to 127 characters and adds a tab, so the extra 160 covers a short
    // name: with no name and a literal of 10 the buffer has 170 bytes, and the text needs 138 plus
    // its terminator.
    std::vector<char> row(strName.size() + m_strLiteral.GetLength() + 160);
    std::snprintf(row.data(), row.size(), pszFormat, strName.c_str(), m_strLiteral.c_str());
    m_strRow = row.data();
}

// ---- FldValueBoxHandler ----

const char* FldValueBoxHandler::GetObjName(void* pRow)
{
    // The text returned lives in m_strRow and is overwritten by the next call, so a caller that
    // needs two rows at once must copy the first.
    if (!pRow) return "";
    std::string str = static_cast<JnValue*>(pRow)->rkGetRow().c_str();
    if (str.size() > static_cast<size_t>(kADProcCallRowLimit)) str.resize(kADProcCallRowLimit);
    m_strRow = str.c_str();
    return m_strRow;
}

void FldValueBoxHandler::SortBox(JnContainer<JnDummyContainer>* pRows)
{
    // With the setting off the rows keep the order in which Load found them.
    if (m_fSorted && pRows) SortContainer(*pRows, CompareRows);
}

// ---- JnWinValuesPanel ----

JnWinValuesPanel::JnWinValuesPanel(Window* pParent, JnObj* pField)
    : JnWinDialogLstBox(pParent, ResID(kDlgADFieldValues)), m_pField(pField),
      m_handler(GetDefault(RyResText(kTxtActionDiagramSection), kADSortedFieldsSetting, 0) != 0 ? 1 : 0)
{
    m_pGrid = std::make_unique<hBox<JnValue>>(this, "G_VALUES", kValuesGridId, &m_handler);
    m_pType = std::make_unique<FixedText>(this, ResID(kCtlFieldValuesType));
    m_pLength = std::make_unique<FixedText>(this, ResID(kCtlFieldValuesLength));
    // A missing field, one that cannot be edited and one that is neither new nor extracted all
    // open the panel for viewing. The editing methods test this flag themselves and do not rely on
    // the disabled buttons alone.
    m_fReadOnly = !m_pField || !m_pField->fCanEdit(0, 1) || !fIsExtracted(m_pField);
    if (m_fReadOnly)
        for (int iId :
             {static_cast<int>(IDOK), static_cast<int>(kCtlFieldValuesEdit), static_cast<int>(kCtlFieldValuesDelete),
              static_cast<int>(kCtlFieldValuesNew), static_cast<int>(kCtlFieldValuesAssign)})
            PushButton(this, ResID(iId)).Disable();
    RyString strCaption;
    if (m_fReadOnly) strCaption = RyString(RyResText(kTxtReadOnlyTag)) + " ";
    strCaption += GetCaption();
    if (m_pField) {
        const char* pszName = m_pField->pszName(nullptr, JN_NAME_LIB_MODEL, nullptr);
        strCaption = strCaption + " " + (pszName ? pszName : "");
    }
    SetCaption(strCaption.c_str());
    // The grid must be filled before Show, which runs the dialog; fADInvokeValuesPanel reads the
    // result as soon as this constructor returns.
    Load();
    Show();
}

JnWinValuesPanel::~JnWinValuesPanel()
{
    // The grid holds plain pointers to the rows owned by m_entries, so it goes first, while they
    // still exist.
    m_pGrid.reset();
    m_values.FlushElems();
}

// Asked for the single value and not for the field: an editable field can have values that may not
// be written.
int JnWinValuesPanel::fCanWrite(JnObj* pObj) { return pObj && pObj->fCanEdit(0, 1) && fIsExtracted(pObj); }

// Rebuilds everything from the model and drops edits not yet saved, so callers run SaveValues
// first. After m_entries is cleared the grid still points at the old rows until FillGrid, so
// nothing in between may touch the grid.
void JnWinValuesPanel::Load()
{
    m_values.FlushElems();
    m_entries.clear();
    m_iLength = 0;
    m_pTypeObject = nullptr;
    if (m_pField) {
        JnGenFld field(m_pField, nullptr, 0, 1);
        m_iLength = field.iGetLength();
        field.iGetValues(m_values);
        if (JnQryObj* pType = field.pkGetPropertyTarget(pk_VERB_FldTypeSys)) m_pTypeObject = pType->pobjGetBaseReal();
        // Values scoped by the field without a triple from it come after the others.
        for (JnObjectChain* p = m_pField->pkGetScopedChain(); p; p = p->pkGetNext()) {
            // The value must be stored, lie directly in this field's scope and not be listed
            // already, so one reached by both ways gets a single row.
            JnObj* pValue = p->pkGetObj();
            if (pValue && pValue->fIsStored() && pValue->pobjGetScope() == m_pField &&
                pValue->pkGetObjType() == pk_TYPE_Value && !m_values.Has(pValue))
                m_values.AddToTail(pValue);
        }
    }
    // A length of 0 is shown as undefined, not as the digit.
    char szLength[32] = "";
    std::snprintf(szLength, sizeof szLength, "%d", m_iLength);
    m_pLength->SetText(m_iLength ? szLength : RyResText(kTxtDetailsUndefined));
    const char* pszType = m_pTypeObject ? m_pTypeObject->pszGetName() : nullptr;
    m_pType->SetText(pszType ? pszType : RyResText(kTxtDetailsUndefined));
    for (JnObj* pValue : m_values) m_entries.push_back(std::make_unique<JnValue>(pValue));
    FillGrid();
}

void JnWinValuesPanel::FillGrid()
{
    std::vector<JnValue*> rows;
    for (const auto& p : m_entries) rows.push_back(p.get());
    m_pGrid->Fill(rows);
    m_pGrid->Update();
    // Reads back what the grid really holds, which may be a cut literal, as the baseline for
    // CollectEdits. Rows are taken from the grid and not from m_entries, because sorting can give
    // the two different orders.
    for (int i = 0; i < m_pGrid->GetCount(); ++i)
        if (JnValue* p = m_pGrid->pkRow(i)) p->strShown = CellLiteral(i);
}

std::string JnWinValuesPanel::CellLiteral(int iRow)
{
    // The record holds the columns one after another at fixed widths, so the literal starts at the
    // sum of the widths before it: with columns 0 and 1 of 4 and 32 bytes it would start at byte
    // 36. A row without a record gives an empty text.
    unsigned char record[kJnGridMaxRecord] = {};
    if (!m_pGrid->GetRecord(record, iRow)) return {};
    const RyGridLayout& layout = m_pGrid->Grid()->Layout();
    if (layout.columns.size() <= static_cast<size_t>(kLiteralColumn)) return {};
    size_t iOffset = 0;
    for (int i = 0; i < kLiteralColumn; ++i) iOffset += layout.columns[static_cast<size_t>(i)].wLength;
    const size_t nLength = std::min<size_t>(layout.columns[kLiteralColumn].wLength, kLiteralLimit);
    const char* p = reinterpret_cast<const char*>(record) + iOffset;
    // A text that fills its column may have no terminator, so the length is bounded by the column
    // width.
    return std::string(p, strnlen(p, nLength));
}

std::vector<std::pair<std::string, std::string>> JnWinValuesPanel::GridRows()
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < m_pGrid->GetCount(); ++i) {
        JnValue* p = m_pGrid->pkRow(i);
        // The name comes uncut from the value object, not from the row text with its limit of 32
        // characters.
        std::string strName = p && p->pkGetValue() ? p->pkGetValue()->pszGetName() : "";
        rows.emplace_back(strName, CellLiteral(i));
    }
    return rows;
}

void JnWinValuesPanel::CollectEdits()
{
    m_pGrid->Message(GM_COMMAND, 1, 0);
    for (int i = 0; i < m_pGrid->GetCount(); ++i) {
        JnValue* p = m_pGrid->pkRow(i);
        if (!p) continue;
        const std::string strText = CellLiteral(i);
        // What the grid shows of a long literal is cut; only a changed text replaces it.
        if (strText == p->strShown) continue;
        // From here on the cell's text is the whole literal, and the flag makes SaveValues store
        // it.
        p->fChanged = 1;
        p->SetLiteral(strText.c_str());
    }
}

// A refused literal does not stop the loop: the other changed rows are still stored, and the
// result tells the caller that at least one was turned down.
int JnWinValuesPanel::SaveValues()
{
    CollectEdits();
    int fAllStored = 1;
    for (const auto& p : m_entries) {
        JnObj* pValue = p->pkGetValue();
        if (!p->fChanged || !fCanWrite(pValue)) continue;
        const RyString& str = p->rkGetLiteral();
        if (!fJnValueLiteralStorable(pValue, str.c_str(), 1)) {
            // Puts the stored literal back and clears the mark, so the refused text is not tried
            // again at the next save.
            p->SetLiteral(LiteralOf(pValue).c_str());
            p->fChanged = 0;
            fAllStored = 0;
            continue;
        }
        if (pValue->SaveFromBuf(LP_VALUE, str.c_str(), static_cast<LONG>(str.GetLength()))) {
            p->fChanged = 0;
            p->strShown.clear();
        }
    }
    // Needed only after a refusal, when the grid still shows the refused text.
    if (!fAllStored) FillGrid();
    return fAllStored;
}

void JnWinValuesPanel::NewValue()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (m_fReadOnly || !pMdl || !m_pField || !pk_TYPE_Value || !pk_VERB_FldValueVal) return;
    char szName[64] = "";
    int fFree = 0;
    // Takes the first name not yet used under this field: with 000 and 001 present it picks 002.
    // When all thousand are taken nothing is created.
    for (int i = 0; i < kNewValueNames && !fFree; ++i) {
        std::snprintf(szName, sizeof szName, kNewValuePattern, i);
        fFree = !pk_TYPE_Value->FindObject(szName, m_pField, nullptr, pMdl->iGetGrpMdlId(), 0, 0);
    }
    if (!fFree) return;
    JnObj* pValue = pMdl->NewObject(szName, pk_TYPE_Value, m_pField);
    if (!pValue || pMdl->fHasTriple(m_pField, pk_VERB_FldValueVal, pValue)) return;
    // The value belongs to the field through this triple as well as through its scope. If it
    // cannot be made, the object just created is taken back.
    JnTriple* pTriple = pMdl->CreateTriple(m_pField, pk_VERB_FldValueVal, pValue, 1);
    if (!pTriple) {
        pValue->UnStore();
        return;
    }
    SetNeedUpdate(1);
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (pCallbacks && pCallbacks->fShowObjectDetails(pValue, nullptr)) {
        // Pending edits are collected and saved before the refill, which would overwrite the
        // cells. The new row is made after the details dialog and so reads the literal entered
        // there.
        SaveValues();
        if (!m_values.Has(pValue)) m_values.AddToTail(pValue);
        m_entries.push_back(std::make_unique<JnValue>(pValue));
        FillGrid();
        m_pGrid->SelectLast();
        return;
    }
    // The details were not accepted: the triple goes first, while the value it points to is still
    // stored.
    pTriple->pkRemoveTriple();
    pValue->UnStore();
}

void JnWinValuesPanel::DeleteValue()
{
    JnValue* pRow = m_pGrid->pkCurrent();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (m_fReadOnly || !pRow || !pMdl) return;
    // Load rebuilds all rows, so the position is remembered as a number. SaveValues leaves the row
    // objects in place, which keeps pRow usable until then.
    const int iRow = m_pGrid->Row();
    SaveValues();
    JnContainer<JnObj> objects;
    objects.AddToTail(pRow->pkGetValue());
    JnContainer<JnDeleteBucket> buckets;
    const int fDeleted = pMdl->fDeleteObjects(&objects, &buckets, this);
    objects.FlushElems();
    if (!fDeleted) return;
    buckets.FlushData();
    SetNeedUpdate(1);
    Load();
    // Selects the row above the deleted one: deleting row 3 selects row 2.
    if (iRow > 0) m_pGrid->ChangeCurrentIndex(iRow - 1);
}

void JnWinValuesPanel::EditValue()
{
    JnValue* pRow = m_pGrid->pkCurrent();
    if (m_fReadOnly || !pRow) return;
    const int iRow = m_pGrid->Row();
    SaveValues();
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks())
        if (pCallbacks->fShowObjectDetails(pRow->pkGetValue(), nullptr)) SetNeedUpdate(1);
    // Reloads whether or not the details were accepted; pRow is no longer valid afterwards. The
    // remembered index is checked because the number of rows may have changed.
    Load();
    if (iRow >= 0 && iRow < m_pGrid->GetCount()) m_pGrid->ChangeCurrentIndex(iRow);
}

void JnWinValuesPanel::AssignNumbers()
{
    if (m_fReadOnly) return;
    // Typed texts are taken over first, so rows left unnumbered by an early stop keep them through
    // the refill.
    CollectEdits();
    int iNumber = 0;
    // Numbers follow the order of m_entries, which differs from the grid's order when the grid is
    // sorted.
    for (const auto& p : m_entries) {
        const std::string strNumber = std::to_string(++iNumber);
        // With a length of 2 the numbers 1 to 99 fit and 100 stops the loop with a message; rows
        // already numbered keep their numbers. With a length of 0 the first row already stops it.
        if (static_cast<int>(strNumber.size()) > m_iLength) {
            if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks())
                pCallbacks->RaiseError(kMsgAssignedNumberTooLong, 1, iNumber, m_iLength);
            break;
        }
        p->SetLiteral(strNumber.c_str());
        // Must be set by hand: FillGrid makes the new number the baseline, so CollectEdits would
        // see no difference and the number would not be saved.
        p->fChanged = 1;
    }
    FillGrid();
}

// Reads the literals back from the values, so it must run after SaveValues. It only reports: OKed
// closes the panel whatever it finds.
void JnWinValuesPanel::CheckLiterals()
{
    int fEmpty = 0;
    int fDuplicate = 0;
    std::set<std::string> seen;
    for (JnObj* pValue : m_values) {
        // The comparison is exact, so "a" and "A" are different literals. However many values are
        // concerned, there is one message for each kind of finding.
        const RyString str = LiteralOf(pValue);
        if (str.IsEmpty())
            fEmpty = 1;
        else if (!seen.insert(str.c_str()).second)
            fDuplicate = 1;
    }
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (!pCallbacks || !m_pField) return;
    char szField[JnObj::kNameBufLen] = "";
    m_pField->pszGetFullName(szField);
    if (fEmpty) pCallbacks->RaiseError(kMsgNullLiterals, 1, szField);
    if (fDuplicate) pCallbacks->RaiseError(kMsgDuplicateLiterals, 1, szField);
}

void JnWinValuesPanel::OKed()
{
    if (m_fReadOnly) return;
    // A refused literal keeps the panel up, its row showing what is stored.
    if (!SaveValues()) return;
    CheckLiterals();
    SetNeedUpdate(1);
    EndDlg(IDOK);
}

void JnWinValuesPanel::DoubleClick()
{
    if (!m_fReadOnly) EditValue();
}

void JnWinValuesPanel::GridDoubleClick() { DoubleClick(); }

void JnWinValuesPanel::Pressed(int iControlId)
{
    switch (iControlId) {
    case kCtlFieldValuesNew: NewValue(); break;
    case kCtlFieldValuesDelete: DeleteValue(); break;
    case kCtlFieldValuesEdit: EditValue(); break;
    case kCtlFieldValuesAssign: AssignNumbers(); break;
    default: JnWinDialogLstBox::Pressed(iControlId); break;
    }
}

int fADInvokeValuesPanel(Window* pParent, JnObj* pField)
{
    if (!pField) return 0;
    // The constructor returns after the dialog has ended, so the update flag is final on the next
    // line.
    JnWinValuesPanel panel(pParent, pField);
    return panel.NeedUpdate();
}
