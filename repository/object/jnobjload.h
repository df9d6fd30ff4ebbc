// The process-wide state of loading triples on demand: the objects whose triple records
// still lie in the local model file, whether a bulk load was requested or done, and the
// count of triples read; and the bulk load itself.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnObj;
class JnObjType;
template <class T> class JnContainer;

// The objects with triples on disk, in the order the model file holds them.
JnContainer<JnObj>& JnObjsOnDisk();
// Set when a triple pointing at a triple lacks its target's source fields: targets can
// then only be found after every triple is read.
int& JnFullLoadRequested();
int& JnAllTriplesLoaded();
LONG& JnTriplesRead();
// Forgets the list and clears the flags and the count; a model being opened starts so.
void JnResetTripleLoading();

// Reads the triples of every object that still has triples on disk, once per model.
void JNPostLoadTriples();
// The same, only when the type is the triple type.
void JNPostLoadTriples(JnObjType* pType);
