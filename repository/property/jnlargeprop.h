// A large property: bulk content of one model object (an action diagram, a layout, a
// narrative, a picture...) with its 62-byte header. Its data lies in the local model file
// or in the model's temporary property file; a change never rewrites data in place but
// appends it to the temporary file. The body operations are the program's: the repository
// obtains every property through the callback object.
#pragma once

#include "repository/lclmdl/jnmdlfile.h"
#include "repository/property/jnloadprop.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

class JnObj;
class JnAliasTbl;
class RyString;
class Bitmap;
class IUnknown;
using HBITMAP = Bitmap*;

class JnLargeProperty;

// A property moved by a save, with the place its data had before, so that a failed save
// can point it back.
struct TmpLP {
    JnLargeProperty* pProp;
    LONG lDiskAddr;
    int fInTmpFile;
};

// The moved properties of one save; the list owns its entries.
class JnTmpLPList : public JnContainer<TmpLP> {
public:
    JnTmpLPList() = default;
    JnTmpLPList(const JnTmpLPList&) = delete;
    JnTmpLPList& operator=(const JnTmpLPList&) = delete;
    ~JnTmpLPList() { FlushData(); }
};

class JnLargeProperty {
public:
    // A new, empty property of the owner (length 0, current user, now, V.501).
    JnLargeProperty(PropType eType, JnObj* pOwner);
    // A property read from a model file; its data starts at the disk address.
    JnLargeProperty(const LoadProp& header, LONG lDiskAddr, JnObj* pOwner);
    JnLargeProperty(const JnLargeProperty&) = delete;
    JnLargeProperty& operator=(const JnLargeProperty&) = delete;
    // The owner deletes its properties.
    virtual ~JnLargeProperty();

    // The body operations, by the kind of the property's data.
    virtual int fHasContent() = 0;
    // A new text (delete[] it), or null when the property has none.
    virtual char* pszGetText() = 0;
    virtual int fSetText(const char* pszText, LONG lLength) = 0;
    virtual HBITMAP hGetPicture(RyString& strName, int i1, int i2, int i3) = 0;
    virtual int fSetPicture(IUnknown** ppObject, RyString& strName) = 0;
    // A new copy of the 16-byte block of an expiry date (delete[] it), or null.
    virtual void* pGetDataBlock() = 0;
    virtual int fSetDataBlock(const unsigned char* pbData) = 0;

    // The owner's chain.
    JnLargeProperty* Next() const { return m_pNext; }
    void SetNext(JnLargeProperty* pNext) { m_pNext = pNext; }

    // The header.
    LoadProp& GetLoadProp() { return m_header; }
    PropType pkGetObjType() const { return m_header.ePropType(); }
    int fMatch(PropType eType) const { return m_header.eType == eType; }
    int ObjectType() const { return m_header.iObjType; }
    LONG& surGetSurrogate() { return m_header.surOwner; }
    LONG pkGetUser() const { return m_header.surUser; }
    int bDeleted() const { return m_header.iDeleted; }
    int16_t& fIsModified() { return m_header.iModified; }
    LONG& iGetLength() { return m_header.lLength; }
    LONG& SurrogateShift() { return m_header.lShift; }
    LONG& rsurGetChangeNumber() { return m_header.surChange; }
    LONG GetModDate() const { return m_header.lModDate; }

    // Where the data lies.
    LONG lGetDiskAddr() const { return m_lDiskAddr; }
    int fIsInTmpFile() const { return m_fInTmpFile; }

    JnObj* pobjGetObject() const { return m_pOwner; }
    void ReSetObject(JnObj* pOwner) { m_pOwner = pOwner; }
    JnAliasTbl* pGetAliasTbl() const { return m_pAliasTbl; }

    // Change number of the update that carried the property; the first one is also its
    // create number.
    void SetChangeNumber(LONG lChange);
    // The shift of the temporary surrogates in the data; set only once.
    void SetShift(LONG lShift);
    void SetDeleted();
    void SetModified();
    // Empty again for reuse; type, owner, user, numbers and dates stay.
    void ReInit();
    void ReSetTmpAddr(const TmpLP* pTmp);

    // Whether the owner may be edited; the owner reports why not.
    int fCanEdit(int fReport);
    int fCheckCanEdit() { return fCanEdit(1); }

    // Opens the data: for reading, positioned at its first byte; for writing, at the end
    // of the temporary file, where the new data will lie.
    int fOpen(JnFileDesc& file, IoMode eMode);
    // Writes the property as one record into the current zone of a model file being saved;
    // the data is read through the source, which serves a whole run of properties.
    int fSave(JnMDLFile* pFile, JnFileDesc& source);
    // Writes the record at the file's position.
    int SaveToFD(JnFileDesc& dest);
    // Takes the header and the next data-length bytes of the source into the temporary file.
    int CopyFromJNModel(const LoadProp& header, JnFileDesc& source);
    // Reads the whole data into the buffer; null when there is none or it cannot be read.
    char* pGetBody(char* pBuf);

    // An action diagram, panel or report that was never written in the stored format.
    int fPreRel200ADorPNL() const;
    // Selects the alias table of the owner's model, through which surrogates in the data map.
    JnAliasTbl* pReSetAliasTbl();

    static int ReSetLPhdrVer(LoadProp& header) { return ::ReSetLPhdrVer(header); }
    static int fReMaskLoadProp(LoadProp& header, JnAliasTbl* pTable) { return ::fReMaskLoadProp(header, pTable); }

protected:
    // Refreshes the header's owner surrogate from the owner.
    void RefreshOwnerSur();

    JnLargeProperty* m_pNext = nullptr;
    LoadProp m_header;
    LONG m_lDiskAddr = 0;
    int m_fInTmpFile = 0;
    JnObj* m_pOwner;
    // Kept by implementations: set once the data was read, cleared when it is written.
    int m_fDataRead = 0;
    JnAliasTbl* m_pAliasTbl = nullptr;
};

// The base of the accessors through which the action diagram and panel libraries attach
// the structured data of an object's large property.
class JnLargePropertyDataAccessor {
public:
    explicit JnLargePropertyDataAccessor(JnObj* pOwner) : m_pOwner(pOwner) {}
    JnLargePropertyDataAccessor(const JnLargePropertyDataAccessor&) = delete;
    JnLargePropertyDataAccessor& operator=(const JnLargePropertyDataAccessor&) = delete;
    virtual ~JnLargePropertyDataAccessor();

    virtual int fUpgrade();
    virtual int fNeedsUpgrade();
    virtual int fUpgradeLargeProperty(int iArg);
    virtual void* pkCreateDataInstance(int iArg1, int iArg2);
    virtual void DeleteDataInstance(int iArg);
    virtual void FlushUnusedDataInstance();

    WORD wGetUsage() const { return m_wUsage; }
    // The usage of an accessor that may be missing: 0 for none.
    static WORD wGetUsage(const JnLargePropertyDataAccessor* pAccessor)
    {
        return pAccessor ? pAccessor->wGetUsage() : 0;
    }
    JnObj* pobjGetObject() const { return m_pOwner; }

protected:
    JnObj* m_pOwner;
    WORD m_wUsage = 0;
};
