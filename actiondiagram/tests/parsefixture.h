// The fixtures of the statement parser's tests: one parse of a text kept with everything it
// made, the entry line as the tests see it, the census's fixture model, and an editor window on
// that model into whose entry line statements are typed.
#pragma once

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/parse/ryadparse.h"
#include "actiondiagram/parse/ryadprogress.h"
#include "actiondiagram/parse/ryadword.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/tests/adfixture.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"

#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace W = RyADWordTypes;

// One parse of a statement text, kept with everything it made.
struct Parse {
    const JnADTabOperation* pStatement = nullptr;
    std::unique_ptr<RyADEntryContext> pContext;
    std::unique_ptr<RyADLattice> pLattice;
    RyADSyntaxResults results;
    RyADParsePaths paths;
    int fAccepted = 0;

    RyADWordNode* pRoot() const { return pLattice->pRoot(); }
};

// The entry line as the tests see it: its text and the spans it was asked to mark.
class RecordingLine : public RyADEntryLine {
public:
    explicit RecordingLine(const char* pszText) : m_strText(pszText) {}
    RyString GetLineText() override { return m_strText; }
    void FormatSpan(int iFirst, int iEnd, int eKind) override { spans.push_back({iFirst, iEnd, eKind}); }

    struct Span {
        int iFirst, iEnd, eKind;
        bool operator==(const Span&) const = default;
    };
    std::vector<Span> spans;

private:
    RyString m_strText;
};

class ParseTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        // Messages are recorded while the error store records them.
        pk_APP->pkErrStore = &m_errors;
        cb().fnRecording = [] { return JnGetMessagesStatus() != 0; };
        RySetProgramDir(nullptr);
        m_pTable = std::make_unique<JnADTable>(1);
        BuildModel();
        cb().messages.clear();
    }
    void TearDown() override
    {
        m_parses.clear();
        delete VAR_TABLES;
        m_pTable.reset();
        cb().fnRecording = nullptr;
        pk_APP->pkErrStore = nullptr;
        ADTest::TearDown();
    }

    JnObj* Field(const char* pszName, const char* pszSystem = "Numeric")
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Field);
        if (p && pszSystem) NewTrp(p, pk_VERB_FldTypeSys, System(pszSystem));
        return p;
    }
    static JnObj* FieldNamed(const char* pszName)
    {
        return pk_TYPE_Field->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
    }
    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : NewObj(pszName, pk_TYPE_System);
    }
    // An Input variable of the function holding the fields.
    JnObj* Variable(const char* pszName, std::initializer_list<JnObj*> fields)
    {
        JnObj* pVar = pobjRyHasOrCreateVariable(pszName);
        for (JnObj* pField : fields) {
            JnTriple* t = NewTrp(m_pFunction, pk_VERB_FncInputFld, pField);
            if (t) NewTrp(t, pk_VERB_TrpForPflVar, pVar);
        }
        return pVar;
    }

    // The census's fixture model: the names its example texts use.
    void BuildModel()
    {
        m_pAmount = Field("Amount");
        m_pOne = NewObj("1", pk_TYPE_Value, m_pAmount);
        for (const char* psz : {"Total", "Tax", "Rate", "Orders", "Criteria", "Values", "Sender", "Heading", "Status",
                                "Part", "Size", "Offset", "Index", "Answer", "Column", "Message"})
            Field(psz);
        Field("Done", "Boolean");
        Field("Text", "Character");
        Field("Name", "Character");
        NewObj("Query", pk_TYPE_SourceCode);
        Field("Printer", "Object");
        for (const char* psz : {"Saved", "Sure"}) NewObj(psz, pk_TYPE_Message);
        // The message's argument fills its parameter.
        NewTrp(pk_TYPE_Message->FindObject("Saved", nullptr, nullptr, -1, 0, 0), pk_VERB_MsgParameterFld, m_pAmount);
        for (const char* psz : {"Counter", "Limit", "Default", "Greeting", "Handler"}) NewObj(psz, pk_TYPE_Entity);
        NewObj("Price Check", pk_TYPE_Function);
        NewObj("Beep", pk_TYPE_SourceCode);
        NewObj("Spooler", pk_TYPE_Component);
        NewObj("Customer View", pk_TYPE_View, NewObj("Customer Entity", pk_TYPE_Entity));
        Variable("Customer", {m_pAmount});
        Variable("Customers", {Field("Number")});
        Variable("Lines", {Field("Line")});
        Variable("Old", {Field("Previous")});
        NewTrp(m_pFunction, pk_VERB_FncInputFld, Field("Key"));
        JnTriple* pLocal = NewTrp(m_pFunction, pk_VERB_FncVariableVar, pobjRyHasOrCreateVariable("Local"));
        if (pLocal) NewTrp(pLocal, pk_VERB_TrpAsSys, System("Local"));
    }

    // A structure field with a part, a variable holding it, and a field with states.
    void AddStructuresAndStates()
    {
        m_pAddress = Field("Address", nullptr);
        m_pTown = NewObj("Town", pk_TYPE_Field, m_pAddress);
        NewTrp(m_pTown, pk_VERB_FldTypeSys, System("Character"));
        NewTrp(m_pAddress, pk_VERB_FldIncludesFld, m_pTown);
        Variable("Home", {m_pAddress});
        m_pStatus = pk_TYPE_Field->FindObject("Status", nullptr, nullptr, -1, 0, 0);
        m_pOpen = NewObj("Open", pk_TYPE_State, m_pStatus);
        m_pClosed = NewObj("Closed", pk_TYPE_State, m_pStatus);
    }

    // The statement of the keyword and id, as the statement table has it.
    const JnADTabOperation* Statement(const std::string& strKeyword, int iId = 0)
    {
        for (JnADTabOperation* p = m_pTable->pkGetFirstOperation(); p; p = p->pNext)
            if (p->eBlockType != 2016 && p->strKeyword.CompareNoCase(strKeyword.c_str()) == 0 &&
                (!iId || p->iId == iId))
                return p;
        return nullptr;
    }

    // Runs the lexical and the syntax phase on the text after the keyword, and with fReplay
    // the semantic phase, the object resolution and the check pass.
    Parse& Run(const std::string& strKeyword, const std::string& strText, int fReplay = 1, int iId = 0,
               RyADParseProgress* pProgress = nullptr)
    {
        auto p = std::make_unique<Parse>();
        p->pStatement = Statement(strKeyword, iId);
        EXPECT_NE(p->pStatement, nullptr) << strKeyword;
        p->pContext = std::make_unique<RyADEntryContext>(m_pFunction);
        p->pLattice = std::make_unique<RyADLattice>(p->pStatement, strKeyword.c_str());
        ResetParseRun(*p->pContext);
        p->pRoot()->Extend(strText.c_str(), 0, *p->pContext, pProgress);
        p->fAccepted = p->pRoot()->RunSyntaxPhase(*p->pContext, p->results, pProgress);
        if (fReplay && p->fAccepted) {
            RunSemanticPhase(p->results, *p->pContext, p->pStatement, p->paths, pProgress);
            for (auto& pPath : p->paths)
                for (auto& pItem : pPath->rItems())
                    if (!pItem->chain.empty()) pItem->ResolveObjects(*p->pContext, p->pStatement);
            CheckPathItems(p->paths, *p->pContext, p->pStatement, pProgress);
        }
        m_parses.push_back(std::move(p));
        return *m_parses.back();
    }

    static std::vector<int> Types(const RyADSequence& seq)
    {
        std::vector<int> types;
        for (const RyADWord& w : seq.words) types.push_back(w.iType);
        return types;
    }
    // The word types of a census cell, by symbol.
    std::vector<int> CensusTypes(const std::string& strCell)
    {
        std::vector<int> types;
        std::stringstream in(strCell);
        std::string strSymbol;
        RyADStateTable& st = m_pTable->rkGetStateTable();
        while (in >> strSymbol) {
            POSITION pos;
            int iType = 0;
            for (const RyADTokenType* p = st.GetFirstRyExprTokenType(pos); p; p = st.GetNextRyExprTokenType(pos))
                if ("AD_" + strSymbol == p->pszGetSymbol()) iType = p->iGetNumber();
            types.push_back(iType);
        }
        return types;
    }
    std::vector<std::string> Texts(int iId)
    {
        std::vector<std::string> out;
        for (const auto& m : cb().messages)
            if (m.iId == iId) out.push_back(m.strText);
        return out;
    }

    // The symbol of a word type without its prefix ("FIELD").
    std::string TypeSymbol(int iType)
    {
        RyADStateTable& st = m_pTable->rkGetStateTable();
        POSITION pos;
        for (const RyADTokenType* p = st.GetFirstRyExprTokenType(pos); p; p = st.GetNextRyExprTokenType(pos))
            if (p->iGetNumber() == iType) return std::string(p->pszGetSymbol()).substr(3);
        return std::to_string(iType);
    }
    static std::string NameOf(JnObj* pObj) { return pObj ? pObj->pszName(nullptr, 0, nullptr) : ""; }
    // A reading as the census writes it: per item its kind and what it names (an operator
    // by its text after the checks, a value or state by its own name, a variable's field as
    // the variable and the field in angle brackets), the items joined by ", ".
    std::string Reading(const RyADParsePath& path)
    {
        std::string str;
        for (const auto& pItem : path.rItems()) {
            std::string strWhat = pItem->pValue ? NameOf(pItem->pValue) : NameOf(pItem->pObj);
            if (pItem->pVariable) {
                const std::string strVar = pItem->pVariable->pszName();
                strWhat = pItem->pObj ? strVar + "<" + strWhat + ">" : strVar;
            }
            if (strWhat.empty() || pItem->iKind == W::AD_OPERATOR) strWhat = pItem->strText.c_str();
            if (strWhat.empty()) strWhat = pItem->strSubgroupText.c_str();
            if (strWhat.empty() && pItem->pEntry && pItem->pEntry != path.rItems().front()->pEntry)
                strWhat = TrimBlanks(pItem->pEntry->strKeyword.c_str());
            str += (str.empty() ? "" : ", ") + TypeSymbol(pItem->iKind) + (strWhat.empty() ? "" : " " + strWhat);
        }
        return str;
    }
    // The reading whose words have the types; null when none has.
    const RyADParsePath* pkPathOf(const Parse& p, const std::vector<int>& types)
    {
        for (size_t n = 0; n < p.results.accepted.size() && n < p.paths.size(); ++n)
            if (Types(p.results.accepted[n]) == types) return p.paths[n].get();
        return nullptr;
    }
    // The messages logged, in full, for a failure's report.
    std::string Logged()
    {
        std::string str;
        for (const auto& m : cb().messages) str += m.strText + "\n";
        return str;
    }
    // The messages the checks listed on the reading's items, by their number ("E-ACT-1175").
    static std::string CheckCodes(const RyADParsePath& path)
    {
        std::string str;
        for (const auto& pItem : path.rItems())
            for (const auto& m : pItem->messages) {
                const std::string strText = RyResText(m.first);
                str += (str.empty() ? "" : " ") + strText.substr(0, strText.find(':'));
            }
        return str.empty() ? "ok" : str;
    }

    RyErrStore m_errors;
    std::unique_ptr<JnADTable> m_pTable;
    std::vector<std::unique_ptr<Parse>> m_parses;
    JnObj* m_pAmount = nullptr;
    JnObj* m_pOne = nullptr;
    JnObj* m_pAddress = nullptr;
    JnObj* m_pTown = nullptr;
    JnObj* m_pStatus = nullptr;
    JnObj* m_pOpen = nullptr;
    JnObj* m_pClosed = nullptr;
};

