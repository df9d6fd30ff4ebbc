// The component manager's wrapper base.
#include "repository/cmpmgr/rycmobject.h"

RyCMObjectBase::~RyCMObjectBase() = default;

RyString RyCMObjectBase::get_HelpContext() { return RyString(); }

RyString RyCMObjectBase::get_HelpFile() { return RyString(); }
