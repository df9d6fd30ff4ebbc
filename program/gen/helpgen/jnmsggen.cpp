// The message file and value file generators.
#include "program/gen/helpgen/jnmsggen.h"

#include "program/gen/base/jngenstatus.h"
#include "program/gen/base/jngenmsg.h"
#include "program/gen/base/jnrpgvalue.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngenval.h"
#include "repository/genobj/jnliteral.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/genlstcmds.h"
#include "resources/ids/msggen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Gen\\Msggen\\Msg_gen";
// The right margin of both the message file and the value file.
constexpr int kMsgMargin = 74;
// The limit of a first level text before WriteMessage takes off its allowance for double-byte
// runs.
constexpr int kFirstLevelMax = 132;
constexpr int kSecondLevelMax = 3000;
// The description is cut to what its buffer holds.
constexpr int kDescriptionLen = 255;

// The characters that end a printf conversion. The ranges stand for c, d, e, f, g and n, o, p.
bool fIsConversionChar(char c)
{
    return c == 'E' || c == 'G' || c == 'X' || (c >= 'c' && c <= 'g') || c == 'i' || (c >= 'n' && c <= 'p') ||
           c == 's' || c == 'u' || c == 'x';
}

// The stored, extracted objects of the type, in the type's object order.
std::vector<JnObj*> StoredObjects(JnObjType* pType)
{
    std::vector<JnObj*> objects;
    if (!pType) return objects;
    // GetFirst and GetNext keep their position in the type itself. The list is therefore completed
    // before a body works on its objects, so another walk over the same type cannot disturb it.
    for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext())
        if (pObj->fIsStored() && pObj->fIsObjectExtracted()) objects.push_back(pObj);
    return objects;
}

std::string PlainName(JnObj* pObj)
{
    // A null object or a null name becomes "", since a std::string must not be built from a null
    // pointer.
    const char* psz = pObj ? pObj->pszGetName() : nullptr;
    return psz ? psz : "";
}

// The number of runs of double-byte characters in the text.
int iDoubleByteRuns(const std::string& str)
{
    int n = 0;
    bool fIn = false;
    for (size_t i = 0; i < str.size();) {
        // A lead byte counts only with a byte after it; as the last byte of the text it is taken
        // as a single character and ends the run. One single-byte character between two
        // double-byte ones makes two runs.
        if (RyIsLeadByte(str[i]) && i + 1 < str.size()) {
            if (!fIn) ++n;
            fIn = true;
            i += 2;
        } else {
            fIn = false;
            ++i;
        }
    }
    return n;
}

// "Bob's file" becomes "Bob''s file", the form an apostrophe takes inside a quoted CL value.
std::string Quoted(const std::string& str)
{
    std::string out;
    for (char c : str) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}
} // namespace

// ---- JnMSGGenerator ----

JnMSGGenerator::JnMSGGenerator(JnObj* pObj, JnContainer<JnObj>* pObjects) : JnGnr(pObj, nullptr, 255)
{
    if (pObjects)
        for (JnObj* p : *pObjects) m_objects.AddToTail(p);
}

JnMSGGenerator::~JnMSGGenerator() = default;

int JnMSGGenerator::Generate()
{
    JnObj* pReal = pobjGetRealObject();
    RY_ASSERT(pReal, return 0);
    // The key comes from the derived class. Without a real object or with an empty key, the answer
    // is 0 before any file is begun.
    const char* pszKey = pszGetImplKey();
    RY_ASSERT(pszKey && *pszKey, return 0);
    // A body that stopped (Cancel) leaves no half file: the old one stays as it was.
    return fWriteImplementationFile(pReal, pszKey, m_pImplObj);
}

// Moves over flags, width and precision: from "5.2f" the cursor ends on "f". It also stops at a
// blank, a "%" or the end of the text, so the caller must look at what it finds there.
void JnMSGGenerator::SkipConversion(const char** ppCursor)
{
    const char* p = *ppCursor;
    // Of two blanks the first is passed over and the cursor rests on the second.
    if (p[0] == ' ' && p[1] == ' ') {
        *ppCursor = p + 1;
        return;
    }
    while (*p && *p != ' ' && *p != '%' && !fIsConversionChar(*p)) ++p;
    *ppCursor = p;
}

// ---- Jn400MSGGenerator ----

