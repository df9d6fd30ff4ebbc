// File names as the widget library's window texts write them, and as this machine names the
// file. Each works in place and answers the string it was given.
#pragma once

#include "platform/ryutil/rystring.h"

// The three characters that mark a picture reference in a widget text: a drive's colon
// written "\\:", or the marker alone in front of a name that has no drive.
inline constexpr const char kWidgetsPathMarker[] = "\\\\:";

// A path in widget notation turned into a normal path: "X\\:" becomes the drive "X:", the
// marker without a drive letter before it goes, and every backslash left becomes "/".
const char* WidgetsPathToNormalPath(RyString& str);
// A normal path turned into widget notation: every backslash becomes "/" and a drive "X:"
// at the start "X\\:". A path without a drive carries no marker.
const char* NormalPathToWidgetsPath(RyString& str);
// The path of the file as this machine holds it: a part of the path that names no entry
// of its folder as written is matched against the folder's entries without regard to case
// (a model made on Windows names its files in any case); the first match in name order is
// taken, and a part without a match, with the rest of the path after it, stays as written.
const char* MakeConvertedFileName(RyString& str);
