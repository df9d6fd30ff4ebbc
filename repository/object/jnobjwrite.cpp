// Writing an object with its triples into the object zone of a model file being saved:
// which objects and triples are written, and in which order.
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

int JnObj::fSave(JnFileDesc& file)
{
    // A new object deleted before any save never reached a file, unless an object that
    // replaced it still needs the link.
    if (fIsNewObject() && !fIsStored()) {
        LONG surBy = surGetReplacedBy();
        if (!pkGetObjType() || surBy == 0 || !pkGetObjType()->FindObject(surBy)) return 1;
    }
    if (!fWriteObject(file)) return 0;
    return fSaveProperties(file, 0);
}

int JnObj::fSaveProperties(JnFileDesc& file, int)
{
    // Each record takes its target's surrogate: asked for together, the targets, which lie
    // anywhere in memory, come in at once rather than one after the other.
    for (JnTriple* pTriple = pkGetTriples(); pTriple; pTriple = pTriple->pkNext())
        __builtin_prefetch(pTriple->pobjGetTarget());
    bool fFirst = true;
    for (JnTriple* pTriple = pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
        // A deleted triple the group model knows goes with the file while it carries the
        // change; a new one that was deleted is dropped.
        int fStored = pTriple->JnObjRecord::fIsStored();
        if (!((!pTriple->fIsNewObject() || fStored) && (pTriple->fIsModified() || fStored))) continue;
        pTriple->SetStartProps(fFirst ? 1 : 0);
        fFirst = false;
        if (!pTriple->fSaveTriple(file)) return 0;
    }
    return 1;
}

int JnTriple::fSaveTriple(JnFileDesc& file)
{
    if (!fWriteTriple(file)) return 0;
    for (JnTriple* pTriple = pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
        // Only the first triple record after an object opens its properties.
        pTriple->SetStartProps(0);
        if (!pTriple->fSaveTriple(file)) return 0;
    }
    return 1;
}
