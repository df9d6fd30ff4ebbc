// Large properties: header upkeep, opening their data, saving them into model files,
// and the base data accessor.
#include "repository/property/jnlargeprop.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryctime.h"

#include <cstdint>

namespace {
// Keeps a large property's header in step with its owner and tracks whether its data lies in the
// model file or the temporary property file. Opening for writing moves the data's address to the
// end of the temporary file; reading follows the address and the in-temporary flag. A save copies
// the data into the new model file and notes the former place in the local model's list, from
// which ReSetTmpAddr can restore it.
const char kSource[] = "Src\\Property\\Long";

LONG NowSeconds() { return RyCTime().GetSeconds(); }

} // namespace

JnLargeProperty::JnLargeProperty(PropType eType, JnObj* pOwner) : m_pOwner(pOwner)
{
    m_header = LoadProp{};
    m_header.eType = eType;
    if (pOwner) {
        m_header.surOwner = pOwner->surGetSurrogate();
        m_header.iObjType = static_cast<int16_t>(pOwner->iGetTypeId());
    }
    m_header.surUser = CurrentUser();
    // -1 stands for no shift yet; SetShift replaces just this value.
    m_header.lShift = -1;
    m_header.iLive = 1;
    m_header.lModDate = NowSeconds();
    ::ReSetLPhdrVer(m_header);
    pReSetAliasTbl();
}

JnLargeProperty::JnLargeProperty(const LoadProp& header, LONG lDiskAddr, JnObj* pOwner)
    : m_header(header), m_lDiskAddr(lDiskAddr), m_pOwner(pOwner)
{
    RefreshOwnerSur();
    pReSetAliasTbl();
}

JnLargeProperty::~JnLargeProperty() = default;

void JnLargeProperty::RefreshOwnerSur()
{
    if (m_pOwner) m_header.surOwner = m_pOwner->surGetSurrogate();
}

void JnLargeProperty::SetChangeNumber(LONG lChange)
{
    m_header.surChange = lChange;
    // A create number of 0 means no update has carried the property, which fSave relies on to
    // leave out its deletion.
    if (m_header.surCreate == 0) m_header.surCreate = lChange;
    RefreshOwnerSur();
}

void JnLargeProperty::SetShift(LONG lShift)
{
    if (m_header.lShift == -1) m_header.lShift = lShift;
    RefreshOwnerSur();
}

void JnLargeProperty::SetDeleted()
{
    // Nothing is unlinked or erased here; the mark goes out with the header when fSave writes the
    // record.
    m_header.iDeleted = 1;
    m_header.iModified = 1;
    if (m_pOwner) m_pOwner->SetModified();
}

void JnLargeProperty::SetModified()
{
    // Narratives, pictures and expiry dates do not make their owner a modified object.
    PropType eType = pkGetObjType();
    JnLocalMdl* pMdl = Mdl();
    if (pMdl && m_pOwner && pMdl->GetAutoLog() && pMdl->GetLogList() && eType != LP_NARRATIVE && eType != LP_PICTURE &&
        eType != LP_EXPIRYDATE)
        pMdl->LogModified(m_pOwner);
    m_header.iModified = 1;
    m_header.lModDate = NowSeconds();
}

void JnLargeProperty::ReInit()
{
    m_header.lShift = -1;
    m_header.iDeleted = 0;
    m_header.lLength = 0;
    m_lDiskAddr = 0;
    m_fInTmpFile = 0;
    m_fDataRead = 0;
    pReSetAliasTbl();
}

void JnLargeProperty::ReSetTmpAddr(const TmpLP* pTmp)
{
    if (!pTmp) return;
    m_lDiskAddr = pTmp->lDiskAddr;
    m_fInTmpFile = pTmp->fInTmpFile;
}

int JnLargeProperty::fCanEdit(int fReport) { return m_pOwner && m_pOwner->fCanEdit(fReport, 1) ? 1 : 0; }

int JnLargeProperty::fOpen(JnFileDesc& file, IoMode eMode)
{
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT(pMdl, return 0);
    if (eMode == IO_WRITE) {
        if (!fCanEdit(1)) return 0;
        // New data always goes to the end of the temporary file; older runs stay as they are.
        const char* pszTmp = pMdl->LPTmpFile();
        // Mode r+b needs an existing file, so the file is touched first. The members change after
        // the steps that can fail, so a refused write leaves the old data reachable.
        if (!fJnTouchFile(pszTmp) || !file.fOpen(pszTmp, "r+b") || !file.fSeek(0, SEEK_END)) return 0;
        LONG lEnd = file.Where();
        if (lEnd < 0) return 0;
        m_lDiskAddr = lEnd;
        m_fInTmpFile = 1;
        SetModified(); // also dates the change
        if (m_pOwner) m_pOwner->SetModified();
        // The old shift belonged to the old data; with -1, SetShift can take a new one.
        m_header.lShift = -1;
        return 1;
    }
    const char* pszPath = m_fInTmpFile ? pMdl->LPTmpFile() : pMdl->ModelPath();
    // A file already open on the right path is reused, compared without regard to case; the seek
    // below places it for this property.
    if (!file.fIsOpen() || RyStrCmpI(file.pszGetName(), pszPath) != 0) {
        if (!file.fOpen(pszPath, "rb")) return 0;
    }
    if (!file.fSeek(m_lDiskAddr)) return 0;
    pReSetAliasTbl();
    return 1;
}

