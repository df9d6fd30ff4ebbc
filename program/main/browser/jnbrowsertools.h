// What both browsers share beyond their entries: the add-ins run on the selected objects, and
// the re-scoping of an object (the drop on another object and Unscope).
#pragma once

#include "platform/ryutil/jncontainer.h"

class JnObj;
class JnQryObj;
class Window;

// Runs the add-in of the command (first add-in command + n - 1 for add-in n) on the query
// objects when its parameters hold a product macro: once for all objects when fewer than two
// are given or an "$All" macro is used, else once per object. Started through the modal
// service, its parameters split into arguments, never through a shell. 0 when the command is
// not such an add-in (no add-in, no parameters or no macro), so the main frame takes it.
int fRunBrowserAddIn(Window* pWindow, int iCommand, JnContainer<JnQryObj>& objects);

// Whether the object may take the new scope (null: no scope).
int fCanReScope(JnObj* pNewScope, JnObj* pObj);
// Asks over the window whether to change the object's scope; yes without a window.
int fConfirmReScope(Window* pWindow, JnObj* pNewScope, JnObj* pObj);
// Gives the object the new scope (null: none) after the check and the question: the owning
// triples from the old scope go, one from the new scope is made (the old owning verb when the
// old scope had the new scope's type, else the metamodel's owning verb between the types), and
// the object's name heirs are deleted after the user agrees. On a failure the model is as
// before.
bool fReScope(Window* pWindow, JnObj* pNewScope, JnObj* pObj);
