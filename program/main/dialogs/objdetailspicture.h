// What the details sheet and the older definition dialog share: an object's picture from a
// chosen file, fitted to a frame, the picture files offered, and the refresh after a change.
#pragma once

#include "platform/rygui/rydraw.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class JnObj;

// The picture files a user may choose, as "description", "pattern" pairs.
std::vector<std::pair<std::string, std::string>> ObjectPictureFilters();
// The picture at a square size on the background, magenta clear.
std::unique_ptr<Bitmap> FitObjectPicture(const Bitmap* pPicture, int iSize, COLORREF lBack);
// The picture a file gives the object at its own size (an image file, a package's first
// icon, a component's toolbox bitmap); null when it gives none. fReadable is 0 when the file
// cannot be read at all; fToolbox is 1 for a component's bitmap, which is stored at 16.
std::unique_ptr<Bitmap> ObjectPictureFromFile(JnObj* pObj, const char* pszPath, int& fReadable, int& fToolbox);
// 0 Sunday to 6 Saturday.
int iDayOfWeek(int iYear, int iMonth, int iDay);
// Every open editor showing an object refreshes, and the palettes are drawn again.
void RefreshObjectEditors();
