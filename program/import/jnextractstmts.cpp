// The action diagram records of an extract: each function's statements are written as lines
// of the diagram text into a work file beside the extract, which the text import reads as
// the function's action diagram when the function's records end.
#include "program/import/jnextractimport.h"

#include "program/import/jnimportdlgs.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/import.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {
// Blank means empty or exactly one space, and two spaces count as text. Records carry a single
// space where a field has nothing to say, so both forms must be treated alike.
int fBlank(const std::string& str) { return str.empty() || str == " "; }

int fEqualNoCase(const std::string& str, const char* psz) { return RyStrCmpI(str.c_str(), psz) == 0; }

// The tags passed in end with "<", which makes a prefix match exact: "CALL<" does not match a
// record that starts with "CALLPAR<". A new tag needs its bracket too.
int fBeginsNoCase(const std::string& str, const char* pszTag)
{
    const size_t n = std::strlen(pszTag);
    return str.size() >= n && RyStrNCmpI(str.c_str(), pszTag, static_cast<int>(n)) == 0;
}

// The resource text with its "%s" filled.
std::string Filled(int iId, const std::string& strWith)
{
    // Only the first "%s" is replaced. A text without one comes back unchanged, so strWith is then
    // dropped without an error.
    std::string str = RyResText(iId);
    if (const size_t at = str.find("%s"); at != std::string::npos) str.replace(at, 2, strWith);
    return str;
}

// The filled text goes through "%s" and is never used as the format itself, so a percent sign in
// it is printed as it stands.
void ShowCreating(const char* pszName) { Progressf("%s", Filled(kTxtImportCreating, pszName).c_str()); }

// A null object gives an empty name, which lets the line builders call this without a check of
// their own.
std::string NameOf(JnObj* pObj) { return pObj ? pObj->pszGetName() : ""; }

// A value operand as the statement entry reads it, in angle brackets with its qualifier: the
// field's name, a dot and the value's own name.
std::string ValueOperand(const std::string& strQualifier, JnObj* pValue)
{
    // The scope of the value is taken as its field. With field Status, value Open and a blank
    // qualifier the result is "<Status.Open>"; with qualifier "X" it is "<X Status.Open>". A value
    // without a scope is written by its own name alone.
    JnObj* pField = pValue ? pValue->pobjGetScope() : nullptr;
    const std::string strName = pField ? NameOf(pField) + "." + NameOf(pValue) : NameOf(pValue);
    return "<" + (strQualifier.empty() || strQualifier == " " ? strName : strQualifier + " " + strName) + ">";
}

// Type id, surrogate in hexadecimal and the type-prefixed name: an object of a binding line.
std::string BindingObject(JnObj* pObj)
{
    // A missing object still yields a type, a surrogate and a name, so a binding line has the same
    // three parts either way.
    if (!pObj) return "0 0 <none>";
    char sz[JnObj::kNameBufLen] = "";
    const char* psz = pObj->pszName(sz, JN_NAME_TYPE, nullptr, sizeof sz);
    char szHead[48];
    // The type id is decimal and the surrogate hexadecimal: type 3 with surrogate 255 starts the
    // text with "3 ff ".
    std::snprintf(szHead, sizeof szHead, "%d %x ", pObj->iGetTypeId(), static_cast<uint32_t>(pObj->surGetSurrogate()));
    return szHead + std::string(psz ? psz : "");
}

// The text from the fifth "<" on, that "<" included: the pieces of a statement in pieces
// number their fields from the record's field 5.
std::string FromFifthField(const std::string& strRecord)
{
    // Each pass moves to the next "<", starting one past the last hit. For "T<a><b><c><d><e><f>"
    // the fifth hit is the bracket before e, so the result is "<e><f>", and what was field 5 is
    // read as field 1 afterwards. A record with fewer than five brackets gives an empty string.
    size_t at = 0;
    for (int n = 0; n < 5 && at != std::string::npos; ++n) at = strRecord.find('<', n ? at + 1 : 0);
    return at == std::string::npos ? std::string() : strRecord.substr(at);
}

// The member line of a variable or parameter group.
std::string MemberLine(JnObj* pField)
{
    // A field without a scope is written with zeros for the scope's type and surrogate, so the
    // four numbers before the name are present in either case.
    JnObj* pScope = pField->pobjGetScope();
    char sz[96];
    std::snprintf(sz, sizeof sz, "\t#%d %x %d %x ", pField->iGetTypeId(),
                  static_cast<uint32_t>(pField->surGetSurrogate()), pScope ? pScope->iGetTypeId() : 0,
                  static_cast<uint32_t>(pScope ? pScope->surGetSurrogate() : 0));
    return sz + FullName(pField) + "\r\n";
}
} // namespace

