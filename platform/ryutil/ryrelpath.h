// Paths that travel with a folder: a path stored relative to a model's folder when it lies in
// that folder, below it or beside it, whole otherwise, and read back from either form.
#pragma once

#include <string>

// The stored form of a whole path for the folder: relative ("images", "src/winc") when the
// path lies below the folder, "../<name>/..." when it lies below a folder beside it; the
// path as given otherwise (a relative path, the folder itself, its parent, another tree).
std::string RyPathToStore(const std::string& strFolder, const std::string& strPath);
// The whole path a stored form names for the folder: a whole path (from the root, or a drive
// or share of a model the original platform wrote) stands for itself; a relative one is
// joined to the folder without "." or "..". "" stays "".
std::string RyPathFromStore(const std::string& strFolder, const std::string& strStored);
// Whether a stored path is whole: from the root, or a drive or share.
bool fRyIsWholePath(const std::string& str);
// The stored form of each entry of a list separated by ';' (blanks around an entry dropped).
std::string RyPathListToStore(const std::string& strFolder, const std::string& strList);
