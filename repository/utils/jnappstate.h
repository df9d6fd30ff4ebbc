// The parts of the running application that the repository's sources read: each is null, or
// its neutral value, while no application runs. Private to ryrepo: its sources include this
// header, its public headers never do, and nothing of it leaves the library.
#pragma once

#include "repository/utils/jnapplication.h"

namespace {
// The open local model and the metamodel.
inline JnLocalMdl* Mdl() { return pk_APP ? pk_APP->pkLocalMdl : nullptr; }
inline JnMetaData* Meta() { return pk_APP ? pk_APP->pkMetaData : nullptr; }
// The current user's surrogate, -1 when none is logged in.
inline LONG CurrentUser() { return pk_APP ? pk_APP->lCurrentUser : -1; }
// The configuration's alias and id mask, by which the records of a configuration are loaded.
inline LONG LoadAlias() { return pk_APP ? pk_APP->lConfigAlias : 0; }
inline LONG IdMask() { return pk_APP ? pk_APP->lConfigMask : -1; }
} // namespace