Jn400MSGGenerator::Jn400MSGGenerator(JnObj* pObj, JnContainer<JnObj>* pObjects) : JnMSGGenerator(pObj, pObjects)
{
    SetRightMargin(kMsgMargin);
    SetASCIILengthMode(1);
    SetLineSplitMode(1);
}

Jn400MSGGenerator::~Jn400MSGGenerator() = default;

// The answer points into the generator's own buffer: it lasts as long as the generator and is
// rewritten by the next call. A longer name is cut to the buffer.
char* Jn400MSGGenerator::pszGetFileName()
{
    RyString str = pszGetBuildOption(RyResText(kTxtRpg400MsgSection), "msgfilename", "RYSYMSGF");
    std::snprintf(m_szFileName, sizeof m_szFileName, "%s", str.c_str());
    return m_szFileName;
}

const char* Jn400MSGGenerator::pszGetImplKey() { return RyResText(kTxtLanguageRPG400); }

void Jn400MSGGenerator::GetMsgFileImplName(RyString& rName)
{
    // The name of the message file on the host is a separate option from the name of the source
    // file. They share only their default, so either can be set alone.
    rName = pszGetBuildOption(RyResText(kTxtRpg400MsgSection), "msgimplname", "RYSYMSGF");
}

void Jn400MSGGenerator::GetMsgFileDescription(RyString& rDesc)
{
    rDesc = pszGetBuildOption(RyResText(kTxtRpg400MsgSection), "desc", RyResText(kTxtDefaultMsgFileDesc));
    // The cut is made on the plain description, before WriteCreateMsgFile doubles its apostrophes,
    // so the text written can be longer than this.
    if (rDesc.GetLength() > kDescriptionLen) rDesc = rDesc.Left(kDescriptionLen);
}

// Without an implementation object the library is empty and the command reads "MSGF(/RYSYMSGF)"
// with the default name. WriteMessage names the file in the same way, so the two must stay alike
// for the messages to reach the file created here.
void Jn400MSGGenerator::WriteCreateMsgFile()
{
    RyString strImpl;
    RyString strDesc;
    GetMsgFileImplName(strImpl);
    GetMsgFileDescription(strDesc);
    // An apostrophe of the description is doubled, so that the quoted text stays one.
    Printf("CRTMSGF MSGF(%s/%s) TEXT('%s')", m_pImplObj ? m_pImplObj->GetObjectLib() : "", strImpl.c_str(),
           Quoted(strDesc.str()).c_str());
}

int Jn400MSGGenerator::GenerateBody()
{
    // Comes first because the ADDMSGD commands after it add to the file that this command creates.
    WriteCreateMsgFile();
    for (JnObj* pMsg : StoredObjects(pk_TYPE_Message)) {
        // Answering 0 marks the body as stopped, which Generate relies on to keep the old file.
        if (fGenStatusCancelled()) return 0;
        JnGenMsg msg(pMsg, nullptr, 0);
        // A message without an implementation name has no id for ADDMSGD; it is passed over
        // without an error, unlike one without text.
        if (msg.rGetImplName().IsEmpty()) continue;
        if (msg.rGetText().IsEmpty()) {
            fJnErrorLog(pMsg, nullptr, kMsgMessageHasNoText, PlainName(pMsg).c_str());
            CountError();
            continue;
        }
        RyString strText;
        // Only too many parameters are an error: "%s of %s" in a message with one parameter field
        // is reported and left out. Fewer than declared is accepted. The loop goes on with the
        // next message, and the errors are counted.
        if (iConvertText(msg.rGetText().c_str(), strText) > msg.iGetParmCount()) {
            fJnErrorLog(pMsg, nullptr, kMsgMessageParmCount, PlainName(pMsg).c_str());
            CountError();
            continue;
        }
        WriteMessage(msg, strText);
    }
    // The last command may leave its line open, as WriteMessage writes no line end after its
    // closing parenthesis.
    if (iGetColumn() > 0) Write("\n");
    return 1;
}