// ---- the shared steps ----

char JnExtractImport::cGetActiveMark() { return GetField(1) == "-" ? '-' : '+'; }

// Returns 1 to 255, or 0 for a record that must be skipped. The bad record is already logged and
// counted here, so callers just return on 0; calling StatementFailure as well would report it
// twice.
int JnExtractImport::iGetLevel()
{
    const int32_t l = lNumber(GetField(2));
    // A level is as many tabs: one the host never writes is no statement.
    if (l < 1 || l > 255) {
        ErrorLog(kMsgImportStatementNotCreated, m_strRecord.c_str());
        ++m_iErrors;
        return 0;
    }
    return static_cast<int>(l);
}

// Zero and negative counts give an empty string. Without the test a negative count would turn into
// a huge size_t.
std::string JnExtractImport::GetIndent(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), '\t'); }

// The level appears twice, as tabs and as a number. Level 2 with mark '+' gives two tabs, the
// block mark and then "+2"; callers add the statement text with its own leading space.
std::string JnExtractImport::StatementPrefix(char cMark, int iLevel)
{
    return GetIndent(iLevel) + static_cast<char>(kADTextBlockMark) + cMark + std::to_string(iLevel);
}

// Turns a field into the variable text of a statement. Blank gives an empty string, and text
// without "}" is returned as it stands. Otherwise the reference in braces is replaced by its
// object's name, and any text after the brace follows a slash: a reference to Order followed by
// "ABC" becomes "Order/ABC". A reference that finds no object also gives an empty string, so
// callers cannot tell it from a blank field.
std::string JnExtractImport::GetReferenceText(int n, const char* pszSource)
{
    const std::string strField = GetField(n, '<', '>', pszSource);
    if (fBlank(strField)) return {};
    const size_t iClose = strField.find('}');
    if (iClose == std::string::npos) return strField;
    JnObj* pObj = pkGetReferencedObject(1, 0, '{', '}', strField.c_str());
    if (!pObj) return {};
    const std::string strSuffix = strField.substr(iClose + 1);
    return fBlank(strSuffix) ? NameOf(pObj) : NameOf(pObj) + "/" + strSuffix;
}

// The suffix field goes through GetReferenceText, so it may be plain text or a reference of its
// own. When it is blank no slash is added.
std::string JnExtractImport::GetNameWithSuffix(JnObj* pObj, int nSuffix)
{
    const std::string strSuffix = GetReferenceText(nSuffix);
    return fBlank(strSuffix) ? NameOf(pObj) : NameOf(pObj) + "/" + strSuffix;
}

// Looks at just the four characters at psz, both spaces included, so "EQ" inside a word is not
// taken for an operator. Case is ignored. Greater and less come out doubled, which keeps them
// apart from the single angle brackets that ConvertExpression puts around names. The result is a
// static string or null, and the caller must not free it.
const char* JnExtractImport::ConvertOperator(const char* psz)
{
    static const char* const kOperators[][2] = {{" EQ ", " == "}, {" GT ", " >> "}, {" GE ", " >= "},
                                                {" LT ", " << "}, {" LE ", " <= "}, {" NE ", " != "}};
    if (!psz || std::strlen(psz) < 4) return nullptr;
    char szUpper[5] = {};
    for (int i = 0; i < 4; ++i) szUpper[i] = static_cast<char>(RyCharUpper(static_cast<unsigned char>(psz[i])));
    for (const auto& op : kOperators)
        if (std::strcmp(szUpper, op[0]) == 0) return op[1];
    return nullptr;
}

// One pass from left to right. With a reference to an object named Qty, and no trailing slash,
// "[{..}] GT 5" becomes "<Qty> >> 5": the square brackets turn into angle brackets, the reference
// into the name and the operator into its symbol, while other characters are copied.
std::string JnExtractImport::ConvertExpression(const std::string& strExpression)
{
    std::string strOut;
    int k = 0;
    for (size_t i = 0; i < strExpression.size();) {
        const char c = strExpression[i];
        if (c == '[') {
            strOut += '<';
            ++i;
        } else if (c == ']') {
            strOut += '>';
            ++i;
        } else if (c == '{') {
            // k counts the opening braces met so far, because the lookup searches the whole
            // expression for its k-th braced field. It must go up once per "{" even when the
            // object is not found, or later names would shift by one.
            JnObj* pObj = pkGetReferencedObject(++k, 1, '{', '}', strExpression.c_str());
            strOut += pObj ? NameOf(pObj) + (m_fTrailingSlash ? "/" : "") : std::string("???");
            const size_t iClose = strExpression.find('}', i);
            // Jumps past the closing brace so that the reference's own text is not copied after
            // the name. If there is no closing brace, the rest of the expression is left out.
            i = iClose == std::string::npos ? strExpression.size() : iClose + 1;
        } else if (const char* pszOp = ConvertOperator(strExpression.c_str() + i)) {
            strOut += pszOp;
            // Every operator in the table is four characters long in the source, spaces included.
            i += 4;
        } else {
            strOut += c;
            ++i;
        }
    }
    return strOut;
}

