// The source code statement of an RPG function: the text of a source code object (or of a
// message used the same way) copied into the program, its parameters replaced by the names of
// the statement's arguments; each line goes to the section its specification type names, and
// a repeated insertion writes only its calculations again.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnnptmsg.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadparam.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_msg";
constexpr int kInternalFailure = 10265;
} // namespace

int JnRPGGeneratorBase::GenSourceCode(JnADBlock* pStatement)
{
    JnADParameter* pFirst = pStatement ? pkGetInstructionToken(1, pStatement) : nullptr;
    JnObj* pObj = pFirst ? pFirst->pobjGetObject() : nullptr;
    RY_ASSERT(pObj, return kInternalFailure);
    if (fGenUsageTriples()) {
        if (pObj->pkGetObjType() == pk_TYPE_Message) rkUsedMessages().Add(pObj);
        if (pObj->pkGetObjType() == pk_TYPE_SourceCode) rkUsedSources().Add(pObj);
    }
    std::unique_ptr<JnNPTMsgGenObj> pMsg(pkGetMsgGenObj(pObj, 0, 1));
    RY_ASSERT(pMsg, return kInternalFailure);
    int fRepeated = 0;
    for (JnGenObj* pEntry : m_SrcObjs)
        if (pEntry->pobjGetRealObject() == pObj) fRepeated = 1;
    if (!fRepeated) m_SrcObjs.AddToTail(pkGetMsgGenObj(pObj, 0, 1));
    const std::string strText = pMsg->rGetText().c_str();
    if (strText.empty()) return 1;
    std::string strLines;
    // The host form "&1" the utility finds, or the model's "&(1:...)".
    int fAmpersand = GetMessageParmStyle(pMsg->rGetText()) != 0;
    for (size_t i = strText.find("&("); !fAmpersand && i != std::string::npos; i = strText.find("&(", i + 2))
        fAmpersand = i + 2 < strText.size() && std::isdigit(static_cast<unsigned char>(strText[i + 2]));
    if (pMsg->iGetParmCount() <= 0)
        strLines = strText;
    else if (fAmpersand || m_rDialect.fAmpersandParms)
        SubstituteAmpersandParms(pStatement, pMsg.get(), strText, strLines);
    else
        SubstitutePercentParms(pStatement, pMsg.get(), strText, strLines);
    const uint32_t lStatementKey = lGetSeqKey();
    WriteSourceCodeLines(SplitTextLines(strLines), fRepeated, lStatementKey);
    SetSeqKey(lStatementKey, 0, 0);
    return 1;
}

void JnRPGGeneratorBase::WriteSourceLine(const std::string& strLine)
{
    // The line goes out whole, at column 0, however long it is.
    const int iSavedMargin = iGetRightMargin();
    SetRightMargin(std::max(iSavedMargin, static_cast<int>(strLine.size()) + 8));
    WriteAt(0, strLine.c_str());
    Write("\n");
    SetRightMargin(iSavedMargin);
}

void JnRPGGeneratorBase::MakeSourceComment(std::string& strLine)
{
    // A short line is padded so that its comment mark stands in position 7.
    if (strLine.size() < 7) strLine.resize(7, ' ');
    strLine[6] = '*';
}

void JnRPGGeneratorBase::FileSourceLine(std::string& strLine, char cType, uint32_t lStatementKey, char cOwnType,
                                        uint32_t lOwnKey)
{
    const char cNext = strLine.size() > 6 ? strLine[6] : '\0';
    if (cType == cOwnType) {
        SetSeqKey(lOwnKey, 0, 0);
        return;
    }
    switch (cType) {
    case 'C': SetSeqKey(lStatementKey, 0, 0); break;
    case 'H': SetSeqKey(kRPGKeyDirectives, 0, 0); break;
    case 'F': SetSeqKey(kRPGKeyFiles, 0, 0); break;
    case 'I': SetSeqKey(kRPGKeyDataStructures, 0, 0); break;
    case 'O': SetSeqKey(kRPGKeyOutput, 0, 0); break;
    case 'Z':
    case 'Y':
        if (cNext == '*') {
            SetSeqKey(kRPGKeyDirectives, 0, 0);
            break;
        }
        [[fallthrough]];
    default:
        if (cNext != '*') MakeSourceComment(strLine);
        break;
    }
}

void JnRPGGeneratorBase::WriteSourceCodeLines(const std::vector<std::string>& lines, int fRepeated,
                                              uint32_t lStatementKey)
{
    int fLocked = 0, fCompileTime = 0;
    for (std::string strLine : lines) {
        const char cType = strLine.size() > 5 ? strLine[5] : '\0';
        if (strLine.compare(0, 2, "**") == 0) {
            SetSeqKey(kRPGKeyCompileTimeData, 0, 0);
            fLocked = fCompileTime = 1;
        } else if (!fLocked) {
            FileSourceLine(strLine, cType, lStatementKey, 'E', kRPGKeyExtensions);
        }
        // The compile-time data go in once, whatever their position 6 holds.
        if (fRepeated && (cType != 'C' || fCompileTime)) continue;
        WriteSourceLine(strLine);
    }
}