int Jn400MSGGenerator::iConvertText(const char* pszText, RyString& rOut)
{
    std::string out;
    int nParms = 0;
    // The style is settled once for the whole text: 0 reads printf conversions, any other reads
    // "&(n:)" parameters. The two are not mixed within one text.
    const int iStyle = GetMessageParmStyle(RyString(pszText));
    const char* p = pszText ? pszText : "";
    while (*p) {
        char c = *p;
        // Doubled because WriteMessage puts the result between apostrophes. An ampersand right
        // after one still goes through the parameter branch: with the ampersand style "'&(1:)'"
        // becomes "''&1''".
        if (c == '\'') {
            out += "''";
            ++p;
            if (!*p) break;
            // The character after an apostrophe stands, but for an ampersand, read again.
            if (*p == '&') continue;
            out += (*p == '\n' || *p == '\r') ? ' ' : *p;
            ++p;
            continue;
        }
        if (c == '\n' || c == '\r') {
            out += ' ';
            ++p;
            continue;
        }
        if (iStyle == 0) {
            // Parameters are numbered by their place in the text: "%s of %d" becomes "&1 of &2"
            // and the answer is 2.
            if (c == '%' && fIsConversionChar(p[1])) {
                const char* pCursor = p + 1;
                SkipConversion(&pCursor);
                out += '&';
                out += std::to_string(++nParms);
                // Steps over the conversion character, but not over the terminator if the text
                // ended first.
                p = *pCursor ? pCursor + 1 : pCursor;
                continue;
            }
            // "%%" is the printf way to write one percent sign, so it counts as no parameter.
            if (c == '%' && p[1] == '%') {
                out += '%';
                p += 2;
                continue;
            }
            if (c == '?' && p[1] == '?' && p[2] == '%') {
                out += '%';
                p += 3;
                continue;
            }
        } else if (c == '&') {
            // Here the text carries its own numbers: "&(12:)" becomes "&12". An ampersand without
            // a parenthesis is copied and reading goes on after it.
            out += '&';
            ++p;
            if (*p == '(') {
                ++p;
                int iNumber = 0;
                while (std::isdigit(static_cast<unsigned char>(*p))) {
                    iNumber = iNumber * 10 + (*p - '0');
                    out += *p++;
                }
                // The highest number counts, not how many there are: "&(2:) &(1:)" answers 2, and
                // using "&(1:)" twice still answers 1.
                nParms = std::max(nParms, iNumber);
                if (p[0] == ':' && p[1] == ')') p += 2;
            }
            continue;
        }
        // Both bytes are copied together, so that the second is not taken for an apostrophe, a "%"
        // or an "&" on the next turn.
        if (RyIsLeadByte(c) && p[1]) {
            out.append(p, 2);
            p += 2;
            continue;
        }
        out += c;
        ++p;
    }
    rOut = RyString(out);
    return nParms;
}

void Jn400MSGGenerator::WriteLimited(const RyString& str, int iMax, const RyString& strName)
{
    const std::string& s = str.str();
    if (static_cast<int>(s.size()) <= iMax) {
        Write(s.c_str());
        return;
    }
    int i = 0;
    while (i < iMax - 1) i += RyIsLeadByte(s[static_cast<size_t>(i)]) ? 2 : 1;
    // The loop stops at the last position allowed or just past it. With a limit of 132, a lead
    // byte at index 131 would have its second byte outside, so the cut falls at 131; otherwise all
    // 132 bytes are kept.
    int iCut = (i == iMax - 1 && RyIsLeadByte(s[static_cast<size_t>(i)])) ? iMax - 1 : iMax;
    Write(s.substr(0, static_cast<size_t>(iCut)).c_str());
    fJnErrorLog(pobjGetRealObject(), nullptr, kMsgMessageTextTruncated, strName.c_str(), iMax);
    CountWarning();
}

// The length in the form the FMT parameter needs, by the field's AS/400 type; types not named here
// keep the field's own length.
int Jn400MSGGenerator::iFieldLength(JnObj* pField, int cType)
{
    JnGenFld fld(pField, nullptr, 1, 0);
    const int iLen = fld.iGetLength();
    switch (cType) {
    // Binary fields take two or four bytes: a length of 4 gives 2, a length of 5 gives 4.
    case 'b': return iLen < 5 ? 2 : 4;
    // Each pair of characters takes five positions, with 1 added for an even length and 4 for an
    // odd one: 10 gives 5 * 5 + 1 = 26, and 7 gives 3 * 5 + 4 = 19.
    case 'g': return (iLen / 2) * 5 + (iLen % 2 ? 4 : 1);
    // A structure is as long as its included fields together. It calls itself for each of them, so
    // structures inside structures are summed too.
    case 'u': {
        JnContainer<JnObj> included;
        fld.iGetIncludedFields(included);
        int iSum = 0;
        for (JnObj* pIncl : included) {
            JnGenFld incl(pIncl, nullptr, 1, 0);
            int cIncl = incl.eGetFieldAS400Type(1);
            // The structure is written as one *CHAR parameter, so a binary, hexadecimal or packed
            // part is reported as an error. Its length is still added and the sum goes on, so that
            // each such part is reported in one run.
            if (cIncl == 'b' || cIncl == 'h' || cIncl == 'p') {
                fJnErrorLog(pIncl, nullptr, kMsgMessageParmStructure, PlainName(pIncl).c_str());
                CountError();
            }
            iSum += iFieldLength(pIncl, cIncl);
        }
        return iSum;
    }
    default: return iLen;
    }
}

