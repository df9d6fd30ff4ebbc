// Picture references in a control's window text, made to name files on this machine.
#pragma once

#include <string>

// Every picture reference in the text (the part between two ';' that holds the widget path
// marker "\\:") is turned into the file it names here: a name without a folder is looked for
// in the resource directories, and failing that placed in the first of them; a path with a
// folder stays as written; its parts then take the case of the files on disk. The reference
// is written back in widget notation. Text outside the references stays as it is.
void ConvertPictureReferences(std::string& strText);
