// The entries of the import wizard's lists as the import reads them: a registered type library
// (a package to import) and an ActiveX control with its type library.
#pragma once

#include "repository/cmpmgr/rypackage.h"

#include "platform/ryutil/rystring.h"

struct RyCMListData {
    RyString strFilePath;
    // The major and minor number joined by a dot.
    RyString strVersion;
    // The library's GUID in registry form, with braces.
    RyString strTypeLibId;
    RyPackage::eLanguage eLanguage = RyPackage::eWinC;
};

struct RyCMListPkgData : RyCMListData {
    // The locale id in decimal; empty for 0.
    RyString strLocaleId;
};

struct RyCMListCtlData : RyCMListData {
    // The library's GUID as 32 hexadecimal digits.
    RyString strTypeLibIdName;
};
