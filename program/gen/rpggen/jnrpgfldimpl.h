// How a field that RPG cannot use directly is reached: an array element through a computed
// index, an array of structures, a numeric or date array, a character field over 256 bytes
// (RPG only), a date or time of a view file. The implementation decides the form, names its
// work fields, writes their definitions and the moves around each operation that uses the
// field. Made and owned by the field object.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

class JnGenRPGFld;
class JnRPGDDSFld;
class JnRPGGeneratorBase;

// The implementation flags.
constexpr int kRPGImplPlain = 1;
constexpr int kRPGImplLong = 2;
constexpr int kRPGImplIndexed = 4;
constexpr int kRPGImplElement = 8;
constexpr int kRPGImplLongArray = 16;
constexpr int kRPGImplElementAsChar = 32;

class JnRPGFldImpl {
public:
    explicit JnRPGFldImpl(JnGenRPGFld* pField);
    // The implementation of a DDS copy of pBase's field: its flags, and a work field of its
    // own for a numeric, date or time leaf field or a long one.
    JnRPGFldImpl(const JnRPGFldImpl* pBase, JnRPGDDSFld* pDDSField);
    JnRPGFldImpl(const JnRPGFldImpl&) = delete;
    JnRPGFldImpl& operator=(const JnRPGFldImpl&) = delete;

    int iGetFlags() const { return m_fFlags; }
    int fIsWorkOwner() const { return m_fWorkOwner; }
    const RyString& rkGetWork() const { return m_strWork; }
    JnGenRPGFld* pkGetField() const { return m_pField; }

    // The first implementation from this one up the field's parents that owns work fields,
    // and the first such owner whose field is an array; null when there is none.
    JnRPGFldImpl* pkGetWorkOwner();
    JnRPGFldImpl* pkGetArrayImpl();

    // The position's work name (0 factor 1, 1 factor 2, 2 result), and the element work name
    // of a numeric or date array; each marks the position used on the containing array.
    const RyString& rsGetOperandName(int iOperand);
    const RyString& rsGetOperandName2(int iOperand);
    int fIsOperandUsed(int iOperand);
    int fIsOperandSet(int iOperand);
    // The text written for the field in the position (iForm as the field's name forms; 3 the
    // conversion work field) into the buffer (256 bytes).
    char* pszGetOperandText(char* pszBuf, int iOperand, int iForm);
    // The loads before an operation uses the field in the position (pIndex: the element's
    // index field), and the store-back after one that produced into its result work field.
    void GenOperandAccess(int iOperand, int iForm, JnGenRPGFld* pIndex);
    void PrepareOperand(int iForm, JnGenRPGFld* pIndex);
    // The array definitions of the work fields (pDone collects the fields defined whole).
    void GenWorkDefinitions(JnContainer<JnGenRPGFld>* pDone, int fOperand, int iOperand, int iForm);
    // The moves between the field and its conversion work field: store the work field into
    // the field, load the field into the work field.
    void GenStoreWork();
    void GenLoadWork();

    // The shared names of the positions: substring work fields, those of graphic fields, the
    // indexes of indexed arrays; "?????" outside 0 to 2.
    static const char* pszSubstringName(int iOperand, int fGraphic);
    static const char* pszIndexName(int iOperand);

private:
    void InitFlags();
    RyString NewName();
    // The field's name in the form, and the element text "ARR,N" (RPG) or "ARR(N)" (RPG IV).
    RyString Name(int iForm);
    RyString ElementText(int iForm, const char* pszIndex);
    const char* pszSubstring(int iOperand);
    // The index field's text as factor 2.
    static RyString IndexText(JnGenRPGFld* pIndex);
    // OCUR of "N" on the position's work structure; the byte offset of element "N" of
    // length iLength into "N".
    void GenOccurrence(JnRPGFldImpl* pArray, int iOperand);
    void GenOffset(JnGenRPGFld* pIndex, int iLength);
    void GenElementMove(JnRPGFldImpl* pArray, int iOperand, int iForm);
    void MoveWork(int fStore);
    // The conversion work field's definition, written once, when the member first names it.
    void DeclareWork();
    // A DDS field of a panel or report whose region exists and whose shown width is above 0.
    int fIsShownDeviceField();

    JnRPGGeneratorBase* m_pGenerator = nullptr;
    JnGenRPGFld* m_pField = nullptr;
    int m_fFlags = 0;
    int m_fWorkOwner = 0;
    RyString m_strOperand[3];
    int m_fUsed[3] = {};
    int m_fLoaded[3] = {};
    RyString m_strElem[3];
    RyString m_strWork;
    int m_fWorkDeclared = 0;
};
