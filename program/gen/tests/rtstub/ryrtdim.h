// Stub: the run-time design information rows.
#ifndef RYRTDIM_H
#define RYRTDIM_H

#endif