// Adds one record's text to the collected comment and returns nonzero on the last piece, which is
// marked by a single space in field 4. The caller then has to take m_strComment and clear it, or
// the next statement would begin with this text.
int JnExtractImport::fAppendCommentPiece()
{
    m_strComment += GetField(5);
    return GetField(4) == " ";
}

// Reports the current record as not created. If m_lLastNumber is a number that fIsKept accepts, an
// extra message names it and the error count stays as it is; otherwise the count goes up.
// m_lLastNumber must therefore hold the number concerned before this is called.
void JnExtractImport::StatementFailure()
{
    if (fIsKept(m_lLastNumber))
        ErrorLog(kMsgImportStatementFromLibrary, static_cast<long>(m_lLastNumber), m_strRecord.c_str());
    else
        ++m_iErrors;
    ErrorLog(kMsgImportStatementNotCreated, m_strRecord.c_str());
}

void JnExtractImport::WriteWork(const std::string& strText, int fBinding)
{
    // With no work file open, text is dropped quietly. The statement methods can then run through
    // after a failed open without a check of their own.
    if (!m_work.fIsOpen()) return;
    // A call's line follows its binding lines, as the text import reads them.
    if (!fBinding && !m_strPendingCall.empty()) {
        // The pending line is taken out and cleared before the nested call. If it were still set,
        // that call would find it again and never end.
        const std::string strCall = std::move(m_strPendingCall);
        m_strPendingCall.clear();
        WriteWork(strCall);
    }
    // The same text is kept in memory beside the file, because EndActionDiagram stores it in
    // m_strLastDiagram.
    m_strWorkText += strText;
    m_work.fWrite(strText.data(), static_cast<int>(strText.size()));
}

// Drops all state of the work file and may be called when nothing is open. The file is closed
// before it is removed, and the error code overload keeps a failed removal from throwing.
void JnExtractImport::CloseWork()
{
    if (m_work.fIsOpen()) m_work.Close();
    if (!m_strWorkPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_strWorkPath, ec);
    }
    m_strWorkPath.clear();
    m_strWorkText.clear();
    m_strPendingCall.clear();
}

// ---- functions ----

void JnExtractImport::NewActionDiagram()
{
    const int32_t lNumberOf = lNumber(GetField(1));
    // Records of one function share its number, so the open diagram simply goes on. A different
    // number ends the previous function first, which imports its text.
    if (m_fHaveFunction && lNumberOf == m_lFunction) return;
    EndActionDiagram();
    // The number is remembered even when no diagram will be written, so that further records of
    // the same function return at the top and EndActionDiagram can still report a missing object.
    m_fHaveFunction = 1;
    m_lFunction = lNumberOf;
    m_pFunction = pkObjectOf(lNumberOf);
    m_fCallHeader = 0;
    // Pieces left over from a statement of the previous function that never reached its last
    // record must not run into this one.
    m_strExpression.clear();
    m_strComment.clear();
    // A null m_pFunction is the skip signal: each statement method tests it first and returns.
    if (!m_pFunction) return;
    const char cOption = cOptionOf(lNumberOf);
    // An object that exists but is not marked as created keeps its present diagram unless its
    // option is 'O' or 'L'. EndActionDiagram applies the same condition, and the two must stay in
    // step.
    if (!fCreatedOf(lNumberOf) && cOption != 'O' && cOption != 'L') {
        m_pFunction = nullptr;
        return;
    }
    const std::string strFull = FullName(m_pFunction);
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) {
        pFrame->SetMDIStatusText(RyResText(kTxtImportInProgress));
        pFrame->SetMDIChildStatusText(Filled(kTxtImportImporting, strFull).c_str());
    }
    // A file of our own beside the extract: no text another run left behind is ever read.
    const std::string strFile = m_strFile.c_str();
    const size_t at = strFile.find_last_of("/\\");
    // The directory part is kept with its separator: "/data/model.txt" gives
    // "/data/AdTmpFil.XXXXXX". A bare file name gives a template relative to the current
    // directory.
    std::string strTemplate = (at == std::string::npos ? std::string() : strFile.substr(0, at + 1)) + "AdTmpFil.XXXXXX";
    // strTemplate is used as the real path after a successful open. On failure m_pFunction stays
    // set, but WriteWork discards the statements and EndActionDiagram finds no open file to
    // import.
    if (!m_work.fOpenUnique(strTemplate)) {
        ErrorLog(kMsgImportFileNotOpened, strTemplate.c_str(),
                 std::strerror(m_work.iGetErrno() ? m_work.iGetErrno() : EIO));
        ++m_iErrors;
    } else {
        m_strWorkPath = strTemplate;
    }
    char szNumber[24];
    std::snprintf(szNumber, sizeof szNumber, "%ld", static_cast<long>(lNumberOf));
    // These two lines must come first in the work text. The number in parentheses is the one the
    // extract uses for the function, not its surrogate here.
    WriteWork("$1 Inherited Action Diagram\r\n\\" + strFull + " (" + szNumber + ") \r\n");
    const std::string strAudit = Filled(kTxtImportImporting, strFull) + "\r\n";
    if (m_audit.fIsOpen()) m_audit.fWrite(strAudit.data(), static_cast<int>(strAudit.size()));
}