// A packed field of length 7 with 2 decimals gives "(*DEC 7 2) ". Structures and type 'g' fall
// under *CHAR, with the length iFieldLength worked out. The blank at the end separates the formats
// that WriteMessage writes one after another.
void Jn400MSGGenerator::WriteParmFormat(JnObj* pField)
{
    JnGenFld fld(pField, nullptr, 1, 0);
    const int cType = fld.eGetFieldAS400Type(1);
    const int iLen = iFieldLength(pField, cType);
    std::string str = "(";
    switch (cType) {
    case 'b': str += "*BIN " + std::to_string(iLen); break;
    case 'h': str += "*HEX " + std::to_string(iLen); break;
    case 'p': str += "*DEC " + std::to_string(iLen) + " " + std::to_string(fld.iGetDecimalsLength()); break;
    default: str += "*CHAR " + std::to_string(iLen); break;
    }
    str += ") ";
    Printf("%s", str.c_str());
}

// Expects the text already converted by iConvertText, with the apostrophes doubled and the
// parameters as "&1", "&2". GenerateBody has by then ruled out an empty name, an empty text and
// too many parameters.
void Jn400MSGGenerator::WriteMessage(JnGenMsg& msg, const RyString& strText)
{
    RyString strImpl;
    GetMsgFileImplName(strImpl);
    RyString strId = msg.rGetImplName();
    strId.MakeUpper();
    PrintfAt(0, ":ADDMSGD MSGID(%s) MSGF(%s/%s)", strId.c_str(), m_pImplObj ? m_pImplObj->GetObjectLib() : "",
             strImpl.c_str());
    Write("\n");
    Write(" MSG('");
    // Each run of double-byte characters takes two positions off the limit, for the shift
    // characters that enclose it on the host: a text with two runs may have 132 - 4 = 128 bytes.
    WriteLimited(strText, kFirstLevelMax - 2 * iDoubleByteRuns(strText.str()), msg.rGetImplName());
    Write("')");
    Write("\n");
    if (!msg.rGetSecondLevelText().IsEmpty()) {
        Write(" SECLVL('");
        WriteLimited(msg.rGetSecondLevelText(), kSecondLevelMax, msg.rGetImplName());
        Write("')");
    }
    // FMT is written only when there are fields, so no empty "FMT()" appears. The order of the
    // fields is that of "&1", "&2" in the text.
    if (msg.rGetParmFields().iGetLength() > 0) {
        Write(" FMT(");
        for (JnObj* pField : msg.rGetParmFields()) WriteParmFormat(pField);
        Write(")");
    }
    // The "yes" texts decide for all three replies. Where both forms are the same, the second set
    // is left out so that no reply is listed twice.
    const bool fLower = std::strcmp(RyResText(kTxtReplyYesLower), RyResText(kTxtReplyYes)) != 0;
    Printf(" VALUES('%s' '%s' '%s'", RyResText(kTxtReplyYes), RyResText(kTxtReplyNo), RyResText(kTxtReplyCancel));
    if (fLower)
        Printf(" '%s' '%s' '%s'", RyResText(kTxtReplyYesLower), RyResText(kTxtReplyNoLower),
               RyResText(kTxtReplyCancelLower));
    Write(")");
    // Each reply is mapped to a number: yes 1, no 2, cancel 3. The lower-case forms below get the
    // same numbers, so a program receiving the reply need not care about case.
    Printf(" SPCVAL(('%s' 1) ('%s' 2) ('%s' 3)", RyResText(kTxtReplyYes), RyResText(kTxtReplyNo),
           RyResText(kTxtReplyCancel));
    if (fLower)
        Printf(" ('%s' 1) ('%s' 2) ('%s' 3)", RyResText(kTxtReplyYesLower), RyResText(kTxtReplyNoLower),
               RyResText(kTxtReplyCancelLower));
    Write(")");
}

// ---- JnValueGenerator ----

