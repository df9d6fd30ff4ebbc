// The scope of a property value.
#include "panel/prop/jnenv.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"

namespace {
const char* const kSource = "Src\\Prop\\Jnev";
}

JnEnv JnEnv::Target(int iMask, int iGrpMdlId)
{
    JnEnv env;
    env.iMask = iMask;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Without a local model the surrogates stay 0, but the mask is already set.
    if (!pMdl) return env;
    int id = iGrpMdlId == -1 ? pMdl->iGetGrpMdlId() : iGrpMdlId;
    // A scope outside the mask is not looked up and stays 0.
    if (iMask & JNENV_VARIANT) env.surVariant = pMdl->surGetVarientSur(id);
    if (iMask & JNENV_LANGUAGE) env.surLanguage = pMdl->surGetLanguageSur(id);
    if (iMask & JNENV_LEVEL) env.surLevel = pMdl->surGetLevelSur(id);
    return env;
}

int JnEnv::fLoad(JnFileDesc& file, JnLargeProperty* pProp)
{
    RY_ASSERT_AT(pProp, 83, return 0);
    int32_t aSur[3];
    // Reading into a local array first leaves the surrogates untouched when the file ends early.
    // The order is level, language, variant, as fSave writes it.
    for (int32_t& sur : aSur)
        if (!file.fReadInt(sur)) return 0;
    surLevel = aSur[0];
    surLanguage = aSur[1];
    surVariant = aSur[2];
    // The level's high byte is the alias for all three. With alias 3, a language of 5 gets high
    // byte 3 as well, while 0 or a negative value stays as it is.
    if (int iAlias = GetHighByte(surLevel)) {
        auto alias = static_cast<unsigned char>(iAlias);
        if (surLanguage > 0) surLanguage = SetHighByte(surLanguage, alias);
        if (surVariant > 0) surVariant = SetHighByte(surVariant, alias);
    }
    JnAliasTbl* pTable = pProp->pGetAliasTbl();
    // Without an alias table the surrogates are kept as read, and the load still succeeds.
    if (!pTable) return 1;
    // Stops at the first surrogate that cannot be mapped; those before it have already been passed
    // through the mapping.
    return fReMaskSur(&surLevel, pTable) && fReMaskSur(&surLanguage, pTable) && fReMaskSur(&surVariant, pTable);
}

int JnEnv::fSave(JnFileDesc& file) const
{
    return file.fWriteInt(surLevel) && file.fWriteInt(surLanguage) && file.fWriteInt(surVariant);
}