void JnExtractImport::EndActionDiagram()
{
    // The panel is saved and the layout released even when no function is open, so this also
    // finishes a panel that has no diagram after it.
    SavePanel();
    // The diagram reads the panel as saved: with the run's layout instance still open, the
    // fields of the panel's own variable were not found.
    ReleaseLayout();
    if (!m_fHaveFunction) return;
    // The object is looked up again by number, since m_pFunction is also null for a function that
    // was skipped on purpose.
    JnObj* pObj = pkObjectOf(m_lFunction);
    const char cOption = cOptionOf(m_lFunction);
    if (fCreatedOf(m_lFunction) || cOption == 'O' || cOption == 'L') {
        if (!pObj) {
            // No statement lookup has set the number here, and StatementFailure depends on it to
            // decide whether to count an error.
            m_lLastNumber = m_lFunction;
            StatementFailure();
            m_fHaveFunction = 0;
            return;
        }
        if (m_pFunction && m_work.fIsOpen()) {
            // The end mark goes through WriteWork without the binding flag, so a call still
            // waiting as the last statement is written before it.
            WriteWork("@@\r\n");
            Progressf("%s", RyResText(kTxtImportImportingDiagram));
            m_strFunctionName = m_pFunction->pszGetName();
            UpdateProgress();
            // The copy has to be made here, because CloseWork below clears the text.
            m_strLastDiagram = m_strWorkText;
            // JNImportAD opens the work text by its path, so the file is closed first. If closing
            // fails the diagram is not imported and an error is counted instead.
            if (m_work.Close()) {
                JNImportAD(m_pFunction, m_strWorkPath.data(), 0, nullptr);
            } else {
                ErrorLog(kMsgImportFileNotOpened, m_strWorkPath.c_str(),
                         std::strerror(m_work.iGetErrno() ? m_work.iGetErrno() : EIO));
                ++m_iErrors;
            }
        }
    }
    // Runs only after the import has read the file, as it deletes it.
    CloseWork();
    m_fHaveFunction = 0;
    m_lFunction = 0;
    m_pFunction = nullptr;
}

// ---- statements ----

void JnExtractImport::FocusStatement()
{
    // The common pattern of the statement methods: leave without a function, read mark and level,
    // resolve the objects, and write the line only once everything is found. A failure midway
    // therefore leaves no partial line in the diagram.
    if (!m_pFunction) return;
    const int fIf = fBeginsNoCase(m_strRecord, "IFFOCUS<");
    const char cMark = cGetActiveMark();
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    const std::string strVariable = GetReferenceText(5);
    JnObj* pField = pkGetReferencedObject(6, 1);
    if (!pField) return StatementFailure();
    // An IFFOCUS record at level 1 with variable PNL and field Name gives a tab, the block mark
    // and "+1 If focus PNL<Name>".
    WriteWork(StatementPrefix(cMark, iLevel) + (fIf ? " If" : " Set") + " focus " + strVariable + "<" + NameOf(pField) +
              ">\r\n");
}

void JnExtractImport::ControlStateStatement()
{
    if (!m_pFunction) return;
    ShowCreating("PnlCtlSte");
    const char cMark = cGetActiveMark();
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    const std::string strVariable = GetReferenceText(5);
    JnObj* pField = pkGetReferencedObject(6, 1);
    if (!pField) return StatementFailure();
    // Field 7 is copied as it stands, without a lookup.
    WriteWork(StatementPrefix(cMark, iLevel) + " Set State " + strVariable + "<" + NameOf(pField) + ">, " +
              GetField(7) + "\r\n");
}

