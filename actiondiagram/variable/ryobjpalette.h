// The floating palette whose entries stand for model objects: the object commands carried
// out for the objects of its selected entries, and their menu flags.
#pragma once

#include "winbase/dialogs/jnwinpalette.h"

#include "platform/ryutil/jncontainer.h"

class JnObj;

class RyObjPalette : public JnWinPalette {
public:
    // No status bar, the empty dialog frame and no drop target.
    RyObjPalette(const char* pszCaption, int iType);

    // The model objects of the selected entries; none here.
    virtual void GetSelectedObjects(JnContainer<JnObj>& objects);

    // 1 when the id is an object command, which has then been carried out.
    int fObjectCommand(int iId);
    // The flags of the object commands for the selected objects, the last one deciding.
    void SetObjectFlags(JnContainer<JnObj>& objects);
};
