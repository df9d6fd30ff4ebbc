// The generation object of a message.
#include "program/gen/base/jngenmsg.h"

#include "program/gen/base/jngentpc.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnvarfld.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/ryresource.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/msggen.h"
#include "resources/ids/remotesystems.h"

#include <memory>

// Gathers the message's name, text, second-level text and parameter fields while constructing. A
// nonzero fNoImplName skips the name and its error log.
JnGenMsg::JnGenMsg(JnObj* pMessage, JnQrySto* pStore, int fNoImplName) : JnGenObj(pMessage, pStore, 0)
{
    char szBuf[256] = {};
    if (!fNoImplName) {
        m_strImplName = pszGetImplNameUnchanged(szBuf, RyResText(kTxtPlatformAS400), nullptr);
        m_strImplName.MakeUpper();
        // A missing name is logged, but construction goes on with m_strImplName empty.
        if (m_strImplName.IsEmpty() && pMessage)
            fJnErrorLog(pMessage, nullptr, kMsgMsgNameNotAllocated, RyResText(kTxtCppWarningLetter),
                        pMessage->pszGetName());
    }
    if (pMessage) {
        // The unique_ptr frees the loaded buffer with delete[]; a null result leaves m_strText as
        // it was.
        std::unique_ptr<char[]> pText(pMessage->LoadToBuf(LP_MESSAGE, 0));
        if (pText) m_strText = pText.get();
    }
    if (JnQryObj* pQry = pkGetQueryObject()) {
        JnContainer<JnQryTrp> triples;
        // The order matters because each topic overwrites m_strSecondLevel: of two resolved
        // topics, the second one's text remains.
        if (pQry->iQueryTriples(triples, pk_VERB_MsgTopicTpc, 0, 0) > 1) SortContainer(triples, iJnSortQryTrpsByRank);
        for (JnQryTrp* t : triples) {
            JnQryObj* pTarget = t->pkGetTarget();
            JnObj* pTopic = pTarget ? pTarget->pobjGetReal() : nullptr;
            if (!pTopic) continue;
            JnGenTpc topic(pTopic, pkGetQueryStore());
            m_strSecondLevel = topic.pszBuildText();
        }
        // This runs only with a query object; without one the parameter count and fields are not
        // filled here.
        m_iParmCount = iJnGetVariableFields(pMessage, nullptr, static_cast<RyVarClass>(1), &m_parmFields,
                                            pkGetQueryStore(), nullptr);
    }
}

JnGenMsg::~JnGenMsg() = default;

RyString sGetMsgImplName(JnObj* pObj)
{
    // Null and objects of other types give an empty string.
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Message) return RyString();
    JnGenMsg msg(pObj, nullptr, 0);
    // The fallback name is taken only after the constructor has already logged the missing one.
    if (!msg.rGetImplName().IsEmpty()) return msg.rGetImplName();
    char szBuf[256] = {};
    return RyString(msg.pszGetSgtName(szBuf, 36));
}