// An editor window on the census's fixture model, its diagram the function block alone, with
// every field of the model held by a variable of the function, as a user's function holds
// the fields its statements name.
class TypedFormTest : public ParseTest {
protected:
    void SetUp() override
    {
        ParseTest::SetUp();
        m_pUi = std::make_unique<ScriptedUi>();
        std::vector<JnObj*> fields;
        for (const char* psz : {"Total", "Tax", "Rate", "Done", "Text", "Name"}) fields.push_back(FieldNamed(psz));
        JnObj* pLocal = pobjRyHasOrCreateVariable("Local");
        for (JnObj* pField : fields) {
            JnTriple* t = NewTrp(m_pFunction, pk_VERB_FncLocalFld, pField);
            if (t) NewTrp(t, pk_VERB_TrpForPflVar, pLocal);
        }
        cb().messages.clear();
    }
    void TearDown() override
    {
        m_pEditor.reset();
        m_pUi.reset();
        ParseTest::TearDown();
    }
    JnWinActionDiagram& Open()
    {
        m_pEditor.reset();
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(m_pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
        m_pEditor = std::make_unique<JnWinActionDiagram>(m_pFunction, 0);
        return *m_pEditor;
    }
    // The text typed into the entry line and entered with Add below the function block; the
    // block it became, null when nothing was entered.
    JnADBlock* pkType(JnWinActionDiagram& editor, const char* pszText)
    {
        JnADTextItem* pLine = editor.rkGetLines().pkGet(0);
        editor.SetCurrentLine(pLine);
        editor.SetInsertMode(pLine);
        editor.SetEntryLineText(pszText);
        JnADBlock* pBlock = editor.pkEnterStatement(kCmdADAdd, pLine, nullptr);
        return pBlock && editor.fValidateNewBlock(pBlock) ? pBlock : nullptr;
    }

    std::unique_ptr<ScriptedUi> m_pUi;
    std::unique_ptr<JnWinActionDiagram> m_pEditor;
};
