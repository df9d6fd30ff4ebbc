// Where help is: a help file's name stands for the file or for the folder of pages named by
// it without its extension, as the help display reads it; the build ships the product's help
// as the folder "Tarn", which RyGetHelpFile ("Tarn.chm") finds so.
#pragma once

#include "platform/ryutil/rystring.h"

// Whether the help of the path is there: the file, or its folder of pages.
int fRyHelpExists(const RyString& strPath);
