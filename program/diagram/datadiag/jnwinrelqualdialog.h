// "Relationship Qualifier": a triple's source, verb and target, with its qualifier and meaning
// set by name, or its qualifier chosen from the qualifier verb's system values.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/dialogs/jnwindialog.h"

class JnTriple;
class JnVerb;
class JnObj;
class JnObjType;

class JnWinRelQualDialog : public JnWinDialog {
public:
    // The form the triple asks for: with a meaning (and for an invisible triple or one outside
    // a continuation group), the qualifier by name, or from the system values.
    static int iResourceFor(JnTriple* pTriple);

    // Runs modally; NeedUpdate tells afterwards whether a qualifier or meaning was stored.
    JnWinRelQualDialog(JnTriple* pTriple, Window* pParent);
    void OKed() override;

private:
    // The object of the type with the name, made by the model when there is none (it may ask).
    JnObj* pobjFindOrCreate(const std::string& strName, JnObjType* pType);
    // The continuation triple (m_pTriple, verb, object) in place of the one to the old object;
    // 0, with the old one back, when it cannot be made.
    int fReplace(JnVerb* pVerb, JnObj* pOld, JnObj* pObj);

    JnTriple* m_pTriple;
    JnVerb* m_pVerb = nullptr;
    JnVerb* m_pQualVerb = nullptr;
    JnVerb* m_pMeaningVerb = nullptr;
    int m_fListMode = 0;
    int m_iOpenIndex = -1;
    Control m_label;
    Control m_source;
    Control m_target;
    Control m_verb;
    SingleLineEdit m_qualifier;
    SingleLineEdit m_meaning;
    ListBox m_values;
};
