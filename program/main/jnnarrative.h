// The narrative editor: the editor window of an object's narrative text (large property
// type 5), with printing and its tool bar; and the openers of the callback object for
// narratives and source code.
#pragma once

#include "winbase/main/jnwinlpeditor.h"

class JnObj;
class JnLargeProperty;
class Window;

class JnNarrative : public JnWinMultiLineEditorWin {
public:
    // Without a property, the object's own narrative, else the one it inherits.
    JnNarrative(JnObj* pObj, JnLargeProperty* pProp, ResID id);

    int fStoreText() override;
    // Saves a changed text first, then prints it line by line.
    void PrintView() override;
    void ActivateBars(int fActive) override;
};

// The open narrative window of the object brought to the top, else a new one.
Window* JnCreateNarrative(JnObj* pObj);
// The source code object window of a source code or message object (the open one brought to
// the top); null when the object may not be edited in an editor window.
Window* JnCreateSourceEditor(JnObj* pObj);