void JnExtractImport::AssignStatement()
{
    if (!m_pFunction) return;
    const int fCast = fBeginsNoCase(m_strRecord, "CAST<");
    ShowCreating(fCast ? "Cast" : "Set");
    const char cMark = cGetActiveMark();
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    const std::string strTarget = GetReferenceText(5);
    const std::string strSource = GetReferenceText(7);
    const std::string strPrefix = StatementPrefix(cMark, iLevel);
    // When neither side has a field number, both are whole variables, and the line is written
    // without angle brackets and without any field lookup.
    if (lNumber(GetField(6)) == 0 && lNumber(GetField(9)) == 0)
        return WriteWork(strPrefix + " Set " + strTarget + " = " + strSource + "\r\n");
    JnObj* pTarget = pkGetReferencedObject(6, 1);
    if (!pTarget) return StatementFailure();
    std::string strLine =
        strPrefix + (fCast ? " Cast " : " Set ") + strTarget + "<" + NameOf(pTarget) + ">" + (fCast ? ", " : " = ");
    // CND and CON as the source mean a value and not a variable's field. The value is then in
    // field 10 and its qualifier in field 8, where other sources have their field in 9. Target
    // PAR<Status> with value Open gives "Set PAR<Status> = <Status.Open>".
    if (!fEqualNoCase(strSource, "CND") && !fEqualNoCase(strSource, "CON")) {
        JnObj* pSource = pkGetReferencedObject(9, 1);
        if (!pSource) return StatementFailure();
        strLine += strSource + "<" + NameOf(pSource) + ">\r\n";
    } else {
        const std::string strQualifier = GetField(8);
        JnObj* pValue = pkGetReferencedObject(10, 1);
        if (!pValue) return StatementFailure();
        strLine += ValueOperand(strQualifier, pValue) + "\r\n";
    }
    WriteWork(strLine);
}

void JnExtractImport::OperationStatement()
{
    if (!m_pFunction) return;
    ShowCreating("Opr");
    // An operation can span several records. Each adds its text from field 5 on, and nothing is
    // written until field 4 holds the single space of the last piece.
    m_strExpression += FromFifthField(m_strRecord);
    if (GetField(4) != " ") return;
    const std::string strOperation = m_strExpression;
    // Cleared before the level is checked, so a rejected statement cannot leave its text to the
    // next one.
    m_strExpression.clear();
    // Mark and level come from the last record, while the operands below are read from the joined
    // text.
    const char cMark = cGetActiveMark();
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    // Fields are counted from 1 in the joined text: target in 1 and 2, first operand in 3 to 5,
    // operator in 6, second operand in 7 to 9, rounding in 10. The pointer belongs to
    // strOperation, which must not change while it is in use.
    const char* psz = strOperation.c_str();
    const std::string strTarget = GetReferenceText(1, psz);
    JnObj* pTarget = pkGetReferencedObject(2, 1, '<', '>', psz);
    if (!pTarget) return StatementFailure();
    const std::string strFirst = GetReferenceText(3, psz);
    const std::string strFirstQualifier = GetField(4, '<', '>', psz);
    JnObj* pFirst = pkGetReferencedObject(5, 1, '<', '>', psz);
    if (!pFirst) return StatementFailure();
    const std::string strOperator = GetField(6, '<', '>', psz);
    const std::string strSecond = GetReferenceText(7, psz);
    const std::string strSecondQualifier = GetField(8, '<', '>', psz);
    JnObj* pSecond = pkGetReferencedObject(9, 1, '<', '>', psz);
    if (!pSecond) return StatementFailure();
    const int fRound = fEqualNoCase(GetField(10, '<', '>', psz), "R");
    // A value operand takes its text from the object and its scope; any other operand is a
    // variable with the field in angle brackets.
    auto operand = [](const std::string& strVariable, const std::string& strQualifier, JnObj* pObj) {
        if (fEqualNoCase(strVariable, "CON") || fEqualNoCase(strVariable, "CND"))
            return ValueOperand(strQualifier, pObj);
        return strVariable + "<" + NameOf(pObj) + ">";
    };
    WriteWork(StatementPrefix(cMark, iLevel) + " Set " + strTarget + "<" + NameOf(pTarget) + ">" +
              (fRound ? " ROUND= " : " = ") + operand(strFirst, strFirstQualifier, pFirst) + " " + strOperator + " " +
              operand(strSecond, strSecondQualifier, pSecond) + "\r\n");
}

