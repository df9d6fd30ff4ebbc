// The entity template window: the editor of an inheritance triple between two entities. It
// lists what the heir takes over from the template entity (the related entities, fields and
// qualifiers) with what replaces each in the heir, takes typed or dropped replacements in its
// "Replaced by" column and, when saved, writes them as replacement triples of the heir.
#pragma once

#include "program/main/listwin/jnwinlistwin.h"

#include "platform/ryutil/jnlinkedlist.h"
#include "repository/view/jndisplay.h"

#include <cstdint>
#include <memory>

class JnEnt;
class JnObj;
class JnObjType;
class JnQryObj;
class JnQrySto;
class JnTriple;
class JnVerb;
class JnWinHgrid;
class RyQueryStoreClient;

class JnWinEntTmp : public JnWinListWin {
public:
    explicit JnWinEntTmp(JnTriple* pTriple);
    ~JnWinEntTmp() override;

    // Opens the window of a visible inheritance triple between entities, or brings its open
    // window to the top; nothing for any other object.
    static void pkCreate(JnObj* pTriple);

    void LoadTemplates();
    void FillGrid();
    void UpdateCaption();
    // Writes the row's replacement, as one transaction; 1 on success.
    int fSaveRow(JnEntTmpDsp* pRow);
    // The object of the type that the text names, made when missing (after asking, as the
    // create option says); null when it cannot be made or the user declines.
    JnObj* pobjResolveName(const char* pszText, JnObjType* pType);
    JnEntTmpDsp* pkGetRowAt(POINT pt);
    int fCanDropOnRow(JnEntTmpDsp* pRow);
    // The one dropped object as a query object of the window's store; the count collected.
    int iGetDropObjects(JnQryObj*& rpObj);

    // ---- the window base's save protocol ----
    int fHasBeenChanged() override;
    void SetChanged() override;
    int fSave() override;
    void Refresh() override;

    // ---- drag and drop ----
    int CanDrag() override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;

    // ---- window events ----
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;

    JnWinHgrid& Grid() { return *m_pGrid; }
    JnEntTmpDsp* pkFirstRow() const { return m_rows.pkFirst(); }
    RyQueryStoreClient* pkGetClient() const { return m_pClient.get(); }
    JnTriple* pkGetTriple() const { return m_pTriple; }

    // The cells of a row's record: Type, Name, Old replacement and Replaced by.
    enum Cell : int { kType, kName, kOld, kNew };
    static char* pszCell(unsigned char* pRecord, Cell eCell);
    static int iCellLength(Cell eCell);

private:
    void FreeRows();
    int fTripleVisible();
    // The heir may be edited here: the triple is visible, the heir editable, the current level
    // and the six replacement verbs usable.
    int fCanEditHeir();
    JnQryObj* pkHeir();

    std::unique_ptr<JnWinHgrid> m_pGrid;
    JnLinkedListHead<JnEntTmpDsp> m_rows;
    JnTriple* m_pTriple;
    JnEnt* m_pEntity = nullptr;
    JnQryObj* m_pTemplateQry = nullptr;
    JnQrySto* m_pStore = nullptr;
    std::unique_ptr<RyQueryStoreClient> m_pClient;
    // The model's change count at which the rows are current.
    int32_t m_iStamp = -1;
};

// The order of template objects: entities, fields, qualifiers, then other types; within a type
// by composite name without regard to case.
int iJnSortTemplateObjects(void* p1, void* p2);
// The replacement and continuation verbs of a template's type; 0 for another type.
int fJnTemplateVerbs(JnObjType* pType, JnVerb*& rpReplaces, JnVerb*& rpBy);