int JnLargeProperty::fSave(JnMDLFile* pFile, JnFileDesc& source)
{
    // A property that never reached the group model needs no record of its deletion.
    if (m_header.iDeleted && m_header.surCreate == 0) return 1;
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT(pFile && pMdl, return 0);
    // An empty property has no data to read: a model never saved has no file to open.
    if (m_header.lLength > 0 && !fOpen(source, IO_READ)) return 0;
    // The former place is noted after the source is open and before the flag and address change,
    // as both steps need the old values. Data of 80 bytes at 500 in the temporary file, saved as a
    // record at 1000, is noted as 500 and 1; its address becomes 1062, past the 62-byte header.
    pMdl->TmpLPs().AddToTail(new TmpLP{this, m_lDiskAddr, m_fInTmpFile});
    m_fInTmpFile = 0;
    RefreshOwnerSur();
    pFile->NextItem();
    m_header.SetStoredFormat();
    uint8_t abHeader[LoadProp::kLen];
    m_header.ToBytes(abHeader);
    if (!pFile->fWrite(abHeader, LoadProp::kLen)) return 0;
    m_lDiskAddr = pFile->Where();
    return m_header.lLength > 0 ? source.fFdCopy(pFile->Fd(), m_header.lLength) : 1;
}

int JnLargeProperty::SaveToFD(JnFileDesc& dest)
{
    // Unlike fSave, this leaves the property's address and in-temporary flag as they are, so later
    // reads still use the former place.
    JnFileDesc source;
    if (m_header.lLength > 0 && !fOpen(source, IO_READ)) return 0;
    RefreshOwnerSur();
    uint8_t abHeader[LoadProp::kLen];
    m_header.ToBytes(abHeader);
    if (!dest.fWrite(abHeader, LoadProp::kLen)) return 0;
    return m_header.lLength > 0 ? source.fFdCopy(dest, m_header.lLength) : 1;
}

int JnLargeProperty::CopyFromJNModel(const LoadProp& header, JnFileDesc& source)
{
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT(pMdl, return 0);
    JnFileDesc tmp;
    if (!tmp.fOpen(pMdl->LPTmpFile(), "ab") || !tmp.fSeek(0, SEEK_END)) return 0;
    LONG lEnd = tmp.Where();
    if (lEnd < 0 || !source.fFdCopy(tmp, header.lLength)) return 0;
    // The header and address are taken after the copy has succeeded, so a failed copy leaves the
    // property as it was.
    m_header = header;
    m_lDiskAddr = lEnd;
    m_fInTmpFile = 1;
    return 1;
}

char* JnLargeProperty::pGetBody(char* pBuf)
{
    // The buffer must hold lLength bytes; no terminating zero is added here.
    if (!pBuf || m_header.lLength <= 0) return nullptr;
    JnFileDesc file;
    if (!fOpen(file, IO_READ) || !file.fRead(pBuf, m_header.lLength)) return nullptr;
    return pBuf;
}

int JnLargeProperty::fPreRel200ADorPNL() const
{
    PropType eType = pkGetObjType();
    return (eType == LP_ACTIONDIAGRAM || eType == LP_PANEL || eType == LP_REPORT) && !m_header.fStoredFormat();
}

JnAliasTbl* JnLargeProperty::pReSetAliasTbl()
{
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT(pMdl && m_pOwner, return nullptr);
    LONG sur = m_pOwner->surGetSurrogate();
    // A positive surrogate carries its model's id in the high byte; a temporary one, such as -3,
    // takes the group model's id.
    int iId = sur > 0 ? GetHighByte(sur) : pMdl->iGetGrpMdlId();
    m_pAliasTbl = pMdl->pSetCurAliasTbl(iId);
    return m_pAliasTbl;
}

JnLargePropertyDataAccessor::~JnLargePropertyDataAccessor() { m_wUsage = 0; }
// The base answers for data that needs no upgrade: upgrading succeeds at once and no data instance
// is made.
int JnLargePropertyDataAccessor::fUpgrade() { return 1; }
int JnLargePropertyDataAccessor::fNeedsUpgrade() { return 0; }
int JnLargePropertyDataAccessor::fUpgradeLargeProperty(int) { return 1; }
void* JnLargePropertyDataAccessor::pkCreateDataInstance(int, int) { return nullptr; }
void JnLargePropertyDataAccessor::DeleteDataInstance(int) {}
void JnLargePropertyDataAccessor::FlushUnusedDataInstance() {}
