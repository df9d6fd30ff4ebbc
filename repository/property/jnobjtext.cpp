// The texts and pictures of model objects through their large properties, their latest
// modification date, and the lines of the model-translation export files.
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnpicture.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryguicore/rytextctl.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryctime.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Reads and writes an object's texts and pictures through its large properties, works out its
// latest modification date and prints its export lines. Reads try the object's own property first
// and then a temporary JnGenObj, which also serves requests for inherited data. LoadToBuf hands
// over a new buffer, which its callers here hold in a unique_ptr. Saves go through
// pkGetLargeProperty, which may create a property or revive a deleted one, so SaveFromBuf first
// checks whether the text differs. The export writers print nothing for an object that lacks a
// surrogate, an ID name or a display name.
const char kSource[] = "Src\\Object\\Object";

// The width the stored name is padded to in an export line.
constexpr size_t kNameColumn = 32;

// An ID name of blanks is none.
bool HasIDName(const JnObjType* pType)
{
    // A missing type counts as having no name, so callers pass pkGetObjType() without a check of
    // their own.
    if (!pType) return false;
    for (const char* p = pType->IDName(); *p; ++p)
        if (*p != ' ') return true;
    return false;
}

// One line of an export file: the text with its backslashes, line feeds and carriage
// returns written as escapes. Windows-1252 has no double-byte lead bytes to pass over.
std::string Escaped(const char* pszText)
{
    std::string str;
    for (const char* p = pszText; *p; ++p) {
        // The backslash itself must be escaped: a backslash followed by the letter n in the text
        // becomes two backslashes and n, which stays distinct from a line feed.
        switch (*p) {
        case '\\': str += "\\\\"; break;
        case '\n': str += "\\n"; break;
        case '\r': str += "\\r"; break;
        default: str += *p;
        }
    }
    return str;
}
} // namespace

// Texts.

char* JnObj::LoadToBuf(PropType eType, int fInherited)
{
    // An own property that yields no text does not end the search; it falls through to the
    // JnGenObj below.
    if (!fInherited) {
        if (JnLargeProperty* pOwn = pkFindLargeProperty(eType, 1))
            if (char* pszText = pOwn->pszGetText()) return pszText;
    }
    JnGenObj gen(this, nullptr, 0);
    JnLargeProperty* pProp = fInherited ? gen.pkGetInheritedLargeProperty(eType) : gen.pkGetLargeProperty(eType);
    // The text is fetched while gen still exists. The buffer passes to the caller, who frees it
    // with delete[].
    return pProp ? pProp->pszGetText() : nullptr;
}

int JnObj::LoadToCtrl(PropType eType, TextControl* pCtrl, int fInherited)
{
    RY_ASSERT(pCtrl, return 0);
    // Clearing first keeps the text of a previously shown object from staying when this one has
    // none, which still counts as success.
    pCtrl->SetText("");
    std::unique_ptr<char[]> pText(LoadToBuf(eType, fInherited));
    if (pText) pCtrl->SetText(pText.get());
    return 1;
}

int JnObj::SaveFromBuf(PropType eType, const char* pszText, LONG lLength)
{
    const char* pszNew = pszText ? pszText : "";
    std::unique_ptr<char[]> pPresent(LoadToBuf(eType, 0));
    // Unchanged text is not written, so it neither creates a property nor needs edit rights. With
    // no present text, an empty new one counts as unchanged. Text that LoadToBuf found through
    // JnGenObj counts as present too.
    if (pPresent ? std::strcmp(pPresent.get(), pszNew) == 0 : !*pszNew) return 1;
    // This overload checks for edit permission; a null result means the property cannot be had or
    // created, and the save returns 0.
    JnLargeProperty* pProp = pkGetLargeProperty(eType);
    return pProp ? pProp->fSetText(pszNew, pszText ? lLength : 0) : 0;
}

int JnObj::SaveFromCtrl(PropType eType, TextControl* pCtrl)
{
    RY_ASSERT(pCtrl, return 0);
    RyString strText = pCtrl->GetText();
    // The added one counts the terminating zero, so a text of 3 characters is saved as 4 bytes and
    // an emptied control as 1.
    return SaveFromBuf(eType, strText, pCtrl->GetTextLen() + 1);
}

int JnObj::fHasRealLP(PropType eType)
{
    // Only the object's own property counts here, and a deleted one is passed over.
    JnLargeProperty* pProp = pkFindLargeProperty(eType, 1);
    return pProp && pProp->fHasContent() ? 1 : 0;
}

int JnObj::fHasInheritedLP(PropType eType)
{
    JnGenObj gen(this, nullptr, 0);
    return gen.fHasInheritedLP(eType);
}

JnLargeProperty* JnObj::pkGetInheritedLargeProperty(PropType eType)
{
    JnGenObj gen(this, nullptr, 0);
    return gen.pkGetInheritedLargeProperty(eType);
}

// Pictures.

HBITMAP JnObj::LoadPicture(RyString& strName, int i1, int i2, unsigned long dw, int fInherited)
{
    int i3 = static_cast<int>(dw);
    if (!fInherited) {
        JnLargeProperty* pOwn = pkFindLargeProperty(LP_PICTURE, 1);
        // An own picture with content settles the result, even if hGetPicture returns null; an own
        // property without content gives way to the JnGenObj.
        if (pOwn && pOwn->fHasContent()) return pOwn->hGetPicture(strName, i1, i2, i3);
    }
    JnGenObj gen(this, nullptr, 0);
    JnLargeProperty* pProp =
        fInherited ? gen.pkGetInheritedLargeProperty(LP_PICTURE) : gen.pkGetLargeProperty(LP_PICTURE);
    return pProp ? pProp->hGetPicture(strName, i1, i2, i3) : nullptr;
}

