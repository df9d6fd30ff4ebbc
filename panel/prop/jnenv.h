// The scope of a property value: a level, a language and a variant of the model's
// configuration, with the mask of those that count.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnFileDesc;
class JnLargeProperty;

// Bits of a sensitivity mask.
enum : int {
    JNENV_VARIANT = 1,
    JNENV_LANGUAGE = 2,
    JNENV_LEVEL = 4,
    JNENV_ALL = 7,
};

struct JnEnv {
    LONG surLevel = 0;
    LONG surLanguage = 0;
    LONG surVariant = 0;
    // Not stored.
    int iMask = 0;

    // The current scope of the group model (-1: the local model's own).
    static JnEnv Target(int iMask, int iGrpMdlId);

    // The three surrogates, mapped to the current model through the property's alias table.
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp);
    int fSave(JnFileDesc& file) const;
};