void JnExtractImport::BlockNarrative()
{
    if (!m_pFunction) return;
    ShowCreating("BlkNar");
    m_strExpression += FromFifthField(m_strRecord);
    if (GetField(4) != " ") return;
    // Every piece's text belongs to the narrative, not only the first piece's.
    std::string strNarrative;
    // FromFifthField leaves the field brackets in the text, so they are stripped here. Pieces
    // "<Total of >" and "<lines>" become "Total of lines".
    for (char c : m_strExpression)
        if (c != '<' && c != '>') strNarrative += c;
    m_strExpression.clear();
    // A narrative line has no indent, mark or level, unlike a statement. A blank narrative writes
    // nothing.
    if (!fBlank(strNarrative)) WriteWork("(" + strNarrative + ")\r\n");
}

void JnExtractImport::TextStatement()
{
    if (!m_pFunction) return;
    static const char* const kKeywords[][2] = {{"COMMENT<", "Comment"},      {"SEQ<", "Seq"},
                                               {"EDITPOINT<", "Edit point"}, {"USERPOINT<", "User point"},
                                               {"GOSUB<", "Go Sub"},         {"EVENT<", "Event"}};
    // The single space stays as the keyword when no tag in the table matches.
    const char* pszKeyword = " ";
    for (const auto& k : kKeywords)
        if (fBeginsNoCase(m_strRecord, k[0])) pszKeyword = k[1];
    ShowCreating(pszKeyword);
    // Earlier pieces only collect text, and the line is written with the mark and level of the
    // last record.
    if (!fAppendCommentPiece()) return;
    const std::string strText = m_strComment;
    m_strComment.clear();
    const char cMark = cGetActiveMark();
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    // Only a comment is dropped when its text is blank. The other keywords are statements in
    // themselves and are written without text.
    if (fBeginsNoCase(m_strRecord, "COMMENT<") && fBlank(strText)) return;
    WriteWork(StatementPrefix(cMark, iLevel) + " " + pszKeyword + " " + strText + "\r\n");
}

void JnExtractImport::ExpressionStatement()
{
    if (!m_pFunction) return;
    ShowCreating("Compute");
    // Any tag other than the three conditions is written as an assignment.
    const char* pszKeyword = fBeginsNoCase(m_strRecord, "WHILE<")  ? "While"
                             : fBeginsNoCase(m_strRecord, "WHEN<") ? "When"
                             : fBeginsNoCase(m_strRecord, "IF<")   ? "If"
                                                                   : "Set";
    // The pieces are joined before conversion, so a reference or operator split between two
    // records, such as "{12" and "3}", is whole again when ConvertExpression sees it.
    m_strExpression += GetField(5);
    if (GetField(4) != " ") return;
    const std::string strExpression = m_strExpression;
    m_strExpression.clear();
    const char cMark = cGetActiveMark();
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    WriteWork(StatementPrefix(cMark, iLevel) + " " + pszKeyword + " " + ConvertExpression(strExpression) + "\r\n");
}

