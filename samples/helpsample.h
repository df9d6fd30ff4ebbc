// The sample's help topics "Ordering" and "Customers".
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Adds the topics "Ordering" and "Customers", each with a title, keywords and ".H1", ".N" and
// ".B" paragraphs, referencing each other (Ordering embeds Customers, Customers jumps to
// Ordering through a hot spot) and the model's objects by name and narrative, with their
// reference triples. 0 when something was not made (reported). The texts carry the date.
int fAddHelpSample(JnLocalMdl& mdl, LONG lDate);
