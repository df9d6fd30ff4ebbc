// The database-file generation objects: the trees of fields, arrays and elements built from the
// model, their types and checks, and copies that own what they copy.
#include "repository/genobj/jngendbf.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

// The base constructor has finished by now, so Init can read the field's properties. m_pPath is
// still null here, which makes Init start a path of its own.
JnGenDbfFld::JnGenDbfFld(JnObj* pField, JnQrySto* pStore) : JnGenFld(pField, pStore, 0, 1) { Init(); }

JnGenDbfFld::JnGenDbfFld(JnQryObj* pField) : JnGenFld(pField, 0, 1, 0) { Init(); }

// Lends the caller's path to Init, which takes no argument, so the new node can see the fields
// above it. The pointer is cleared afterwards because the path is a local of the outermost Init
// and ends with it.
JnGenDbfFld::JnGenDbfFld(JnQryObj* pField, Path& path) : JnGenFld(pField, 0, 1, 0), m_pPath(&path)
{
    Init();
    m_pPath = nullptr;
}

JnGenDbfFld::JnGenDbfFld(const JnGenDbfFld& other) : JnGenFld(other) { CopyOwned(other); }

JnGenDbfFld& JnGenDbfFld::operator=(const JnGenDbfFld& other)
{
    // Without this test DeleteOwned would free the very nodes that CopyOwned is about to read.
    if (this == &other) return *this;
    JnGenFld::operator=(other);
    DeleteOwned();
    CopyOwned(other);
    return *this;
}

JnGenDbfFld::~JnGenDbfFld() { DeleteOwned(); }

// Expects this object to own nothing yet, since copies are appended and m_pArray is overwritten.
// The copy constructors recurse down to the leaves.
void JnGenDbfFld::CopyOwned(const JnGenDbfFld& other)
{
    for (JnGenDbfFld* p : other.m_components) m_components.AddToTail(new JnGenDbfFld(*p));
    m_pArray = other.m_pArray ? new JnGenDbfArr(*other.m_pArray) : nullptr;
}

void JnGenDbfFld::DeleteOwned()
{
    for (JnGenDbfFld* p : m_components) delete p;
    m_components.FlushElems();
    delete m_pArray;
    m_pArray = nullptr;
}

void JnGenDbfFld::Init()
{
    if (m_pPath) {
        Build(*m_pPath);
        return;
    }
    Path path;
    Build(path);
}

void JnGenDbfFld::Build(Path& path)
{
    DeleteOwned();
    JnQryObj* pQry = pkGetQryPropObject();
    // A field already on the path would expand without end, so it stays a leaf. Returning before
    // AddToTail matters: the entry on the path belongs to the ancestor and must not be removed
    // here.
    if (!pQry || path.Has(pQry)) return;
    path.AddToTail(pQry);
    JnContainer<JnQryTrp> triples;
    // An occurrence number takes precedence over included fields. The components then stay empty,
    // and any included fields show up below the array's elements instead.
    if (iRanked(pk_VERB_FldOccursNbr, triples)) {
        m_pArray = new JnGenDbfArr(triples.PeekHead()->pkGetTarget(), path);
    } else {
        iRanked(pk_VERB_FldIncludesFld, triples);
        for (JnQryTrp* t : triples)
            if (t->pkGetTarget()) m_components.AddToTail(new JnGenDbfFld(t->pkGetTarget(), path));
    }
    // The path holds ancestors only, so a field used in two sibling branches is expanded in both.
    // If A includes B and C and both include D, D gets its full tree twice.
    path.Remove(pQry);
}

int JnGenDbfFld::iGetIncludedFields(JnContainer<JnGenDbfFld>& out)
{
    out.CopyContainer(m_components);
    return m_components.iGetLength();
}

int JnGenDbfFld::iGetAtomicFields(JnContainer<JnGenDbfFld>& out)
{
    // The leaves handed out are nodes of this tree, so the pointers last only until the tree is
    // rebuilt, assigned to or destroyed.
    out.FlushElems();
    out.SetTestUnique(0);
    AppendAtomicFields(out);
    return out.iGetLength();
}

void JnGenDbfFld::AppendAtomicFields(JnContainer<JnGenDbfFld>& out)
{
    // Three elements with two plain components each give six leaves. An array without elements
    // adds nothing, not even the field itself.
    if (m_pArray) {
        for (JnGenDbfFld* p : m_pArray->m_elements) p->AppendAtomicFields(out);
    } else if (m_components.iGetLength()) {
        for (JnGenDbfFld* p : m_components) p->AppendAtomicFields(out);
    } else {
        out.AddToTail(this);
    }
}

int JnGenDbfFld::fCheckObject()
{
    if (!JnGenObj::fCheckObject()) return 0;
    if (m_pArray) return m_pArray->fCheckObject();
    if (!m_components.iGetLength()) return fCheckAtomicField();
    // The loop goes on after a failure so that the remaining components are checked too.
    int fPass = 1;
    for (JnGenDbfFld* p : m_components)
        if (!p->fCheckObject()) fPass = 0;
    return fPass;
}

FldType JnGenDbfFld::eGetFieldType() { return m_pArray ? m_pArray->eGetArrayType() : JnGenFld::eGetFieldType(); }

