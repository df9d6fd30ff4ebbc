// Stored object references inside large-property data.
#include "repository/property/jnadstoredobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/rybytes.h"

// Turns an object into a type id and surrogate that can lie in property data, and back. Store also
// marks the object as referenced; after FromBytes, pkLoad maps the surrogate through the property
// and asks the type for the object.
void JnADStoredObj::Store(JnObj* const pObj)
{
    if (!pObj) {
        m_iTypeId = 0;
        m_sur = 0;
        return;
    }
    pObj->Reference();
    m_iTypeId = static_cast<int16_t>(pObj->iGetTypeId());
    m_sur = pObj->surGetSurrogate();
}

JnObj* JnADStoredObj::pkLoad(JnLargeProperty* const pProp)
{
    if (m_iTypeId == 0 || m_sur == 0) return nullptr;
    // Both steps change m_sur itself, so surGetSurrogate returns the mapped number afterwards.
    // With a shift of -10, a surrogate of -3 becomes -13; a shift of -1 means none was set.
    if (pProp) {
        if (JnAliasTbl* pTable = pProp->pGetAliasTbl())
            if (!fReMaskSur(&m_sur, pTable)) return nullptr;
        // A number not yet made permanent moves with the renumbering of its property.
        if (m_sur < 0 && pProp->SurrogateShift() != -1) m_sur += pProp->SurrogateShift();
    }
    JnMetaData* pMeta = Meta();
    JnObjType* pType = pMeta ? pMeta->pkGetType(m_iTypeId) : nullptr;
    return pType ? pType->FindStoredObject(m_sur) : nullptr;
}

void JnADStoredObj::ToBytes(uint8_t* pb) const
{
    RyPutLE16(pb, m_iTypeId);
    RyPutLE32(pb + 2, m_sur);
}

void JnADStoredObj::FromBytes(const uint8_t* pb)
{
    m_iTypeId = RyGetLE16s(pb);
    m_sur = RyGetLE32s(pb + 2);
}
