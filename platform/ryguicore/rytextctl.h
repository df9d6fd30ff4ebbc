// A control that holds a text, as the libraries below the windows see it: they set and
// take the text of an edit control without knowing the window layer.
#pragma once

#include "platform/ryutil/rystring.h"

class TextControl {
public:
    virtual ~TextControl() = default;
    virtual void SetText(const char* pszText) = 0;
    virtual RyString GetText() const = 0;
    // The text's length in characters.
    virtual int GetTextLen() const = 0;
};