FldPCType JnGenDbfFld::eGetFieldPCType()
{
    return m_pArray ? m_pArray->eGetArrayPCType() : JnGenFld::eGetFieldPCType();
}

int JnGenDbfFld::eGetFieldAS400Type(int fFlag)
{
    return m_pArray ? m_pArray->eGetArrayAS400Type() : JnGenFld::eGetFieldAS400Type(fFlag);
}

JnGenDbfArr::JnGenDbfArr(JnObj* pNumber, JnQrySto* pStore) : JnGenObj(pNumber, pStore, 0) { Init(); }

JnGenDbfArr::JnGenDbfArr(JnQryObj* pNumber) : JnGenObj(pNumber, 0, 0) { Init(); }

JnGenDbfArr::JnGenDbfArr(JnQryObj* pNumber, JnGenDbfFld::Path& path) : JnGenObj(pNumber, 0, 0), m_pPath(&path)
{
    Init();
    m_pPath = nullptr;
}

JnGenDbfArr::JnGenDbfArr(const JnGenDbfArr& other) : JnGenObj(other) { CopyOwned(other); }

JnGenDbfArr& JnGenDbfArr::operator=(const JnGenDbfArr& other)
{
    if (this == &other) return *this;
    JnGenObj::operator=(other);
    DeleteOwned();
    CopyOwned(other);
    return *this;
}

JnGenDbfArr::~JnGenDbfArr() { DeleteOwned(); }

void JnGenDbfArr::CopyOwned(const JnGenDbfArr& other)
{
    for (JnGenDbfFld* p : other.m_elements) m_elements.AddToTail(new JnGenDbfFld(*p));
}

void JnGenDbfArr::DeleteOwned()
{
    for (JnGenDbfFld* p : m_elements) delete p;
    m_elements.FlushElems();
}

void JnGenDbfArr::Init()
{
    if (m_pPath) {
        Build(*m_pPath);
        return;
    }
    JnGenDbfFld::Path path;
    Build(path);
}

// Uses the same path as the owning field, so an element that leads back to that field ends in a
// leaf.
void JnGenDbfArr::Build(JnGenDbfFld::Path& path)
{
    DeleteOwned();
    JnQryObj* pNumber = pkGetQueryObject();
    int iCount = pNumber ? std::atoi(pNumber->pszGetName()) : 0;
    if (iCount <= 0) return;
    JnContainer<JnQryObj> scoped;
    int n = pNumber->iQueryObjects(scoped, pk_TYPE_Field, nullptr, 1);
    std::vector<std::pair<int, JnQryObj*>> fields;
    for (JnQryObj* pField : scoped) {
        int i = std::atoi(pField->pszGetName());
        // With no more scoped fields than occurrences all are kept, whatever their names. With a
        // count of 3 and fields 1 to 5, only 1 to 3 pass.
        if (n <= iCount || (i > 0 && i <= iCount)) fields.emplace_back(i, pField);
    }
    // A name that is not a number reads as 0 and sorts to the front; equal numbers keep the
    // query's order.
    std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [i, pField] : fields) m_elements.AddToTail(new JnGenDbfFld(pField, path));
}

int JnGenDbfArr::iGetFieldElements(JnContainer<JnGenDbfFld>& out)
{
    out.CopyContainer(m_elements);
    return m_elements.iGetLength();
}

int JnGenDbfArr::fCheckObject()
{
    if (!JnGenObj::fCheckObject()) return 0;
    JnGenDbfFld* pFirst = m_elements.PeekHead();
    // The first element stands for the whole array; the others are not checked.
    return pFirst ? pFirst->fCheckObject() : 1;
}

FldType JnGenDbfArr::eGetArrayType()
{
    JnGenDbfFld* pFirst = m_elements.PeekHead();
    return pFirst ? pFirst->eGetFieldType() : FLD_CHARACTER;
}

FldPCType JnGenDbfArr::eGetArrayPCType()
{
    JnGenDbfFld* pFirst = m_elements.PeekHead();
    return pFirst ? pFirst->eGetFieldPCType() : PC_CHARACTER;
}

int JnGenDbfArr::eGetArrayAS400Type()
{
    // If the first element is itself an array, the call descends again until a field without an
    // array answers.
    JnGenDbfFld* pFirst = m_elements.PeekHead();
    return pFirst ? pFirst->eGetFieldAS400Type(1) : AS_CHARACTER;
}

JnGenQlfDbfFld::JnGenQlfDbfFld(JnGenObj* pField, JnGenObj* pQualifier, JnObj* pAttribute, JnQrySto* pStore)
    : JnGenObj(pAttribute, pStore, 0), m_pField(pField), m_pQualifier(pQualifier)
{
}

JnGenQlfDbfFld::JnGenQlfDbfFld(JnGenObj* pField, JnGenObj* pQualifier, JnQryObj* pAttribute)
    : JnGenObj(pAttribute, 0, 0), m_pField(pField), m_pQualifier(pQualifier)
{
}

// Neither pointer is deleted here. Copies share both, so the field and qualifier must outlive each
// copy that is still used.
JnGenQlfDbfFld::~JnGenQlfDbfFld() = default;
