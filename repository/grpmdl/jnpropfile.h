// The triple file "prop.dat" of a group model: the triples of each object as one run of
// 74-byte records, each triple followed by its continuation triples, depth first.
#pragma once

#include "repository/lclmdl/jnmdlfile.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rytypes.h"

class JnGrpMdl;
class JnObj;
class JnObjRecord;
class JnTriple;
class JnVerb;

class JnPropertyFile : public JnFileDesc {
public:
    // Opens the model's "prop.dat" for update with a nonzero mode, for reading otherwise.
    JnPropertyFile(IoMode eMode, JnGrpMdl* pMdl);
    int OpenOk() const { return fIsOpen(); }
    // Appends the run of the object's triples and points the object at it; 1 on success.
    int bOutputProps(JnObj* pObj);
    // Reads the object's triples into it; 1 on success.
    int bReadTriples(JnObj* pObj);

private:
    int bOutputProp(JnTriple* pTriple, int fFirst);
    int bReadTriple(JnObj* pParent);
    int fSkipTrpl(JnObjRecord& record, JnObj* pSource, JnVerb* pVerb);
    int fSkipContins(JnObjRecord& record);

    JnGrpMdl* m_pMdl;
    JnObj* m_pObj = nullptr;
    LONG m_alReserved[4] = {};
    int m_nNegatives = 0;
    // The place of the next record in the run being read, from 1.
    LONG m_lPlace = 0;
};
