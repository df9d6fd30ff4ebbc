/* The host of the flat model API's C client: the application, the shipped metamodel and a
   saved model open in a folder of its own, with the callbacks that open, save and close the
   model as the main frame does. */
#ifndef TARN_FLAT_API_TESTHOST_H
#define TARN_FLAT_API_TESTHOST_H

#include "repository/api/ryflatapi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the application with its model; 1 when the model is open. */
int TarnTestHostStart(void);
void TarnTestHostStop(void);
/* The model's file. */
const char* TarnTestHostModelPath(void);
/* A folder of the host's, removed with it. */
const char* TarnTestHostFolder(void);
/* Whether the application refuses to close and to save the model. */
void TarnTestHostRefuse(int fClose, int fSave);
/* Whether the model exporter throws an exception (GetLPText, GetFullLPText); otherwise it
   gives "<name> as text". */
void TarnTestHostThrowInExporter(int fThrow);
/* The handle of a stored unscoped object by name: an entity, else a function; 0 for none. */
TarnHandle TarnTestHostObject(const char* pszName);

#ifdef __cplusplus
}
#endif

#endif
