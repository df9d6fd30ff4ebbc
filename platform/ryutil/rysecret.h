// Passwords kept in settings files. A stored password is never clear text: it is sealed
// with a key of the user's own, kept in the profile's folder (mode 0600, made on first use,
// never beside a model), and carries a mark of its form. A value without the mark is one
// written by hand or by an earlier file and is taken as clear text.
#pragma once

#include "platform/ryutil/rystring.h"

// The sealed form of the text, "" for an empty text; "" as well when no key can be had, so
// that nothing is written in clear.
RyString RyProtectSecret(const char* pszClear);
// Whether the value carries the sealed form's mark.
int fRyIsProtectedSecret(const char* pszStored);
// The clear text of a stored value: a sealed one opened, an unmarked one as it stands.
// 0, and an empty text, for a sealed value that does not open (another user's key, a
// damaged value).
int fRyRevealSecret(const char* pszStored, RyString& strClear);