JnValueGenerator::JnValueGenerator(JnObj* pObj, JnContainer<JnObj>* pObjects)
    : JnGnr(pObj, nullptr, 255), m_pObjects(pObjects)
{
}

JnValueGenerator::~JnValueGenerator() = default;

// Works as the message generator does: the derived class gives the key and the body, and a missing
// real object or empty key answers 0 at once.
int JnValueGenerator::Generate()
{
    JnObj* pReal = pobjGetRealObject();
    RY_ASSERT_AT(pReal, __LINE__, return 0);
    const char* pszKey = pszGetImplKey();
    RY_ASSERT(pszKey && *pszKey, return 0);
    return fWriteImplementationFile(pReal, pszKey, m_pImplObj);
}

// ---- Jn400ValueGenerator ----

Jn400ValueGenerator::Jn400ValueGenerator(JnObj* pObj, JnContainer<JnObj>* pObjects) : JnValueGenerator(pObj, pObjects)
{
    SetRightMargin(kMsgMargin);
    SetASCIILengthMode(1);
}

Jn400ValueGenerator::~Jn400ValueGenerator() = default;

char* Jn400ValueGenerator::pszGetFileName()
{
    // The option holds only the beginning of the name; the suffix is added to it in either case,
    // whether it was set or is the default.
    RyString str = pszGetBuildOption(RyResText(kTxtRpg400ValSection), RyResText(kTxtValueFilePrefixKey),
                                     RyResText(kTxtDefaultValueFilePrefix));
    std::snprintf(m_szFileName, sizeof m_szFileName, "%s%s", str.c_str(), RyResText(kTxtValueFileSuffix));
    return m_szFileName;
}

const char* Jn400ValueGenerator::pszGetImplKey() { return RyResText(kTxtLanguageRPG400); }

const char* Jn400ValueGenerator::pszGetValueFileImplName()
{
    // Kept in a member because the caller gets a bare pointer: a local string would be gone on
    // return. The next call replaces the text.
    m_strImplName = pszGetBuildOption(RyResText(kTxtRpg400ValSection), "valueimplname", "RYSYVALF");
    return m_strImplName.c_str();
}

// Four lines for each value, in the order field, id, name and literal. A misfit literal ends the
// body at once, unlike a faulty message, which is only left out of its file.
int Jn400ValueGenerator::GenerateBody()
{
    for (JnObj* pValue : StoredObjects(pk_TYPE_Value)) {
        if (fGenStatusCancelled()) return 0;
        JnGenVal val(pValue, nullptr);
        PrintfAt(0, ":FLD=%s\n", val.GetFieldId().c_str());
        PrintfAt(0, ":SGT=%s\n", val.GetId().c_str());
        JnQryObj* pNameTarget = val.pkGetPropertyTarget(pk_VERB_ValNameNme);
        // The name comes from the object the name property points to; without such a target the
        // value's own name is written.
        JnObj* pNamed = pNameTarget ? pNameTarget->pobjGetBaseReal() : nullptr;
        PrintfAt(0, ":NAME=%s\n", PlainName(pNamed ? pNamed : pValue).c_str());
        JnObj* pField = pValue->pobjGetScope();
        int eType = 0;
        std::string strValue = val.GetValue() ? val.GetValue() : "";
        // A value without a field is written with type 0 and without the check of its literal.
        if (pField) {
            JnGenFld fld(pField, nullptr, 1, 0);
            eType = fld.eGetFieldType();
            // Only a literal its field reads goes to the host; one that is not fails the file.
            // The host value file takes thousands separators and its own decimals.
            std::string strRead = strValue;
            // The commas go only from the copy being checked: "1,234" is read as "1234", while the
            // line below is formatted from the text as stored. Of a text of several lines only the
            // first is checked; without a line end find_first_of gives npos and the whole text is
            // taken.
            strRead.erase(std::remove(strRead.begin(), strRead.end(), ','), strRead.end());
            const JnLiteral literal =
                JnReadLiteral(eType, 0, 0, strRead.substr(0, strRead.find_first_of("\r\n")).c_str());
            if (!literal.fFits) {
                ErrorLog(kMsgLiteralMisfit, strValue.c_str(), pField->pszGetName(), literal.strWhy.c_str());
                CountError();
                return 0;
            }
        }
        PrintfAt(0, ":VALUE=%s\n", sFormatRPGValue(RyString(strValue.c_str()), eType).c_str());
    }
    return 1;
}