void JnExtractImport::CallStatement()
{
    if (!m_pFunction) return;
    const char cMark = cGetActiveMark();
    if (fBeginsNoCase(m_strRecord, "CALL<")) {
        ShowCreating("Call");
        const int iLevel = iGetLevel();
        if (!iLevel) return;
        JnObj* pCalled = pkGetReferencedObject(4, 1);
        if (!pCalled) return StatementFailure();
        // The statement entry reads a call by the function's own name; the line waits for
        // the call's bindings.
        WriteWork("");
        // The empty write just above puts out an earlier call that is still waiting; setting the
        // new line first would lose that one.
        m_strPendingCall = StatementPrefix(cMark, iLevel) + " Call " + NameOf(pCalled) + "\r\n";
        // Tells the first CALLPAR record of this call to write the "|0" line.
        m_fCallHeader = 1;
        return;
    }
    if (fBeginsNoCase(m_strRecord, "CALLPAR<")) {
        ShowCreating("CallPar");
        const int iLevel = iGetLevel();
        if (!iLevel) return;
        JnObj* pParameter = pkGetReferencedObject(6, 0);
        JnObj* pArgument = pkGetReferencedObject(8, 0);
        JnObj* pCalled = pkGetReferencedObject(9, 0);
        if (pParameter || pArgument) {
            pParameter = pkGetReferencedObject(6, 1);
            pArgument = pkGetReferencedObject(8, 1);
        }
        if (!pCalled) return void(ErrorLog(kMsgImportObjectNotFound, GetField(9).c_str(), m_strRecord.c_str()));
        // Binding lines are indented one tab deeper than the level in their own record.
        const std::string strTabs = GetIndent(iLevel + 1);
        std::string strParameter = GetReferenceText(5);
        std::string strArgument = GetReferenceText(7);
        if (fEqualNoCase(GetField(7), "CON") || fEqualNoCase(GetField(7), "CND")) strArgument.clear();
        std::string strLines;
        if (m_fCallHeader) strLines += strTabs + "|0 " + BindingObject(pCalled) + "\r\n";
        // Cleared after the first binding, so the called function is announced once for each call.
        m_fCallHeader = 0;
        strLines += strTabs + "|1 " + (strParameter.empty() ? "<none>" : strParameter) + "\r\n";
        strLines += strTabs + "|2 " + BindingObject(pParameter) + "\r\n";
        strLines += strTabs + "|3 " + (strArgument.empty() ? "<none>" : strArgument) + "\r\n";
        strLines += strTabs + "|4 " + BindingObject(pArgument) + "\r\n";
        strLines += strTabs + "|7 " + BindingObject(pCalled) + "\r\n";
        strLines += strTabs + "// \r\n";
        // The flag keeps the waiting call line back. With two CALLPAR records the file gets both
        // groups of bindings, and the call follows when the next text without the flag is written.
        return WriteWork(strLines, 1);
    }
    // An assignment from a call.
    const int fCast = fBeginsNoCase(m_strRecord, "CALLCAST<");
    ShowCreating(fCast ? "CallCast" : "CallSet");
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    JnObj* pSourceObj = pkGetReferencedObject(8, 1);
    if (!pSourceObj) return StatementFailure();
    // The source variable is the name of the object in field 8, with field 9 as its optional
    // suffix.
    const std::string strSource = GetNameWithSuffix(pSourceObj, 9);
    const std::string strTarget = GetReferenceText(5);
    const std::string strPrefix = StatementPrefix(cMark, iLevel);
    // As in AssignStatement, two zero field numbers mean whole variables, but here they are in
    // fields 7 and 10.
    if (lNumber(GetField(7)) == 0 && lNumber(GetField(10)) == 0)
        return WriteWork(strPrefix + " Set " + strTarget + " = " + strSource + "\r\n");
    JnObj* pTarget = pkGetReferencedObject(7, 1);
    if (!pTarget) return StatementFailure();
    std::string strLine =
        strPrefix + (fCast ? " Cast " : " Set ") + strTarget + "<" + NameOf(pTarget) + ">" + (fCast ? ", " : " = ");
    if (fEqualNoCase(strSource, "CND") || fEqualNoCase(strSource, "CON")) {
        JnObj* pValue = pkGetReferencedObject(11, 1);
        if (!pValue) return StatementFailure();
        strLine += GetField(6) + "<" + NameOf(pValue) + ">\r\n";
    } else {
        JnObj* pField = pkGetReferencedObject(10, 1);
        if (!pField) return StatementFailure();
        strLine += strSource + "<" + NameOf(pField) + ">\r\n";
    }
    WriteWork(strLine);
}

void JnExtractImport::VariableStatement()
{
    if (!m_pFunction) return;
    if (fBeginsNoCase(m_strRecord, "VARHDR<")) {
        ShowCreating("VarHdr");
        // A variable's header has two zeros where a parameter's header has its own and its scope's
        // surrogate. Headers and member lines carry no mark or level, so iGetLevel is not called
        // for them.
        return WriteWork("^0 0 " + GetReferenceText(2) + "\r\n");
    }
    if (fBeginsNoCase(m_strRecord, "VARDTL<")) {
        ShowCreating("VarDtl");
        JnObj* pField = pkGetReferencedObject(3, 1);
        if (!pField) return StatementFailure();
        return WriteWork(MemberLine(pField));
    }
    if (fBeginsNoCase(m_strRecord, "PARHDR<")) {
        ShowCreating("ParHdr");
        // Fields are counted differently by record type: the object is in field 1 for both
        // parameter records, but in field 3 for a variable's member.
        JnObj* pParameter = pkGetReferencedObject(1, 1);
        if (!pParameter) return StatementFailure();
        JnObj* pScope = pParameter->pobjGetScope();
        char sz[48];
        std::snprintf(sz, sizeof sz, "^%x %x ", static_cast<uint32_t>(pParameter->surGetSurrogate()),
                      static_cast<uint32_t>(pScope ? pScope->surGetSurrogate() : 0));
        return WriteWork(sz + NameOf(pParameter) + "\r\n");
    }
    if (fBeginsNoCase(m_strRecord, "PARDTL<")) {
        ShowCreating("ParDtl");
        JnObj* pField = pkGetReferencedObject(1, 1);
        if (!pField) return StatementFailure();
        return WriteWork(MemberLine(pField));
    }
    const char cMark = cGetActiveMark();
    if (fBeginsNoCase(m_strRecord, "MESSAGE<")) {
        ShowCreating("Msg");
        const int iLevel = iGetLevel();
        if (!iLevel) return;
        const std::string strVerb = GetField(5);
        JnObj* pMessage = pkGetReferencedObject(6, 1);
        if (!pMessage) return StatementFailure();
        const std::string strVariable = GetReferenceText(7);
        // The field is optional: when none is found the message is written without a variable, and
        // this is no failure.
        JnObj* pField = pkGetReferencedObject(8, 0);
        std::string strLine = StatementPrefix(cMark, iLevel) + " " + strVerb + " Message " + NameOf(pMessage);
        if (pField) strLine += ", " + strVariable + "<" + NameOf(pField) + ">";
        return WriteWork(strLine + "\r\n");
    }
    // "SUBSTRING<": four variable and field pairs.
    ShowCreating("Substring");
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    std::string strLine = StatementPrefix(cMark, iLevel) + " Substring ";
    // Reads the pairs 5 and 6, 7 and 8, 9 and 10, 11 and 12. The line is written after the loop,
    // so a field missing in the third pair leaves nothing of the statement behind.
    for (int n = 5; n <= 11; n += 2) {
        const std::string strVariable = GetReferenceText(n);
        JnObj* pField = pkGetReferencedObject(n + 1, 1);
        if (!pField) return StatementFailure();
        strLine += (n > 5 ? ", " : "") + strVariable + "<" + NameOf(pField) + ">";
    }
    WriteWork(strLine + "\r\n");
}

