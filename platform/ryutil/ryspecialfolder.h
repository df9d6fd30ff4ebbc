// The shell's special folders that the build options name, placed beside the program: the
// common application data and the common documents are "share" beside the program's
// folder, the program files its parent. The build makes the product's data folders in
// "share" ("QZ/Tarn/<version>" with "Bmp3" and "RyJava"), so the defaults name folders
// that exist.
#pragma once

#include <string>

// The original platform's numbers of these folders.
enum : int {
    CSIDL_PERSONAL = 0x05,
    CSIDL_COMMON_APPDATA = 0x23,
    CSIDL_PROGRAM_FILES = 0x26,
    CSIDL_COMMON_DOCUMENTS = 0x2e,
};

// The folder without a trailing separator; false, and the path left as it was, for another
// number. The user's documents (CSIDL_PERSONAL) are XDG_DOCUMENTS_DIR when it names an
// absolute folder, else "Documents" in the home folder; without either there are none.
bool RyGetSpecialFolder(int iFolder, std::string& strPath);
// The product's folder in the common application data: "QZ/Tarn/<version>" in it.
std::string RyGetProductDataFolder();
// The product's version folder ("7.2.1").
const char* RyGetProductVersionFolder();