int JnObj::SavePicture(HBITMAP hBitmap, RyString& strName)
{
    JnLargeProperty* pProp = pkGetLargeProperty(LP_PICTURE);
    if (!pProp) return 0;
    // The holder dies when this method returns and ignores reference counts, so fSetPicture must
    // take the bitmap out of it and not keep the pointer.
    JnPictureHolder holder(hBitmap);
    IUnknown* pHolder = &holder;
    return pProp->fSetPicture(&pHolder, strName);
}

// Dates.

LONG JnObj::LastModDate()
{
    LONG lDate = 0;
    for (JnTriple* p = pkGetTriples(); p; p = p->pkNext()) {
        if (!p->fIsModified()) continue;
        // A modified triple that is not visible still dates the object when
        // pkStoppedAtCurrentLevel returns one.
        if (!p->fIsVisible(0, nullptr) && !p->pkStoppedAtCurrentLevel()) continue;
        if (p->GetModDate() > lDate) lDate = p->GetModDate();
    }
    // This date leaves out comments, narratives, pictures and original names, so editing those
    // alone does not change the result. With nothing dated on either side the result is 0.
    LONG lProps = LargePropModDate();
    return lProps > lDate ? lProps : lDate;
}

char* JnObj::pszLastModDate(char* pszBuffer, int iBufLen)
{
    RY_ASSERT(pszBuffer && iBufLen > 0, return pszBuffer);
    // Terminated up front, so an object without a date gives an empty string. A longer date text
    // is cut to fit iBufLen.
    pszBuffer[0] = '\0';
    LONG lDate = LastModDate();
    if (lDate == 0) return pszBuffer;
    RyCTime time(lDate);
    std::snprintf(pszBuffer, static_cast<size_t>(iBufLen), "%s %s", time.GetShortDate(), time.GetTime());
    return pszBuffer;
}

// Export lines.

void JnObj::WriteObjectName(JnFileDesc& file)
{
    const char* pszDisplay =
        file.fIsOpen() && surGetSurrogate() != 0 && HasIDName(pkGetObjType()) ? pszName(nullptr, 0, nullptr) : nullptr;
    if (!pszDisplay) return;
    std::string strDisplay = pszDisplay;
    // A triple's record holds no name: its name field carries verb and configuration.
    std::string strStored = fIsTriple() ? "" : pszGetName();
    // A name of 10 characters gets 22 blanks, and one of 32 or more gets none; the comparison
    // keeps the unsigned subtraction from wrapping. The blanks follow the closing quote and comma,
    // outside the name.
    std::string strPad(strStored.size() < kNameColumn ? kNameColumn - strStored.size() : 0, ' ');
    if (fIsTriple()) {
        file.fPrintf("%ld, %s, \"%s\", %s%s, %ld, %ld\n", static_cast<long>(surGetSurrogate()),
                     pkGetObjType()->IDName(), strStored.c_str(), strPad.c_str(), strDisplay.c_str(),
                     static_cast<long>(surGetSourceSur()), static_cast<long>(surGetTargetSur()));
    } else {
        file.fPrintf("%ld, %s, \"%s\", %s%s\n", static_cast<long>(surGetSurrogate()), pkGetObjType()->IDName(),
                     strStored.c_str(), strPad.c_str(), strDisplay.c_str());
    }
}

void JnObj::WriteObjectSur(JnFileDesc& file)
{
    if (!file.fIsOpen() || surGetSurrogate() == 0 || !HasIDName(pkGetObjType())) return;
    // The name is not printed, but testing it makes this export list the same objects as
    // WriteObjectName.
    if (!pszName(nullptr, 0, nullptr)) return;
    if (fIsTriple())
        file.fPrintf("%ld,%s,%ld,%ld\n", static_cast<long>(surGetSurrogate()), pkGetObjType()->IDName(),
                     static_cast<long>(surGetSourceSur()), static_cast<long>(surGetTargetSur()));
    else
        file.fPrintf("%ld,%s\n", static_cast<long>(surGetSurrogate()), pkGetObjType()->IDName());
}

void JnObj::WriteLargeProperty(JnFileDesc& file)
{
    if (!file.fIsOpen() || surGetSurrogate() == 0 || !HasIDName(pkGetObjType())) return;
    PropType eType;
    if (pk_TYPE_Label && pkGetObjType() == pk_TYPE_Label)
        eType = LP_LABEL;
    else if (pk_TYPE_Message && pkGetObjType() == pk_TYPE_Message)
        eType = LP_MESSAGE;
    else
        return;
    JnLocalMdl* pMdl = Mdl();
    // Without the check for an own property, LoadToBuf could fall back to the JnGenObj and export
    // text that is not this object's own.
    if (!pMdl || !fHasRealLP(eType)) return;
    std::unique_ptr<char[]> pText(LoadToBuf(eType, 0));
    const char* pszDisplay = pszName(nullptr, 0, nullptr);
    if (!pText || !pszDisplay) return;
    std::string strDisplay = pszDisplay;
    std::string strFlavor = NameFlavor(pMdl->CurrentFlavorId());
    std::string strLanguage = NameLanguage(pMdl->CurrentLanguageId());
    // Escaping the line breaks keeps each text on a single line of the file.
    file.fPrintf("%ld,%d,%d,%d,%s,%s,%s,%s,\"%s\"\n", static_cast<long>(surGetSurrogate()), pMdl->iGetGrpMdlId(),
                 static_cast<int>(pMdl->CurrentVersionId()), static_cast<int>(pMdl->CurrentLevelId()),
                 strFlavor.c_str(), strLanguage.c_str(), pkGetObjType()->IDName(), strDisplay.c_str(),
                 Escaped(pText.get()).c_str());
}