void JnExtractImport::KeywordStatement()
{
    if (!m_pFunction) return;
    static const char* const kKeywords[][2] = {
        {"BREAK<", "Break"}, {"RETURN<", "Return"}, {"COMMIT<", "Commit"},       {"ROLLBACK<", "Rollback"},
        {"ELSE<", "Else"},   {"CASE<", "Case"},     {"OTHERWISE<", "Otherwise"}, {"EXIT SUB<", "Exit Sub"}};
    const char* pszKeyword = nullptr;
    for (const auto& k : kKeywords)
        if (fBeginsNoCase(m_strRecord, k[0])) pszKeyword = k[1];
    // A record with none of these tags is passed over without a message.
    if (!pszKeyword) return;
    const char cMark = cGetActiveMark();
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    WriteWork(StatementPrefix(cMark, iLevel) + " " + pszKeyword + "\r\n");
}

void JnExtractImport::FurtherStatement()
{
    if (!m_pFunction) return;
    const char cMark = cGetActiveMark();
    if (fBeginsNoCase(m_strRecord, "GRIDOPR<")) {
        const int iLevel = iGetLevel();
        if (!iLevel) return;
        // Both fields are copied as text, so this statement has no object that could be missing.
        return WriteWork(StatementPrefix(cMark, iLevel) + " " + GetField(5) + " " + GetField(6) + "\r\n");
    }
    if (fBeginsNoCase(m_strRecord, "RTVVALNAM<")) {
        ShowCreating("Retrieve Field Value Name");
        const int iLevel = iGetLevel();
        if (!iLevel) return;
        // Two variable and field pairs, the source in fields 5 and 6 and the result in 7 and 8.
        // Both fields must be found before anything is written.
        const std::string strVariable = GetReferenceText(5);
        JnObj* pField = pkGetReferencedObject(6, 1);
        if (!pField) return StatementFailure();
        const std::string strResult = GetReferenceText(7);
        JnObj* pResult = pkGetReferencedObject(8, 1);
        if (!pResult) return StatementFailure();
        return WriteWork(StatementPrefix(cMark, iLevel) + " Retrieve Field Value Name " + strVariable + "<" +
                         NameOf(pField) + ">, " + strResult + "<" + NameOf(pResult) + ">\r\n");
    }
    // "NAME<": the object by its own name, then the text as the variable of the field.
    ShowCreating("Name");
    const int iLevel = iGetLevel();
    if (!iLevel) return;
    // With object Order, text TXT and field Title the line ends in "Name Order, TXT<Title>".
    JnObj* pObj = pkGetReferencedObject(5, 1);
    if (!pObj) return StatementFailure();
    const std::string strText = GetReferenceText(6);
    JnObj* pField = pkGetReferencedObject(7, 1);
    if (!pField) return StatementFailure();
    WriteWork(StatementPrefix(cMark, iLevel) + " Name " + NameOf(pObj) + ", " + strText + "<" + NameOf(pField) +
              ">\r\n");
}
