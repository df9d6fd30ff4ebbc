// The sample's help topics "Ordering" and "Customers".
#pragma once

#include "platform/ryutil/rytypes.h"

class JnGrpMdl;
class JnLocalMdl;

// Adds the topics "Ordering" and "Customers", each with a title, keywords and ".H1", ".N" and
// ".B" paragraphs, referencing each other (Ordering embeds Customers, Customers jumps to
// Ordering through a hot spot) and the model's objects by name and narrative, with their
// reference triples. 0 when something was not made (reported). The texts carry the date.
int fAddHelpSample(JnLocalMdl& mdl, LONG lDate);

// The group model's topic type "Order Help" with the fifteen default styles (the five shipped
// ones .N, .H1, .H2, .H3 and .B among them), added by its administrator before the tables are
// saved. 0 when it was not made (reported).
int fAddHelpTopicType(JnGrpMdl& admin);

// The messages' host side: AS/400 names ORD0001 to ORD0004, a text for "Product not found",
// help topics; "Ordering" a marked member of "Order Entry" with its RTF language and file
// names, and the messages and the values of "Order Status" marked, so that the batch writes
// the help topics with their project, the message file and the value file. 0 when something
// was not made (reported).
int fAddHostHelpSample(JnLocalMdl& mdl, LONG lDate);

// The build file's sections of the help topics, the message file and the value file.
void WriteHelpBuildOptions();
