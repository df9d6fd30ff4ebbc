// The attribute replacement and seek attribute redirection of a key attribute that an entity
// gets through a relation: two twin dialogs that take a field and a qualifier by name and
// write the defining and overriding triples on the relation triple; and the model writes that
// the entity attributes window shares with them.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/dialogs/jnwindialog.h"

#include <memory>
#include <vector>

class JnEntAtr;
class JnEntAtrDsp;
class JnObj;
class JnObjType;
class JnQryObj;
class JnQryTrp;
class JnTriple;
class JnTrpRmvBucket;
class JnVerb;
class JnWinEntAtr;

// The field and qualifier to which a replacement of the attribute applies: its final ones
// when the replacement is the one of the attribute it was copied from, the ends of the
// replacement's defining triple when that one differs, else its base ones.
void JnGetReplacementBase(JnEntAtr* pAtr, JnQryObj*& rpField, JnQryObj*& rpQualifier);
// Removals that can be taken back: each triple goes with its dependants, and Restore puts
// back all that went, the last first.
class JnTripleRemovals {
public:
    JnTripleRemovals();
    ~JnTripleRemovals();
    JnTripleRemovals(const JnTripleRemovals&) = delete;
    JnTripleRemovals& operator=(const JnTripleRemovals&) = delete;
    // 0 when the triple could not be removed (nothing of it is removed then).
    int fRemove(JnTriple* pTriple);
    void Restore();

private:
    std::vector<std::unique_ptr<JnTrpRmvBucket>> m_done;
};

// Run the dialogs for the row of the window; nonzero when they changed the model.
int fEditAttributeReplacement(JnEntAtrDsp* pRow, JnWinEntAtr* pWindow);
int fEditSeekRedirection(JnEntAtrDsp* pRow, JnWinEntAtr* pWindow);

class JnWinEntAtrRpl : public JnWinDialog {
public:
    // The replacement dialog; runs modally.
    JnWinEntAtrRpl(Window* pParent, JnEntAtrDsp* pRow);

    // Resolves the edits and writes the new replacement, in one transaction.
    void OKed() override;
    // Writes the new replacement; 0 when it is the current one or the write failed.
    int fApply();
    void FindDefiningTriple();
    // Write the triples of a new definition, or change the one found; 0 when a creation or
    // removal failed.
    int CreateDefinition();
    int UpdateDefinition();
    // The query object the text names in the store of the row's entity, created (with the
    // questions the options ask) where it is missing; null when refused.
    JnQryObj* pkResolveName(const char* pszText, JnObjType* pType);

protected:
    // The two designs: dialog, defining and override verbs, whether only real defining
    // triples are searched and the base is the final attribute.
    struct Design {
        unsigned uDialog;
        JnVerb* pDefining;
        JnVerb* pOverride;
        int fSeek;
    };
    JnWinEntAtrRpl(Window* pParent, JnEntAtrDsp* pRow, const Design& design);

private:
    JnObj* pobjRelationTriple() const;

    Design m_design;
    FixedText m_relationship;
    FixedText m_type;
    FixedText m_baseQualifier;
    FixedText m_baseField;
    SingleLineEdit m_qualifier;
    SingleLineEdit m_field;
    JnEntAtrDsp* m_pRow;
    JnQryTrp* m_pDefining = nullptr;
    JnQryObj* m_pBaseField = nullptr;
    JnQryObj* m_pBaseQualifier = nullptr;
    JnQryObj* m_pCurrentField = nullptr;
    JnQryObj* m_pCurrentQualifier = nullptr;
    JnQryObj* m_pNewField = nullptr;
    JnQryObj* m_pNewQualifier = nullptr;
    PushButton m_ok;
};

class JnWinEntAtrSeekRdr : public JnWinEntAtrRpl {
public:
    // The seek redirection dialog; runs modally.
    JnWinEntAtrSeekRdr(Window* pParent, JnEntAtrDsp* pRow);
};
